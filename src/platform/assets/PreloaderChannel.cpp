/*
 * Sends each message as a JSON object with msg and args, in one datagram to a Unix socket path.
 * The current channel is made on first use unless one was installed. Its constructor settles the
 * address and opens the socket once; each send then names the address again, so a listener may
 * come and go between messages.
 */
#include "platform/assets/PreloaderChannel.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "platform/settings/Settings.h"
#include "platform/util/Trace.h"
#include "platform/value/Json.h"

namespace platform::assets {

namespace {
std::shared_ptr<PreloaderChannel>& slot() {
  static std::shared_ptr<PreloaderChannel> c;
  return c;
}
}  // namespace

PreloaderChannel& PreloaderChannel::current() {
  auto& c = slot();
  if (!c) c = std::make_shared<DatagramPreloaderChannel>();
  return *c;
}

void PreloaderChannel::install(std::shared_ptr<PreloaderChannel> channel) { slot() = std::move(channel); }

DatagramPreloaderChannel::DatagramPreloaderChannel() {
  const char* run = std::getenv("XDG_RUNTIME_DIR");
  // The runtime directory is only the default handed to the setting; /tmp takes its place when the
  // variable is unset or empty.
  std::string dir = Settings::instance().getString("preloader.dir", run && *run ? run : "/tmp");
  address_ = dir + "/" + Settings::instance().getString("preloader.channel", "tessaro");
  fd_ = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
}

DatagramPreloaderChannel::~DatagramPreloaderChannel() {
  if (fd_ >= 0) ::close(fd_);
}

void DatagramPreloaderChannel::send(std::string_view message, const Args& args) {
  // A negative descriptor means the socket could not be opened, and messages are dropped.
  if (fd_ < 0) return;
  sockaddr_un to{};
  to.sun_family = AF_UNIX;
  // The path must fit with its terminating null: sun_path has 108 bytes on Linux, so 107
  // characters is the longest address used.
  if (address_.size() >= sizeof(to.sun_path)) return;
  std::memcpy(to.sun_path, address_.c_str(), address_.size() + 1);
  Value body = Value::object({{"msg", std::string(message)}});
  Value list = Value::array();
  for (const auto& a : args) list.push(a);
  body.set("args", list);
  const std::string text = json::stringify(body);
  // Nobody listening is the normal case: the result is not looked at.
  const ssize_t n = ::sendto(fd_, text.data(), text.size(), MSG_DONTWAIT | MSG_NOSIGNAL,
                             reinterpret_cast<const sockaddr*>(&to), sizeof(to));
  if (n < 0) JH_TRACE("preloader", "no preloader on ", address_);
}

}  // namespace platform::assets
