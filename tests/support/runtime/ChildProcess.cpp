/*
 * Forks a program with stdout and stderr on one pipe and gathers what it prints. A failed pipe or
 * fork leaves out_ at -1, so started() is false and reads end at once. The usual order is
 * construct, read until a condition or the end of output, then reap(); the destructor kills and
 * collects a child not reaped.
 */
#include "support/runtime/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace testsupport {

ChildProcess::ChildProcess(const std::vector<std::string>& args, const std::vector<std::string>& env) {
  // Built before the fork: the child of a threaded process may only make async-signal-safe calls.
  std::vector<std::string> a = args, e = env;
  // These hold pointers into the strings of a and e, which must stay unchanged until execve.
  std::vector<char*> argv, envp;
  for (auto& s : a) argv.push_back(s.data());
  argv.push_back(nullptr);
  for (auto& s : e) envp.push_back(s.data());
  envp.push_back(nullptr);
  if (argv.size() < 2) return;
  int fds[2];
  // Close-on-exec drops the child's original pipe ends; the dup2 copies on 1 and 2 stay open.
  if (pipe2(fds, O_CLOEXEC) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    dup2(fds[1], 1);
    dup2(fds[1], 2);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  ::close(fds[1]);
  if (pid_ < 0) {
    ::close(fds[0]);
    return;
  }
  out_ = fds[0];
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0 && !reaped_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (out_ >= 0) ::close(out_);
}

std::vector<std::string> ChildProcess::environmentWithout(const std::vector<std::string>& prefixes) {
  std::vector<std::string> out;
  for (char** e = environ; *e; ++e) {
    const std::string v = *e;
    bool dropped = false;
    for (const auto& p : prefixes) dropped = dropped || v.rfind(p, 0) == 0;
    if (!dropped) out.push_back(v);
  }
  return out;
}

bool ChildProcess::readUntil(const std::function<bool()>& done, int quietMs) {
  while (!done() && !closed_ && out_ >= 0) {
    pollfd p{out_, POLLIN, 0};
    // The quiet time starts again with each chunk, so it doesn't limit the total wait.
    if (::poll(&p, 1, quietMs) != 1) return false;
    char chunk[512];
    const ssize_t n = ::read(out_, chunk, sizeof chunk);
    if (n <= 0) closed_ = true;
    else output_.append(chunk, static_cast<std::size_t>(n));
  }
  return done();
}

bool ChildProcess::readUntilPrinted(const std::string& text, int quietMs) {
  return readUntil([&] { return output_.find(text) != std::string::npos; }, quietMs);
}

int ChildProcess::reap() {
  int status = 0;
  if (pid_ > 0 && !reaped_) waitpid(pid_, &status, 0);
  reaped_ = true;
  return status;
}

}  // namespace testsupport
