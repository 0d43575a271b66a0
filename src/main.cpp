// The client's entry point: chooses the edition and starts the runtime. With a display it opens
// a 640 x 960 window; without one it draws offscreen and writes a PNG of the stage each time a
// module shows (and of the first frame with the spinner) into a folder it prints.
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "events/ModuleMsgEvent.h"
#include "platform/device/Device.h"
#include "platform/device/EventPump.h"
#include "platform/fs/AppDir.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Loop.h"
#include "platform/runtime/NativeStage.h"
#include "platform/runtime/PollRegistry.h"
#include "platform/settings/Settings.h"
#include "platform/util/Trace.h"
#include "shell/AndroidOrca.h"
#include "shell/Test99.h"

namespace {

struct Options {
  std::string edition = "default";
  std::string appDir;
  std::string pngDir;
  double quitAfterMs = -1;
  bool forceOffscreen = false;
  bool exitAfterStartup = false;
};

void usage() {
  std::puts(
      "usage: jianghu [--edition default|store] [--app-dir DIR] [--png-dir DIR] [--offscreen]\n"
      "               [--quit-after-ms N] [--exit-after-startup]\n"
      "  --edition     default (passport accounts) or store (the app store's edition)\n"
      "  --app-dir     the resource pack (default: res beside the program)\n"
      "  --png-dir     where offscreen runs write their pictures (default: frames beside the program)\n"
      "  --offscreen   draw offscreen even when a display exists\n"
      "  --quit-after-ms  end the run after that many milliseconds\n"
      "  --exit-after-startup  end the run once start-up is over and its pictures are written");
}

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--edition") {
      if (!value(o.edition)) return false;
    } else if (a == "--app-dir") {
      if (!value(o.appDir)) return false;
    } else if (a == "--png-dir") {
      if (!value(o.pngDir)) return false;
    } else if (a == "--exit-after-startup") {
      o.exitAfterStartup = true;
    } else if (a == "--offscreen") {
      o.forceOffscreen = true;
    } else if (a == "--quit-after-ms") {
      if (!value(v)) return false;
      o.quitAfterMs = std::atof(v.c_str());
    } else {
      return false;
    }
  }
  return o.edition == "default" || o.edition == "store";
}

std::filesystem::path besideProgram(const char* name) {
  char* base = SDL_GetBasePath();
  std::filesystem::path p = base ? std::filesystem::path(base) / name : std::filesystem::path(name);
  SDL_free(base);
  return p;
}

// Offscreen pictures: one of the first frame with the spinner, one after each module shows.
class FrameWriter : public platform::HasLife {
 public:
  FrameWriter(platform::Renderer& r, std::filesystem::path dir) : renderer_(r), dir_(std::move(dir)) {
    core::MessageManager::addListener(events::ModuleMsgEvent::MOD_SHOW, core::MsgFunc(this, &FrameWriter::onModShow));
  }
  bool idle() const { return spinnerWritten_ && !pending_; }
  void afterFrame() {
    if (!spinnerWritten_) {
      auto bar = core::ModuleManager::getModule(core::ModuleName::LOADINGBAR, false);
      if (bar && bar->isShow()) {
        spinnerWritten_ = true;
        write("spinner");
      }
    }
    if (pending_) {
      pending_ = false;
      auto cur = core::ModuleManager::getCurrentModule();
      write(cur ? cur->Name() : "module");
    }
  }

 private:
  void onModShow(const platform::Args&) { pending_ = true; }
  void write(const std::string& what) {
    char num[16];
    std::snprintf(num, sizeof num, "%03d-", count_++);
    const auto file = dir_ / (num + what + ".png");
    if (renderer_.savePng(file.string()))
      std::printf("jianghu: wrote %s\n", file.c_str());
    else
      std::printf("jianghu: could not write %s\n", file.c_str());
    std::fflush(stdout);
  }
  platform::Renderer& renderer_;
  std::filesystem::path dir_;
  bool spinnerWritten_ = false;
  bool pending_ = false;
  int count_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  if (!parse(argc, argv, opt)) {
    usage();
    return 2;
  }
  const std::filesystem::path appDir = opt.appDir.empty() ? besideProgram("res") : std::filesystem::path(opt.appDir);
  auto& settings = platform::Settings::instance();
  settings.loadFile((appDir / "settings.json").string());
  platform::fs::AppDir::setRoot(appDir);
  std::printf("jianghu: %s edition, resources in %s\n", opt.edition.c_str(), appDir.c_str());

  platform::Renderer::Options ro;
  ro.width = static_cast<int>(settings.getInt("display.width", 640));
  ro.height = static_cast<int>(settings.getInt("display.height", 960));
  if (opt.forceOffscreen) ro.mode = platform::Renderer::Mode::Offscreen;
  auto renderer = platform::Renderer::create(ro);
  if (!renderer) {
    std::fprintf(stderr, "jianghu: no renderer could be made\n");
    return 1;
  }
  platform::NativeStage::instance().setFullScreenSize(renderer->outputWidth(), renderer->outputHeight());

  std::unique_ptr<shell::AppShell> app;
  if (opt.edition == "store")
    app = shell::AndroidOrca::create();
  else
    app = shell::Test99::create();
  app->start(renderer.get());
  platform::device::EventPump::install(renderer.get(), app->stage3D().get());
  core::ModuleManager::pointerPosition = [] {
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    auto* r = platform::Renderer::current();
    auto p = r ? r->outputToDesign(x, y) : platform::Point{double(x), double(y)};
    return std::pair<double, double>{p.x, p.y};
  };

  std::unique_ptr<FrameWriter> writer;
  if (renderer->offscreen()) {
    const std::filesystem::path dir = opt.pngDir.empty() ? besideProgram("frames") : std::filesystem::path(opt.pngDir);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::printf("jianghu: offscreen; pictures go to %s\n", std::filesystem::absolute(dir).c_str());
    writer = std::make_unique<FrameWriter>(*renderer, dir);
    app->afterFrame().add(platform::Callback<>(writer.get(), &FrameWriter::afterFrame));
  } else {
    std::printf("jianghu: window %dx%d\n", renderer->outputWidth(), renderer->outputHeight());
  }
  std::fflush(stdout);

  if (opt.quitAfterMs >= 0) {
    const double end = platform::Clock::instance().nowMs() + opt.quitAfterMs;
    platform::PollRegistry::instance().add([end] {
      if (platform::Clock::instance().nowMs() >= end) platform::Loop::instance().quit();
    });
  }
  if (opt.exitAfterStartup) {
    auto* a = app.get();
    auto* w = writer.get();
    platform::PollRegistry::instance().add([a, w] {
      if (a->startupDone() && !core::Global::assetManager().hasWaitRes() && (!w || w->idle()))
        platform::Loop::instance().quit();
    });
  }
  platform::Loop::instance().run();
  platform::device::EventPump::uninstall();
  writer.reset();
  app.reset();
  std::puts("jianghu: bye");
  return 0;
}
