#pragma once
// A growable byte block with a read position; every integer is big-endian, as on the wire.
// Reads past the end fail softly: they return 0 (or nothing) and set the underflow flag,
// so a short frame can be refused by testing ok() once at the end.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/formats/Bytes.h"

namespace platform {

class ByteBuffer {
 public:
  ByteBuffer() = default;
  explicit ByteBuffer(Bytes bytes) : data_(std::move(bytes)) {}
  explicit ByteBuffer(ByteView bytes) : data_(bytes.begin(), bytes.end()) {}

  // ---- writing (appends at the end) ----
  void writeU8(std::uint8_t v);
  void writeU16(std::uint16_t v);
  void writeU32(std::uint32_t v);
  void writeI16(std::int16_t v) { writeU16(static_cast<std::uint16_t>(v)); }
  void writeI32(std::int32_t v) { writeU32(static_cast<std::uint32_t>(v)); }
  void writeBytes(ByteView bytes);
  void writeUtf8(std::string_view text) { writeBytes(asBytes(text)); }

  // ---- reading (from the read position) ----
  std::uint8_t readU8();
  std::uint16_t readU16();
  std::uint32_t readU32();
  std::int16_t readI16() { return static_cast<std::int16_t>(readU16()); }
  std::int32_t readI32() { return static_cast<std::int32_t>(readU32()); }
  // Fewer than n available: nothing is read and the underflow flag is set.
  Bytes readBytes(std::size_t n);
  std::string readUtf8(std::size_t n);
  // Everything from the read position to the end.
  std::string readRestUtf8();

  // Big-endian peeks at an offset from the read position; false when too short.
  bool peekU32(std::uint32_t& v, std::size_t offset = 0) const;

  std::size_t position() const { return pos_; }
  void setPosition(std::size_t p) { pos_ = p > data_.size() ? data_.size() : p; }
  std::size_t available() const { return data_.size() - pos_; }
  std::size_t size() const { return data_.size(); }
  bool empty() const { return data_.empty(); }
  // False once a read ran past the end.
  bool ok() const { return !underflow_; }

  // Drops the bytes before the read position (what a frame reader has consumed).
  void compact();
  void clear();

  const Bytes& bytes() const { return data_; }
  ByteView view() const { return data_; }
  ByteView unread() const { return ByteView(data_).subspan(pos_); }

 private:
  bool need(std::size_t n);
  Bytes data_;
  std::size_t pos_ = 0;
  bool underflow_ = false;
};

}  // namespace platform
