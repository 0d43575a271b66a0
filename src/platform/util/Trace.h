#pragma once
// Debug trace: a developer's log, never shown to the player. On in debug builds,
// or when JIANGHU_TRACE=1; tests can capture it through a sink.
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace platform {

class Trace {
 public:
  using Sink = std::function<void(std::string_view channel, std::string_view message)>;

  static bool enabled();
  static void setEnabled(bool on);
  // Replaces the sink (stderr by default); returns the previous one. An empty sink restores stderr.
  static Sink setSink(Sink sink);
  static void write(std::string_view channel, std::string_view message);
};

template <class... Parts>
std::string concat(const Parts&... parts) {
  std::ostringstream out;
  (out << ... << parts);
  return out.str();
}

}  // namespace platform

// Arguments are evaluated only when tracing is on.
#define JH_TRACE(channel, ...)                                                \
  do {                                                                        \
    if (::platform::Trace::enabled())                                         \
      ::platform::Trace::write((channel), ::platform::concat(__VA_ARGS__));   \
  } while (0)
