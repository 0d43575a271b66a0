// CPU time per second of an idle client on the login screen, offscreen and in a window (under
// Xvfb when there is one), against the stand-in: the executable and the stand-in program run as
// child processes; the client's CPU time is read from /proc over a stretch after it has settled
// on the login screen, so start-up (and the first compile of the GL shaders) drops out.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "BenchSupport.h"

namespace fs = std::filesystem;

namespace {

using benchsupport::buildDir;

pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, const char* out) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  for (const auto& e : env) putenv(const_cast<char*>(e.c_str()));
  if (out) {
    FILE* f = std::fopen(out, "w");
    if (f) dup2(fileno(f), 1);
  } else {
    std::freopen("/dev/null", "w", stdout);
  }
  std::freopen("/dev/null", "w", stderr);
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  execv(args[0], args.data());
  _exit(127);
}

// CPU seconds (user + system) the process has used so far, from /proc; negative when it is gone.
double cpuSoFar(pid_t pid) {
  const std::string path = "/proc/" + std::to_string(pid) + "/stat";
  FILE* f = std::fopen(path.c_str(), "r");
  if (!f) return -1;
  char buf[1024] = {};
  const std::size_t n = std::fread(buf, 1, sizeof buf - 1, f);
  std::fclose(f);
  buf[n] = 0;
  // The command name is in parentheses and may hold spaces: count fields after its end.
  const char* p = std::strrchr(buf, ')');
  if (!p) return -1;
  unsigned long utime = 0, stime = 0;
  if (std::sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &utime, &stime) != 2) return -1;
  return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

// CPU seconds per second of the client from settleMs after its start, over measureMs.
double idleCpu(const std::vector<std::string>& env, bool window, int settleMs, int measureMs) {
  std::vector<std::string> argv = {(buildDir() / "jianghu").string(), "--quit-after-ms",
                                   std::to_string(settleMs + measureMs + 2000), "--png-dir", "/tmp/jh-bench-idle"};
  if (!window) argv.push_back("--offscreen");
  const pid_t pid = spawn(argv, env, nullptr);
  std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
  const double from = cpuSoFar(pid);
  const auto t0 = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::milliseconds(measureMs));
  const double to = cpuSoFar(pid);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  if (from < 0 || to < 0) return -1;
  return (to - from) / seconds;
}

// A virtual 1024 x 768 screen on a free display number, ready once its socket is there.
std::string startXvfb(pid_t& pid) {
  for (int n = 90 + getpid() % 50; n < 240; ++n) {
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
    if (fs::exists(socket) || fs::exists("/tmp/.X" + std::to_string(n) + "-lock")) continue;
    const std::string display = ":" + std::to_string(n);
    pid = spawn({"/usr/bin/Xvfb", display, "-screen", "0", "1024x768x24", "-nolisten", "tcp"}, {}, nullptr);
    bool gone = false;
    for (int i = 0; i < 100 && !gone; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      gone = waitpid(pid, nullptr, WNOHANG) == pid;  // the number was taken after all
      if (!gone && fs::exists(socket)) return display;
    }
    if (!gone) kill(pid, SIGTERM), waitpid(pid, nullptr, 0);
    pid = -1;
  }
  return "";
}

struct Standin {
  pid_t pid = -1;
  int port = 0;
  Standin() {
    const std::string out = "/tmp/jh-bench-standin-" + std::to_string(getpid());
    pid = spawn({(buildDir() / "tools/standin/jianghu-standin").string(), "--http-port", "0", "--game-port", "0", "--quiet"},
                {}, out.c_str());
    for (int i = 0; i < 100 && port == 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      if (FILE* f = std::fopen(out.c_str(), "r")) {
        std::fscanf(f, "standin http=127.0.0.1:%d", &port);
        std::fclose(f);
      }
    }
  }
  ~Standin() {
    if (pid > 0) kill(pid, SIGTERM), waitpid(pid, nullptr, 0);
  }
};

void measure(benchmark::State& state, bool window) {
  Standin standin;
  if (!standin.port) return state.SkipWithError("the stand-in did not start");
  std::vector<std::string> env = {"JIANGHU_GAME_ACCOUNT_PORT=" + std::to_string(standin.port), "SDL_AUDIODRIVER=dummy",
                                  "LP_NUM_THREADS=2"};
  pid_t xvfb = -1;
  if (window) {
    const std::string display = startXvfb(xvfb);
    if (display.empty()) return state.SkipWithError("Xvfb did not start");
    env.push_back("DISPLAY=" + display);
    env.push_back("SDL_VIDEODRIVER=x11");
  } else {
    env.push_back("SDL_VIDEODRIVER=offscreen");
  }
  double idle = 0;
  for (auto _ : state) {
    idle = idleCpu(env, window, 4000, 5000);
    state.SetIterationTime(5.0);
  }
  if (xvfb > 0) kill(xvfb, SIGTERM), waitpid(xvfb, nullptr, 0);
  if (idle < 0) return state.SkipWithError("the client ended before it was measured");
  // Target: under 0.1 CPU seconds per second.
  state.counters["cpu_s_per_s"] = idle;
}

void BM_IdleLoginOffscreen(benchmark::State& state) { measure(state, false); }
void BM_IdleLoginWindow(benchmark::State& state) {
  if (!fs::exists("/usr/bin/Xvfb")) return state.SkipWithError("no Xvfb");
  measure(state, true);
}

}  // namespace

BENCHMARK(BM_IdleLoginOffscreen)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_IdleLoginWindow)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
