/*
 * Sends trace messages to a replaceable sink or, when none is set, to stderr. The flag and the
 * sink are function-local statics, so they are ready on first use, even during static
 * initialization.
 */
#include "platform/util/Trace.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {
bool initialEnabled() {
  const char* env = std::getenv("JIANGHU_TRACE");
  // A variable that is set overrides the build type: "0" and empty turn tracing off.
  if (env) return std::strcmp(env, "0") != 0 && *env != '\0';
#ifdef NDEBUG
  return false;
#else
  return true;
#endif
}

bool& enabledFlag() {
  static bool on = initialEnabled();
  return on;
}

Trace::Sink& sinkSlot() {
  static Trace::Sink sink;
  return sink;
}
}  // namespace

bool Trace::enabled() { return enabledFlag(); }
void Trace::setEnabled(bool on) { enabledFlag() = on; }

Trace::Sink Trace::setSink(Sink sink) {
  Sink old = std::move(sinkSlot());
  sinkSlot() = std::move(sink);
  return old;
}

void Trace::write(std::string_view channel, std::string_view message) {
  if (auto& sink = sinkSlot()) {
    sink(channel, message);
    return;
  }
  std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(channel.size()), channel.data(),
               static_cast<int>(message.size()), message.data());
}

}  // namespace platform
