// The executable as a first run meets it: a missing pack or a bad option stops it at once with
// one line, and an offscreen run against the stand-in leaves one picture per settled screen.
#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "support/display/RenderFixture.h"
#include "support/pack/OnThePack.h"
#include "support/standin/StandinProcess.h"

namespace fs = std::filesystem;

namespace {

struct RunResult {
  int status = -1;
  std::string out;
  double seconds = 0;
};

// Stopping "at once" means before any window or network wait; the bound is only a safety net
// wide enough for a loaded machine and a sanitizer build.
constexpr double kPromptSeconds = 60.0;

fs::path exe() { return testsupport::packDir().parent_path() / "jianghu"; }

// Runs the program with a shell prefix of settings; stdout and stderr together.
RunResult run(const std::string& env, const std::string& args) {
  const std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + env + " '" + exe().string() + "' " + args + " 2>&1";
  const auto t0 = std::chrono::steady_clock::now();
  RunResult r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  while (std::fgets(buf.data(), buf.size(), p)) r.out += buf.data();
  const int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  return r;
}

class Executable : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(exe()) || !fs::exists(testsupport::packDir() / "Data/ResPath.xml"))
      GTEST_SKIP() << "executable or pack not built";
  }
};

}  // namespace

TEST_F(Executable, AMissingPackStopsItWithOneLineBeforeAnyWindow) {
  const RunResult r = run("", "--app-dir /nonexistent");
  EXPECT_NE(r.status, 0);
  EXPECT_LT(r.seconds, kPromptSeconds);
  EXPECT_EQ(r.out, "jianghu: no resource pack at /nonexistent: the folder does not exist\n");
}

TEST_F(Executable, ABadOptionIsNamed) {
  const struct {
    const char* args;
    const char* named;
  } cases[] = {{"--fullscreen", "jianghu: unknown option --fullscreen\n"},
               {"--edition gold", "jianghu: option --edition: \"gold\" is neither default nor store\n"},
               {"--quit-after-ms", "jianghu: option --quit-after-ms needs a number of milliseconds\n"}};
  for (const auto& c : cases) {
    const RunResult r = run("", c.args);
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_EQ(r.out.rfind(c.named, 0), 0u) << r.out;
    EXPECT_LT(r.seconds, kPromptSeconds);
  }
}

TEST_F(Executable, NoServerToReachIsAPlainMessage) {
  const RunResult r = run("JIANGHU_GAME_ACCOUNT_HOST=127.0.0.1 JIANGHU_GAME_ACCOUNT_PORT=1", "--offscreen --quit-after-ms 0 --png-dir '" +
                        testsupport::outputPath("no-server") + "'");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("jianghu: cannot reach the account server at 127.0.0.1:1"), std::string::npos) << r.out;
}

TEST_F(Executable, OffscreenAgainstTheStandinWritesEachSettledScreenOnceAndNoTrace) {
  standin::support::StandinProcess standin({"--local-play"});
  ASSERT_TRUE(standin.running());
  const fs::path pngs = testsupport::outputPath("executable-frames");
  fs::remove_all(pngs);
  const std::string env = "JIANGHU_GAME_ACCOUNT_HOST=127.0.0.1 JIANGHU_GAME_ACCOUNT_PORT=" +
                          std::to_string(standin.httpPort()) + " JIANGHU_TRACE=0";
  const RunResult r = run(env, "--offscreen --exit-after-startup --png-dir '" + pngs.string() + "'");
  ASSERT_EQ(r.status, 0) << r.out;
  // Only plain messages: the trace is off.
  EXPECT_EQ(r.out.find("\n["), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("cannot reach"), std::string::npos) << r.out;

  fs::path login;
  std::set<std::size_t> seen;
  int pictures = 0;
  for (const auto& f : fs::directory_iterator(pngs)) {
    SDL_Surface* s = IMG_Load(f.path().c_str());
    ASSERT_TRUE(s) << f.path();
    const std::size_t h = std::hash<std::string_view>{}(
        std::string_view(static_cast<const char*>(s->pixels), std::size_t(s->pitch) * s->h));
    EXPECT_TRUE(seen.insert(h).second) << f.path() << " repeats an earlier picture";
    SDL_FreeSurface(s);
    ++pictures;
    if (f.path().filename().string().find("start.Start") != std::string::npos) login = f.path();
  }
  EXPECT_GE(pictures, 2) << r.out;
  ASSERT_FALSE(login.empty()) << r.out;
  EXPECT_NE(r.out.find("jianghu: wrote " + login.string()), std::string::npos);

  // The enter button (centred at 320, 720, 240 x 90) is drawn: its box is not one flat colour.
  SDL_Surface* raw = IMG_Load(login.c_str());
  ASSERT_TRUE(raw);
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  std::set<std::uint32_t> colours;
  for (int y = 690; y < 750; y += 3)
    for (int x = 220; x < 420; x += 3) colours.insert(static_cast<const std::uint32_t*>(s->pixels)[y * s->pitch / 4 + x]);
  SDL_FreeSurface(s);
  EXPECT_GT(colours.size(), 8u);
}

TEST_F(Executable, OnA1024x768ScreenTheWholeWindowIsOnScreenIn2To3) {
  if (!fs::exists("/usr/bin/Xvfb")) GTEST_SKIP() << "no Xvfb";
  // Xvfb picks a free display and writes its number once it accepts clients; the shell says the
  // server's pid ("pid N") and waits for it, so the pipe stays open until the server is stopped.
  // The two writes may come in either order on a loaded machine, hence the tag.
  FILE* p = popen("/usr/bin/Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp 2>/dev/null & echo pid $!; wait", "r");
  ASSERT_TRUE(p);
  int pid = 0, number = -1;
  char word[32];
  for (int i = 0; i < 3 && (pid <= 0 || number < 0) && std::fscanf(p, "%31s", word) == 1; ++i) {
    if (std::string_view(word) == "pid") {
      if (std::fscanf(p, "%d", &pid) != 1) break;
    } else {
      number = std::atoi(word);
    }
  }
  const bool started = pid > 0 && number >= 0;
  if (!started) {
    if (pid > 0) kill(pid, SIGTERM);
    pclose(p);
    FAIL() << "Xvfb did not start";
  }
  const std::string display = ":" + std::to_string(number);
  const RunResult r = run("DISPLAY=" + display + " SDL_VIDEODRIVER=x11 JIANGHU_GAME_ACCOUNT_PORT=1", "--quit-after-ms 300");
  kill(pid, SIGTERM);
  pclose(p);
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("jianghu: window 512x768 at 256,0\n"), std::string::npos) << r.out;
}
