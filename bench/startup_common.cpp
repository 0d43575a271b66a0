// Start-up as a player sees it: the whole client process, from its launch to its exit once the
// login screen is up with nothing left loading (--exit-after-startup), in a window, against the
// stand-in on loopback. Baseline, in the same run, rounds alternating: a plain SDL program
// (bench/plain/startup_plain.cpp) that opens the same window with the same renderer, reads the
// same files the client reads on that road (the settings, the pack's table of groups, the font and
// battle packages, the spinner, the common and login groups, the bitmap fonts, the stage's
// preload), decodes and uploads every picture among them, draws once and exits. Both are whole
// processes, so both pay for the dynamic loader, SDL and the GL driver's start.
// Reported per side: wall time, CPU time (user + system, every thread) and peak resident memory,
// medians over the rounds, and the ratios. Target: wall and CPU ratios at most 1.3.
//
// In a window because offscreen the client also writes a picture of each settled screen (it
// waits for the screen to stay quiet first), which no player waits for. Without DISPLAY it
// starts its own Xvfb; without one it reports that and measures nothing.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <pugixml.hpp>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchSupport.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr int kRounds = 5;

struct Run {
  double wallMs = 0, cpuMs = 0, peakMb = 0;
  bool ok = false;
};

// Runs the program to its end with the environment given on top of this one.
Run runProcess(const std::vector<std::string>& args, const std::vector<std::string>& env) {
  std::vector<std::string> envs;
  for (char** e = environ; *e; ++e) {
    const std::string kv = *e;
    const std::string key = kv.substr(0, kv.find('='));
    if (key == "SDL_VIDEODRIVER") continue;  // the benchmark chooses the output
    if (std::none_of(env.begin(), env.end(), [&](const std::string& o) { return o.rfind(key + "=", 0) == 0; }))
      envs.push_back(kv);
  }
  envs.insert(envs.end(), env.begin(), env.end());
  std::vector<char*> argv, envp;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const auto& e : envs) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  Run r;
  const auto t0 = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&fa);
  if (rc != 0) return r;
  int status = 0;
  rusage use{};
  if (wait4(pid, &status, 0, &use) != pid) return r;
  r.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  r.cpuMs = (use.ru_utime.tv_sec + use.ru_stime.tv_sec) * 1e3 + (use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e3;
  r.peakMb = use.ru_maxrss / 1024.0;
  r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return r;
}

// A child started with its standard output on a pipe; the first line it writes that begins with
// the prefix is returned.
struct Child {
  pid_t pid = 0;
  std::string line;
  FILE* out = nullptr;  // held open to the end: a child writing on after its line must not die of it
  bool start(const std::vector<std::string>& args, const std::string& prefix) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, fds[1], 1);
    posix_spawn_file_actions_addclose(&fa, fds[0]);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    close(fds[1]);
    if (rc != 0) {
      close(fds[0]);
      pid = 0;
      return false;
    }
    out = fdopen(fds[0], "r");
    char buf[512];
    while (out && std::fgets(buf, sizeof buf, out))
      if (std::strncmp(buf, prefix.c_str(), prefix.size()) == 0) {
        line = buf;
        break;
      }
    return !line.empty();
  }
  ~Child() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
    if (out) std::fclose(out);
  }
};

// The value after "key=" in a line of words.
std::string word(const std::string& line, const std::string& key) {
  const auto at = line.find(key + "=");
  if (at == std::string::npos) return "";
  const auto b = at + key.size() + 1;
  return line.substr(b, line.find_first_of(" \n", b) - b);
}

// The files the client reads from the pack on its way to the login screen, in its order.
std::vector<std::string> startupFiles(const fs::path& pack) {
  std::vector<std::string> files = {"settings.json", "Data/ResPath.xml", "Resource/font/fonts.pkg",
                                    "Resource/loading/loading.png"};
  pugi::xml_document doc;
  doc.load_file((pack / "Data/ResPath.xml").c_str());
  const auto group = [&](const char* name) {
    for (auto m : doc.document_element().children("Module"))
      if (std::string(m.attribute("name").as_string()) == name)
        for (auto r : m.children("res")) files.push_back(r.text().as_string());
  };
  group("Common2");
  for (const char* f : {"Resource/font/outline.xml", "Resource/font/outline.png", "Resource/font/vip.xml",
                        "Resource/font/vip.png"})
    files.push_back(f);
  group("Start");
  for (const char* f : {"Resource/fight/fight.pkg", "atf_a/fuben/fuben.xml", "atf_a/fuben/fuben.atf",
                        "atf/fuben/grid.xml", "atf/fuben/grid.atf", "Resource/fuben/particle/particle1.xml",
                        "Resource/fuben/particle/particle2.xml", "Resource/fuben/particle/particle3.xml"})
    files.push_back(f);
  for (auto& f : files)
    if (f.rfind("./", 0) == 0) f = f.substr(2);
  return files;
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void BM_StartupToLoginScreen(benchmark::State& state) {
  const fs::path pack = benchsupport::packDir(), build = benchsupport::buildDir();
  const fs::path client = build / "jianghu", standin = build / "tools/standin/jianghu-standin",
                 plain = build / "bench/jh_startup_plain";
  if (!fs::exists(pack / "Data/ResPath.xml")) {
    state.SkipWithError("no resource pack (build the respack target)");
    return;
  }
  for (const auto& p : {client, standin, plain})
    if (!fs::exists(p)) {
      state.SkipWithError(("not built: " + p.string()).c_str());
      return;
    }
  // A display: the one given, else an Xvfb of our own.
  Child xvfb;
  std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
  if (display.empty()) {
    for (const char* x : {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"})
      if (fs::exists(x) && xvfb.start({x, "-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, ""))
        break;
    if (xvfb.line.empty()) {
      state.SkipWithError("no display and no Xvfb: start-up is measured in a window");
      return;
    }
    display = ":" + xvfb.line.substr(0, xvfb.line.find('\n'));
  }
  Child server;
  if (!server.start({standin.string(), "--http-port", "0", "--game-port", "0", "--local-play", "--quiet", "--scenario",
                     "world"},
                    "standin http=")) {
    state.SkipWithError("the stand-in did not start");
    return;
  }
  const std::string http = word(server.line, "http");
  const std::string host = http.substr(0, http.rfind(':')), port = http.substr(http.rfind(':') + 1);
  const std::vector<std::string> env = {"DISPLAY=" + display, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                                        "JIANGHU_GAME_ACCOUNT_HOST=" + host, "JIANGHU_GAME_ACCOUNT_PORT=" + port};
  std::vector<std::string> plainArgs = {plain.string(), pack.string()};
  const auto files = startupFiles(pack);
  plainArgs.insert(plainArgs.end(), files.begin(), files.end());
  const std::vector<std::string> clientArgs = {client.string(), "--app-dir", pack.string(), "--exit-after-startup"};

  std::vector<double> cw, cc, cm, pw, pc, pm;
  for (auto _ : state) {
    // One untimed round of each: the files and the driver's shader cache are warm for both.
    runProcess(plainArgs, env);
    runProcess(clientArgs, env);
    for (int i = 0; i < kRounds; ++i) {
      const Run p = runProcess(plainArgs, env);
      const Run c = runProcess(clientArgs, env);
      if (!p.ok || !c.ok) {
        state.SkipWithError(!c.ok ? "the client did not reach the login screen and exit" : "the plain program failed");
        return;
      }
      cw.push_back(c.wallMs), cc.push_back(c.cpuMs), cm.push_back(c.peakMb);
      pw.push_back(p.wallMs), pc.push_back(p.cpuMs), pm.push_back(p.peakMb);
    }
  }
  state.counters["client_wall_ms"] = median(cw);
  state.counters["client_cpu_ms"] = median(cc);
  state.counters["client_peak_mb"] = median(cm);
  state.counters["plain_wall_ms"] = median(pw);
  state.counters["plain_cpu_ms"] = median(pc);
  state.counters["plain_peak_mb"] = median(pm);
  state.counters["files"] = static_cast<double>(files.size());
  state.counters["wall_ratio"] = median(pw) > 0 ? median(cw) / median(pw) : 0;  // target <= 1.3
  state.counters["cpu_ratio"] = median(pc) > 0 ? median(cc) / median(pc) : 0;   // target <= 1.3
}
BENCHMARK(BM_StartupToLoginScreen)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
