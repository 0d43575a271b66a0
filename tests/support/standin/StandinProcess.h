#pragma once
// Runs jianghu-standin as a child process on free ports, for tests that need it out of process
// (a client program started by the test, a crash that must not take the test down).
// Stopped with SIGTERM by stop() or the destructor; every wait is bounded.
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace standin::support {

class StandinProcess {
 public:
  // Extra arguments go after "--http-port 0 --game-port 0 --quiet".
  explicit StandinProcess(const std::vector<std::string>& extraArgs = {});
  ~StandinProcess();
  StandinProcess(const StandinProcess&) = delete;
  StandinProcess& operator=(const StandinProcess&) = delete;

  // True once the program printed its ports.
  bool running() const { return httpPort_ != 0 && gamePort_ != 0; }
  std::uint16_t httpPort() const { return httpPort_; }
  std::uint16_t gamePort() const { return gamePort_; }
  const std::string& banner() const { return banner_; }
  // SIGTERM, then up to 5 s for it to end (SIGKILL after). True when it ended by itself with status 0.
  bool stop();

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  std::uint16_t httpPort_ = 0;
  std::uint16_t gamePort_ = 0;
  std::string banner_;
  bool stopped_ = false;
  bool cleanExit_ = false;
};

}  // namespace standin::support
