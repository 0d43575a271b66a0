#pragma once
// Wire frames of the game socket, seen from the server's side.
// Client frames: u16 length, then either a JSON body or a u16 code and a JSON body.
// Server frames: u32 length, a flag byte (1 = zlib stream), then the 5-byte id and the body.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace standin {

inline constexpr std::uint16_t kLoginCode = 1001;
inline constexpr std::uint16_t kChatCode = 2001;
inline constexpr std::uint16_t kHeartCode = 2004;

// One decoded client frame. code 0 is a plain request.
struct ClientFrame {
  std::uint16_t code = 0;
  std::string body;
};

// Incremental reader: feed bytes as they come, take whole frames out.
class ClientFrameReader {
 public:
  enum class Result { Frame, NeedMore, Malformed };

  void feed(const char* data, std::size_t n) { buf_.append(data, n); }
  // Takes the next whole frame. Malformed: an unknown code or a body that is neither
  // JSON-looking nor coded; `error` says why and the reader should be dropped.
  Result next(ClientFrame& out, std::string& error);
  std::size_t buffered() const { return buf_.size(); }

 private:
  std::string buf_;
};

// Builds one server frame; compress = flag 1 with the id and body deflated together.
std::string encodeServerFrame(std::string_view id, std::string_view body, bool compress);

// Inflates a zlib stream with an output cap; nullopt when it does not inflate.
std::optional<std::string> inflateZlib(std::string_view data, std::size_t cap);
std::string deflateZlib(std::string_view data);

// Builders of client frames, for tests and tools that speak as the client.
std::string encodePlainFrame(std::string_view body);
std::string encodeCodedFrame(std::uint16_t code, std::string_view body);
std::string heartbeatFrame();

}  // namespace standin
