#include "platform/value/Blocks.h"

#include <new>

namespace platform {

// Places are counted in 8-byte steps from the chunk's start: 16 bits reach past the last chunk.
static_assert(BlockChunks::kChunk / 8 < 0xFFFF);

void BlockChunks::start() {
  finish();
  char* base = static_cast<char*>(::operator new(kChunk));
  chunk_ = new (base) Chunk{kHeld};
  next_ = base + kHeader;
  end_ = base + kChunk;
  taken_ = 0;
}

void BlockChunks::rewindIfIdle() noexcept {
  if (!chunk_ || taken_ == 0) return;
  // Blocks are given back on any thread; once all are, nothing else touches the chunk.
  if (chunk_->live.load(std::memory_order_acquire) != kHeld - taken_) return;
  chunk_->live.store(kHeld, std::memory_order_relaxed);
  next_ = reinterpret_cast<char*>(chunk_) + kHeader;
  taken_ = 0;
}

void BlockChunks::finish() noexcept {
  if (!chunk_) return;
  // With 3 blocks taken and 1 given back, live is kHeld - 1; subtracting kHeld - 3 leaves 2, the
  // blocks still alive.
  const std::uint32_t unheld = kHeld - taken_;
  if (chunk_->live.fetch_sub(unheld, std::memory_order_acq_rel) == unheld) {
    chunk_->~Chunk();
    ::operator delete(static_cast<void*>(chunk_));
  }
  chunk_ = nullptr;
}

void BlockChunks::give(void* block, std::uint16_t mark) noexcept {
  auto* chunk = reinterpret_cast<Chunk*>(static_cast<char*>(block) - std::size_t(mark) * 8);
  if (chunk->live.fetch_sub(1, std::memory_order_acq_rel) == 1) {
    chunk->~Chunk();
    ::operator delete(static_cast<void*>(chunk));
  }
}

}  // namespace platform
