#pragma once
// Splits the server's byte stream into frames: a 32-bit big-endian length L, then L bytes of
// a flag (1 = zlib stream) and a payload of a five-byte message id and a body.
// Zero lengths are skipped; frames too short for a flag and an id, or whose stream does not
// inflate, are consumed and dropped. A length over the frame cap, or a stream that inflates
// past the inflate cap, means the stream cannot be trusted any further: the caller closes it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/formats/Bytes.h"

namespace core::net {

struct Frame {
  std::string id;
  std::string body;
};

class FrameReader {
 public:
  enum class Next { Frame, NeedMore, Dropped, Oversized };

  // Setting "net.frame_cap" (bytes), default 8 MiB, the same as an inflated frame may reach;
  // inflating is capped by "formats.inflate_cap".
  static constexpr std::size_t kDefaultFrameCap = 8u * 1024u * 1024u;
  static std::size_t frameCapSetting();

  FrameReader();
  FrameReader(std::size_t frameCap, std::size_t inflateCap);

  void append(platform::ByteView bytes);
  // Takes the next complete frame off the buffer. Dropped: a malformed frame was consumed, go on.
  // Oversized: nothing more is read until clear().
  Next next(Frame& out);
  void clear();
  std::size_t buffered() const { return buf_.size() - pos_; }

 private:
  Next decode(const std::uint8_t* p, std::size_t len, Frame& out);

  static constexpr std::size_t kKeepInflated = 64 * 1024;
  platform::Bytes buf_;
  platform::Bytes inflated_;  // room for the next compressed frame
  std::size_t pos_ = 0;
  std::size_t frameCap_;
  std::size_t inflateCap_;
  bool broken_ = false;
};

}  // namespace core::net
