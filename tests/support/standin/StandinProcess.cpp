#include "support/standin/StandinProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <regex>
#include <thread>

namespace standin::support {

StandinProcess::StandinProcess(const std::vector<std::string>& extraArgs) {
  std::vector<std::string> args = {JH_STANDIN_PROGRAM, "--http-port", "0", "--game-port", "0", "--quiet"};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  // Built before the fork: the child of a threaded process may only make async-signal-safe calls.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    // The duplicate on descriptor 1 lacks the close-on-exec flag, so it alone survives execv().
    dup2(pipeFds[1], 1);
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    execv(argv[0], argv.data());
    // _exit() skips the exit handlers and buffered output copied from the parent.
    _exit(127);
  }
  ::close(pipeFds[1]);
  // With the parent's write end closed, a child that dies early gives end of file, not a full
  // wait.
  out_ = pipeFds[0];
  if (pid_ < 0) return;

  // The banner line, read with a deadline.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (banner_.find('\n') == std::string::npos) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    pollfd p{out_, POLLIN, 0};
    if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) != 1) break;
    char chunk[256];
    const ssize_t n = ::read(out_, chunk, sizeof chunk);
    if (n <= 0) break;
    banner_.append(chunk, static_cast<std::size_t>(n));
  }
  std::smatch m;
  if (std::regex_search(banner_, m, std::regex(R"(http=127\.0\.0\.1:(\d+) game=127\.0\.0\.1:(\d+))"))) {
    httpPort_ = static_cast<std::uint16_t>(std::stoi(m[1].str()));
    gamePort_ = static_cast<std::uint16_t>(std::stoi(m[2].str()));
  }
}

StandinProcess::~StandinProcess() { stop(); }

bool StandinProcess::stop() {
  if (stopped_ || pid_ <= 0) return cleanExit_;
  stopped_ = true;
  kill(pid_, SIGTERM);
  int status = 0;
  pid_t done = 0;
  // 500 tries of 10 ms make about 5 s.
  for (int i = 0; i < 500 && done == 0; ++i) {
    done = waitpid(pid_, &status, WNOHANG);
    if (done == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (done == 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, &status, 0);
  }
  if (out_ >= 0) ::close(out_);
  out_ = -1;
  // After a SIGKILL done is still 0, so the result is false.
  cleanExit_ = done == pid_ && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return cleanExit_;
}

}  // namespace standin::support
