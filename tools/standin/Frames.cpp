/*
 * Encodes and decodes the length-prefixed frames of the game socket, with big-endian numbers
 * throughout. On the receiving side bytes pile up in a buffer, and next() cuts off one frame at a
 * time once its full length has arrived. The encoders build a complete frame as one string, ready
 * to be written.
 */
#include "standin/Frames.h"

#include "platform/formats/Zlib.h"

namespace standin {
namespace {

// The caller must ensure that at + 1 is inside b. The casts to unsigned char stop bytes above 0x7F
// from being sign-extended; 0x03 0xE9 gives 1001.
std::uint16_t readU16(const std::string& b, std::size_t at) {
  return static_cast<std::uint16_t>((static_cast<unsigned char>(b[at]) << 8) |
                                    static_cast<unsigned char>(b[at + 1]));
}

void putU16(std::string& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v >> 8));
  out.push_back(static_cast<char>(v & 0xFF));
}

void putU32(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

// A plain body starts like JSON text; anything else carries a code in its first two bytes.
bool looksLikeJson(unsigned char c) {
  // The known codes begin with byte 0x03 or 0x07, so they cannot be mistaken for JSON. A new code
  // whose high byte equals one of these characters, such as 0x20, would be read as a plain body.
  return c == '{' || c == '[' || c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

// NeedMore leaves the buffer and out untouched, so the call can be repeated after the next feed().
// The length does not count its own two bytes. A frame is removed from the buffer before it is
// judged, so a malformed one is consumed as well. A zero length gives a plain frame with an empty
// body.
ClientFrameReader::Result ClientFrameReader::next(ClientFrame& out, std::string& error) {
  if (buf_.size() < 2) return Result::NeedMore;
  const std::size_t n = readU16(buf_, 0);
  if (buf_.size() < 2 + n) return Result::NeedMore;
  std::string frame = buf_.substr(2, n);
  buf_.erase(0, 2 + n);
  out = ClientFrame{};
  if (frame.empty() || looksLikeJson(static_cast<unsigned char>(frame[0]))) {
    out.body = std::move(frame);
    return Result::Frame;
  }
  if (frame.size() < 2) {
    error = "frame of one byte that is neither JSON nor a code";
    return Result::Malformed;
  }
  const std::uint16_t code = readU16(frame, 0);
  if (code != kLoginCode && code != kChatCode && code != kHeartCode) {
    error = "unknown frame code " + std::to_string(code);
    return Result::Malformed;
  }
  out.code = code;
  out.body = frame.substr(2);
  return Result::Frame;
}

std::string deflateZlib(std::string_view data) {
  return platform::bytesToText(platform::zlib::deflate(platform::asBytes(data)));
}

std::optional<std::string> inflateZlib(std::string_view data, std::size_t cap) {
  auto r = platform::zlib::inflate(platform::asBytes(data), cap);
  if (!r.ok) return std::nullopt;
  return platform::bytesToText(r.data);
}

// The id is cut or padded with spaces to exactly five bytes. The length counts the flag byte and
// the payload as sent, after any compression: id 06011 with body {} uncompressed has a payload of
// 7, a length of 8 and 12 bytes in total.
std::string encodeServerFrame(std::string_view id, std::string_view body, bool compress) {
  std::string payload(id.substr(0, 5));
  payload.resize(5, ' ');
  payload.append(body);
  if (compress) payload = deflateZlib(payload);
  std::string out;
  out.reserve(payload.size() + 5);
  putU32(out, static_cast<std::uint32_t>(payload.size() + 1));
  out.push_back(compress ? 1 : 0);
  out.append(payload);
  return out;
}

std::string encodePlainFrame(std::string_view body) {
  std::string out;
  putU16(out, static_cast<std::uint16_t>(body.size()));
  out.append(body);
  return out;
}

// The length includes the two code bytes, so a heartbeat with no body is 00 02 07 D4.
std::string encodeCodedFrame(std::uint16_t code, std::string_view body) {
  std::string out;
  putU16(out, static_cast<std::uint16_t>(body.size() + 2));
  putU16(out, code);
  out.append(body);
  return out;
}

std::string heartbeatFrame() { return encodeCodedFrame(kHeartCode, {}); }

}  // namespace standin
