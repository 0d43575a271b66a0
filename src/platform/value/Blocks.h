#pragma once
// The blocks of parsed trees (texts, arrays, objects), carved in order from chunks rather than
// allocated one by one; one thread carves, and the trees it parses one after another share a chunk
// until it is full. Each block keeps its place in its chunk, and a chunk is freed when the last of
// its blocks is, on whichever thread lets go of it.
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace platform {

class BlockChunks {
 public:
  BlockChunks() = default;
  ~BlockChunks() { finish(); }
  BlockChunks(const BlockChunks&) = delete;
  BlockChunks& operator=(const BlockChunks&) = delete;

  // Room for a block of n bytes (a multiple of 8, at most kMaxBlock); mark is its place, never 0.
  // Inline: every object, text and member list of a tree passes here.
  void* take(std::size_t n, std::uint16_t& mark) {
    if (!chunk_ || static_cast<std::size_t>(end_ - next_) < n) start();
    char* p = next_;
    mark = static_cast<std::uint16_t>((p - reinterpret_cast<char*>(chunk_)) / 8);
    next_ += n;
    ++taken_;
    return p;
  }
  // Before a tree: when every block of the current chunk is gone, the tree starts at its beginning
  // again, so that a message read and dropped before the next reuses memory still in the cache.
  void rewindIfIdle() noexcept;
  // Done carving: the current chunk lives on only as long as its blocks.
  void finish() noexcept;
  // A block whose destructor has run.
  static void give(void* block, std::uint16_t mark) noexcept;

  // An object's members of up to 42 take one block.
  static constexpr std::size_t kMaxBlock = 1024;
  // Small, so that a record kept from a reply keeps little of the rest alive.
  static constexpr std::size_t kChunk = 4096;

 private:
  struct Chunk {
    // While the builder carves it, kHeld more than the blocks still alive.
    std::atomic<std::uint32_t> live;
  };
  static constexpr std::uint32_t kHeld = 1u << 31;
  static constexpr std::size_t kHeader = 8;

  void start();

  Chunk* chunk_ = nullptr;
  char* next_ = nullptr;
  char* end_ = nullptr;
  std::uint32_t taken_ = 0;

};

}  // namespace platform
