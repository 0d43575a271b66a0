/*
 * Writes, reads and tidies whole files so that a reader finds the old content or the new, not a
 * half-written mix. writeFileAtomic() fills a temporary file and renames it over the target only
 * when the steps before have succeeded. Reading goes through openRegularFile(), which checks the
 * opened descriptor, not the path. The name made by tempSuffix() is also what
 * removeStaleTemporaries() parses to learn which process wrote a file.
 */
#include "platform/storage/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <sstream>

#include "platform/util/Trace.h"

namespace platform {

namespace {

bool writeAll(int fd, const char* p, std::size_t n) {
  while (n > 0) {
    // write() may take fewer bytes than asked, so the loop carries on from where it stopped.
    ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

std::string tempSuffix() {
  static std::mt19937_64 rng{std::random_device{}()};
  std::ostringstream s;
  s << ".tmp-" << ::getpid() << '-' << std::hex << rng();
  return s.str();
}

}  // namespace

bool writeFileAtomic(const std::filesystem::path& target, const void* data, std::size_t size, unsigned mode) {
  std::filesystem::path tmp = target;
  // Appending to the full path keeps the file in the target's directory and so on the same
  // filesystem, which rename() needs.
  tmp += tempSuffix();
  // O_EXCL makes this fail rather than reuse a file or link that already has the name.
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
  if (fd < 0) {
    JH_TRACE("storage", "cannot create ", tmp.string(), ": ", std::strerror(errno));
    return false;
  }
  // The umask may have narrowed the mode; a secret file must end exactly as asked.
  bool ok = ::fchmod(fd, static_cast<mode_t>(mode)) == 0;
  ok = ok && writeAll(fd, static_cast<const char*>(data), size);
  // Flushed before the rename, or a crash could leave the target's name on data that never reached
  // the disk.
  ok = ok && ::fsync(fd) == 0;
  // close() stands first so that the descriptor is released after a failure too.
  ok = (::close(fd) == 0) && ok;
  if (ok && ::rename(tmp.c_str(), target.c_str()) != 0) ok = false;
  if (!ok) {
    JH_TRACE("storage", "cannot write ", target.string(), ": ", std::strerror(errno));
    ::unlink(tmp.c_str());
    return false;
  }
  // Make the rename itself durable.
  std::filesystem::path dir = target.parent_path();
  // A bare file name has an empty parent path, which means the current directory.
  if (dir.empty()) dir = ".";
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

int openRegularFile(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ELOOP) JH_TRACE("storage", "refused ", file.string(), ": a symbolic link");
    return -1;
  }
  struct stat st {};
  // fstat() asks about the file already held open, so a change of the path in the meantime does
  // not alter the answer.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    JH_TRACE("storage", "refused ", file.string(), ": not a regular file");
    ::close(fd);
    return -1;
  }
  return fd;
}

std::optional<std::string> readWholeFile(const std::filesystem::path& file) {
  const int fd = openRegularFile(file);
  if (fd < 0) return std::nullopt;
  std::string out;
  char buf[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    out.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return out;
}

int removeStaleTemporaries(const std::filesystem::path& dir) {
  int removed = 0;
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(dir, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const auto at = name.rfind(".tmp-");
    if (at == std::string::npos || at == 0) continue;
    // The writer's process id follows the marker; a file of a live writer is still being written.
    const std::string rest = name.substr(at + 5);
    // For "save.json.tmp-4121-9f3a" rest is "4121-9f3a", and the text before the dash gives
    // process 4121.
    const auto dash = rest.find('-');
    if (dash == std::string::npos || dash == 0) continue;
    long pid = 0;
    try {
      pid = std::stol(rest.substr(0, dash));
    } catch (...) {
      continue;
    }
    // kill() takes zero and negative ids as process groups, so they must not reach it; our own id
    // may belong to a write in progress.
    if (pid <= 0 || pid == ::getpid()) continue;
    // Signal 0 sends nothing and only tests whether the process exists; EPERM means it does, under
    // another user.
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM) continue;
    std::error_code rec;
    if (!std::filesystem::is_symlink(it->path(), rec) && !std::filesystem::is_regular_file(it->path(), rec)) continue;
    if (std::filesystem::remove(it->path(), rec)) {
      JH_TRACE("storage", "removed the left-over ", name);
      ++removed;
    }
  }
  return removed;
}

}  // namespace platform
