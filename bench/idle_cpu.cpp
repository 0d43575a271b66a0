// CPU time per second of an idle client on the login screen, offscreen and in a window (under
// Xvfb when there is one), against the stand-in: the executable and the stand-in program run as
// child processes; the idle share is the difference between a long and a short run, so start-up
// drops out.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path buildDir() {
  char* base = SDL_GetBasePath();
  fs::path p = base ? fs::path(base).parent_path().parent_path() : fs::path(".");
  SDL_free(base);
  return p;
}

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

// CPU seconds (user + system) of one run of the client for ms.
double clientCpu(const std::vector<std::string>& env, bool window, int ms) {
  std::vector<std::string> argv = {(buildDir() / "jianghu").string(), "--quit-after-ms", std::to_string(ms),
                                   "--png-dir", "/tmp/jh-bench-idle"};
  if (!window) argv.push_back("--offscreen");
  const pid_t pid = spawn(argv, env, nullptr);
  int status = 0;
  rusage ru{};
  wait4(pid, &status, 0, &ru);
  return ru.ru_utime.tv_sec + ru.ru_utime.tv_usec / 1e6 + ru.ru_stime.tv_sec + ru.ru_stime.tv_usec / 1e6;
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
    const std::string display = ":" + std::to_string(90 + getpid() % 100);
    xvfb = spawn({"/usr/bin/Xvfb", display, "-screen", "0", "1024x768x24", "-nolisten", "tcp"}, {}, nullptr);
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    env.push_back("DISPLAY=" + display);
    env.push_back("SDL_VIDEODRIVER=x11");
  } else {
    env.push_back("SDL_VIDEODRIVER=offscreen");
  }
  double idle = 0;
  for (auto _ : state) {
    const double shortRun = clientCpu(env, window, 2000);
    const double longRun = clientCpu(env, window, 6000);
    idle = (longRun - shortRun) / 4.0;
    state.SetIterationTime(4.0);
  }
  if (xvfb > 0) kill(xvfb, SIGTERM), waitpid(xvfb, nullptr, 0);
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
