/*
 * Bytes are appended at the end of one block while reads advance pos_ through it, so writing and
 * reading can alternate on the same buffer. Reads check the room first through need() or
 * peekU32(), and a read that lacks room leaves pos_ where it was. The underflow flag then stays
 * set until clear(), so later successful reads do not hide it.
 */
#include "platform/formats/ByteBuffer.h"

namespace platform {

void ByteBuffer::writeU8(std::uint8_t v) { data_.push_back(v); }

void ByteBuffer::writeU16(std::uint16_t v) {
  // High byte first: 0x1234 is stored as 0x12, 0x34.
  data_.push_back(static_cast<std::uint8_t>(v >> 8));
  data_.push_back(static_cast<std::uint8_t>(v));
}

void ByteBuffer::writeU32(std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) data_.push_back(static_cast<std::uint8_t>(v >> shift));
}

void ByteBuffer::writeBytes(ByteView bytes) { data_.insert(data_.end(), bytes.begin(), bytes.end()); }

bool ByteBuffer::need(std::size_t n) {
  if (available() >= n) return true;
  underflow_ = true;
  return false;
}

std::uint8_t ByteBuffer::readU8() { return need(1) ? data_[pos_++] : 0; }

std::uint16_t ByteBuffer::readU16() {
  if (!need(2)) return 0;
  std::uint16_t v = static_cast<std::uint16_t>((data_[pos_] << 8) | data_[pos_ + 1]);
  pos_ += 2;
  return v;
}

std::uint32_t ByteBuffer::readU32() {
  std::uint32_t v = 0;
  if (!peekU32(v)) {
    underflow_ = true;
    return 0;
  }
  pos_ += 4;
  return v;
}

bool ByteBuffer::peekU32(std::uint32_t& v, std::size_t offset) const {
  // The offset is compared first because the unsigned subtraction would otherwise wrap.
  if (available() < offset || available() - offset < 4) return false;
  const std::uint8_t* p = data_.data() + pos_ + offset;
  v = (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | std::uint32_t(p[3]);
  return true;
}

Bytes ByteBuffer::readBytes(std::size_t n) {
  if (!need(n)) return {};
  Bytes out(data_.begin() + static_cast<std::ptrdiff_t>(pos_), data_.begin() + static_cast<std::ptrdiff_t>(pos_ + n));
  pos_ += n;
  return out;
}

std::string ByteBuffer::readUtf8(std::size_t n) {
  if (!need(n)) return {};
  std::string out(reinterpret_cast<const char*>(data_.data() + pos_), n);
  pos_ += n;
  return out;
}

std::string ByteBuffer::readRestUtf8() { return readUtf8(available()); }

// Position 3 of 10 bytes becomes position 0 of 7; the underflow flag is kept.
void ByteBuffer::compact() {
  data_.erase(data_.begin(), data_.begin() + static_cast<std::ptrdiff_t>(pos_));
  pos_ = 0;
}

void ByteBuffer::clear() {
  data_.clear();
  pos_ = 0;
  underflow_ = false;
}

}  // namespace platform
