/*
 * Raw socket bytes are collected here and handed back one decoded frame at a time. Callers append
 * whatever arrived, then call next() until it asks for more. A read position moves over the
 * buffer, and used bytes are removed later in bulk. Passing either size cap sets a broken state
 * that ignores input until clear().
 */
#include "core/net/FrameReader.h"

#include "platform/formats/Zlib.h"
#include "platform/settings/Settings.h"
#include "platform/util/Trace.h"
#include "platform/value/Json.h"

namespace core::net {

namespace {
constexpr std::size_t kIdBytes = 5;

std::uint32_t readU32(const std::uint8_t* p) {
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | std::uint32_t(p[3]);
}

bool splitPayload(const std::uint8_t* p, std::size_t n, Frame& out) {
  // Exactly five bytes is enough: an id with an empty body.
  if (n < kIdBytes) return false;
  out.id.assign(reinterpret_cast<const char*>(p), kIdBytes);
  // Room past the body lets the JSON reader take it where it lies.
  out.body.reserve(n - kIdBytes + platform::json::kParseRoom);
  out.body.assign(reinterpret_cast<const char*>(p + kIdBytes), n - kIdBytes);
  return true;
}
}  // namespace

std::size_t FrameReader::frameCapSetting() {
  const auto cap = platform::Settings::instance().getInt("net.frame_cap", static_cast<std::int64_t>(kDefaultFrameCap));
  // Zero or a negative setting falls back to the default, so the cap cannot be switched off.
  return cap > 0 ? static_cast<std::size_t>(cap) : kDefaultFrameCap;
}

FrameReader::FrameReader() : FrameReader(frameCapSetting(), platform::zlib::inflateCap()) {}

FrameReader::FrameReader(std::size_t frameCap, std::size_t inflateCap) : frameCap_(frameCap), inflateCap_(inflateCap) {}

void FrameReader::append(platform::ByteView bytes) {
  if (broken_ || bytes.empty()) return;
  // Consumed bytes are dropped before growing, so the buffer holds only what is unread.
  if (pos_ > 0 && (pos_ == buf_.size() || pos_ >= buf_.size() / 2)) {
    buf_.erase(buf_.begin(), buf_.begin() + static_cast<std::ptrdiff_t>(pos_));
    pos_ = 0;
  }
  buf_.insert(buf_.end(), bytes.begin(), bytes.end());
}

void FrameReader::clear() {
  buf_.clear();
  pos_ = 0;
  broken_ = false;
}

FrameReader::Next FrameReader::next(Frame& out) {
  if (broken_) return Next::Oversized;
  for (;;) {
    const std::size_t avail = buf_.size() - pos_;
    if (avail < 4) return Next::NeedMore;
    const std::uint32_t len = readU32(buf_.data() + pos_);
    if (len == 0) {
      pos_ += 4;
      continue;
    }
    // Lengths of 2^31 and more are above any sane cap and fall under the same rule.
    if (len > frameCap_) {
      JH_TRACE("net", "frame length ", len, " over the cap of ", frameCap_, " bytes");
      broken_ = true;
      return Next::Oversized;
    }
    // The position has not moved yet, so the same length is read again once more bytes arrive.
    // Subtracting from avail, known to be at least 4, avoids overflow in the comparison.
    if (avail - 4 < len) return Next::NeedMore;
    const std::uint8_t* frame = buf_.data() + pos_ + 4;
    // Advanced before decoding, so a dropped frame is consumed too. A length of 8 moves it by 12:
    // flag, five-byte id and a two-byte body after the four length bytes.
    pos_ += 4 + static_cast<std::size_t>(len);
    const Next r = decode(frame, len, out);
    // The room of ordinary frames is kept for the next; a rare large one's is given back.
    if (inflated_.size() > kKeepInflated) platform::Bytes().swap(inflated_);
    // Must follow decode(), which reads straight from this buffer.
    if (pos_ == buf_.size()) {
      buf_.clear();
      pos_ = 0;
    }
    return r;
  }
}

FrameReader::Next FrameReader::decode(const std::uint8_t* p, std::size_t len, Frame& out) {
  if (len <= 4) {
    JH_TRACE("net", "dropped a frame of ", len, " bytes");
    return Next::Dropped;
  }
  if (p[0] != 1) {
    if (splitPayload(p + 1, len - 1, out)) return Next::Frame;
    JH_TRACE("net", "dropped a frame without a message id");
    return Next::Dropped;
  }
  auto inflated = platform::zlib::inflateInto(platform::ByteView(p + 1, len - 1), inflateCap_, inflated_);
  if (!inflated.ok) {
    // Matches the start of the error text, so this wording has to agree with the inflater's. Other
    // inflate errors cost one frame, not the connection.
    if (inflated.error.rfind("inflated size exceeds cap", 0) == 0) {
      JH_TRACE("net", "compressed frame inflates past the cap of ", inflateCap_, " bytes");
      broken_ = true;
      return Next::Oversized;
    }
    JH_TRACE("net", "dropped a frame that does not inflate: ", inflated.error);
    return Next::Dropped;
  }
  // The length comes from the result, not from the reused buffer's own size.
  if (splitPayload(inflated_.data(), inflated.size, out)) return Next::Frame;
  JH_TRACE("net", "dropped a compressed frame without a message id");
  return Next::Dropped;
}

}  // namespace core::net
