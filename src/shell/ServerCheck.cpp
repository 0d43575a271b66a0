/*
 * Resolves the host and tries its addresses in turn until one accepts a connection, which is
 * closed again at once without sending data.
 */
#include "shell/ServerCheck.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace shell {

bool canReach(const std::string& host, int port, int timeoutMs) {
  if (port <= 0 || port > 65535) return false;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return false;
  bool ok = false;
  for (addrinfo* a = found; a && !ok; a = a->ai_next) {
    // Non-blocking, so that connect returns at once and poll can bound the wait.
    const int fd = socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) continue;
    int rc = connect(fd, a->ai_addr, a->ai_addrlen);
    if (rc != 0 && errno == EINPROGRESS) {
      pollfd p{fd, POLLOUT, 0};
      if (poll(&p, 1, timeoutMs) == 1) {
        int err = 0;
        socklen_t len = sizeof err;
        // A socket also becomes writable when its connection attempt fails, so only SO_ERROR tells
        // success from refusal. A poll that times out or fails counts as a failed address.
        rc = getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0 ? 0 : -1;
      } else {
        rc = -1;
      }
    }
    ok = rc == 0;
    close(fd);
  }
  freeaddrinfo(found);
  return ok;
}

}  // namespace shell
