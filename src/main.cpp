// The client's entry point: checks the command line and the resource pack, chooses the edition
// and starts the runtime. With a display it opens a window that fits the screen; without one it
// draws offscreen and writes a PNG of the stage once each module that shows has settled.
#include <SDL2/SDL.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/Viewport.h"
#include "platform/device/EventPump.h"
#include "platform/fs/AppDir.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Loop.h"
#include "platform/runtime/NativeStage.h"
#include "platform/runtime/PollRegistry.h"
#include "platform/runtime/WindowFit.h"
#include "platform/settings/Settings.h"
#include "shell/AndroidOrca.h"
#include "shell/FrameWriter.h"
#include "shell/LocalStoreSignIn.h"
#include "shell/RunOptions.h"
#include "shell/ServerCheck.h"
#include "shell/Test99.h"

namespace {

std::filesystem::path besideProgram(const char* name) {
  char* base = SDL_GetBasePath();
  std::filesystem::path p = base ? std::filesystem::path(base) / name : std::filesystem::path(name);
  SDL_free(base);
  return p;
}

void say(const std::string& line) {
  std::puts(line.c_str());
  std::fflush(stdout);
}

// The lines a player needs are plain messages; the debug trace stays off unless asked for.
void checkAccountServer(const std::string& edition) {
  auto& s = platform::Settings::instance();
  const bool store = edition == "store";
  const std::string host = s.getString(store ? "game.store_account_host" : "game.account_host", "127.0.0.1");
  const int port = static_cast<int>(s.getInt(store ? "game.store_account_port" : "game.account_port", 8888));
  if (shell::canReach(host, port, 1000)) return;
  say("jianghu: cannot reach the account server at " + host + ":" + std::to_string(port) +
      " (scripts/run.sh starts the stand-in; JIANGHU_GAME_ACCOUNT_HOST and _PORT name another)");
}

class ViewportRefit : public platform::HasLife {
 public:
  explicit ViewportRefit(platform::Renderer& r) : renderer_(r) {}
  void apply() { core::Viewport::apply(renderer_); }

 private:
  platform::Renderer& renderer_;
};

}  // namespace

int main(int argc, char** argv) {
  shell::RunOptions opt;
  const std::string bad = shell::RunOptions::parse(std::vector<std::string>(argv + 1, argv + argc), opt);
  if (!bad.empty()) {
    std::fprintf(stderr, "jianghu: %s\n%s\n", bad.c_str(), shell::RunOptions::usage());
    return 2;
  }
  if (opt.help) {
    say(shell::RunOptions::usage());
    return 0;
  }
  const std::filesystem::path appDir = opt.appDir.empty() ? besideProgram("res") : std::filesystem::path(opt.appDir);
  // Before any window opens: without its pack the client has nothing to show.
  if (const std::string missing = shell::checkResourcePack(appDir); !missing.empty()) {
    std::fprintf(stderr, "jianghu: %s\n", missing.c_str());
    return 1;
  }
  auto& settings = platform::Settings::instance();
  settings.loadFile((appDir / "settings.json").string());
  platform::fs::AppDir::setRoot(appDir);
  say("jianghu: " + opt.edition + " edition, resources in " + appDir.string());
  checkAccountServer(opt.edition);

  platform::Renderer::Options ro;
  ro.width = static_cast<int>(settings.getInt("display.width", 640));
  ro.height = static_cast<int>(settings.getInt("display.height", 960));
  if (opt.forceOffscreen) ro.mode = platform::Renderer::Mode::Offscreen;
  const char* videoDriver = SDL_getenv("SDL_VIDEODRIVER");
  const bool headless = opt.forceOffscreen || (videoDriver && std::string(videoDriver) == "offscreen") ||
                        (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY") && !videoDriver);
  // The display connection is held from the size fit until the window exists: a bare X server
  // resets when its last client leaves, and connecting again during that reset fails.
  const bool holdVideo = !headless && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  if (!headless) {
    const auto fitted = platform::WindowFit::initialSize({ro.width, ro.height});
    ro.width = fitted.width;
    ro.height = fitted.height;
  }
  auto renderer = platform::Renderer::create(ro);
  if (holdVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (!renderer) {
    std::fprintf(stderr, "jianghu: no renderer could be made (%s)\n", SDL_GetError());
    return 1;
  }
  auto& native = platform::NativeStage::instance();
  native.setFullScreenSize(renderer->outputWidth(), renderer->outputHeight());

  std::unique_ptr<shell::AppShell> app;
  std::unique_ptr<shell::LocalStoreSignIn> storeSignIn;
  if (opt.edition == "store") {
    // No store app on a desktop: a test user signs in.
    storeSignIn = std::make_unique<shell::LocalStoreSignIn>();
    app = shell::AndroidOrca::create();
  } else {
    app = shell::Test99::create();
  }
  app->start(renderer.get());
  platform::device::EventPump::install(renderer.get(), app->stage3D().get());
  core::ModuleManager::pointerPosition = [] {
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    auto* r = platform::Renderer::current();
    auto p = r ? r->outputToDesign(x, y) : platform::Point{double(x), double(y)};
    return std::pair<double, double>{p.x, p.y};
  };
  // A resized window keeps the design space whole, scaled and letterboxed by the viewport rule.
  ViewportRefit refit(*renderer);
  native.resize().add(platform::Callback<>(&refit, &ViewportRefit::apply));

  std::unique_ptr<shell::FrameWriter> writer;
  if (renderer->offscreen()) {
    const std::filesystem::path dir = opt.pngDir.empty() ? besideProgram("frames") : std::filesystem::path(opt.pngDir);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    say("jianghu: offscreen; pictures go to " + std::filesystem::absolute(dir).string());
    writer = std::make_unique<shell::FrameWriter>(*renderer, *app->stage3D(), dir, say);
    app->afterFrame().add(platform::Callback<>(writer.get(), &shell::FrameWriter::afterFrame));
  } else {
    platform::WindowFit::follow(renderer->window());
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(renderer->window(), &x, &y);
    SDL_GetWindowSize(renderer->window(), &w, &h);
    say("jianghu: window " + std::to_string(w) + "x" + std::to_string(h) + " at " + std::to_string(x) + "," +
        std::to_string(y));
  }

  if (opt.quitAfterMs >= 0) {
    const double end = platform::Clock::instance().nowMs() + opt.quitAfterMs;
    platform::PollRegistry::instance().add([end] {
      if (platform::Clock::instance().nowMs() >= end) platform::Loop::instance().quit();
    });
  }
  if (opt.exitAfterStartup) {
    auto* a = app.get();
    auto* w = writer.get();
    // Over once the login module is up and its picture (offscreen) is written.
    platform::PollRegistry::instance().add([a, w] {
      auto cur = core::ModuleManager::getCurrentModule();
      if (a->startupDone() && cur && cur->isShow() && !core::Global::assetManager().hasWaitRes() && (!w || w->idle()))
        platform::Loop::instance().quit();
    });
  }
  platform::Loop::instance().run();
  native.resize().remove(platform::Callback<>(&refit, &ViewportRefit::apply));
  platform::WindowFit::unfollow();
  platform::device::EventPump::uninstall();
  writer.reset();
  app.reset();
  storeSignIn.reset();
  say("jianghu: bye");
  return 0;
}
