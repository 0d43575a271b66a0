// Start-up to the first rendered frame with the common group loaded (headless, wall time),
// against loading the same files with SDL2_image and plain file reads alone.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "BenchSupport.h"
#include "core/BGLoadingManager.h"
#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/Layer3DManager.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ResourceManager.h"
#include "platform/fs/AppDir.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Loop.h"
#include "platform/texture/AtfContainer.h"
#include "shell/AppShell.h"
#include "shell/Test99.h"

namespace fs = std::filesystem;

namespace {

void freshRun() {
  core::ModuleManager::reset();
  core::MessageManager::removeAll();
  core::ResourceManager::reset();
  core::BGLoadingManager::getInstance().reset();
  core::Global::MODULE_RES_LIST.clear();
  core::Global::assetManager().purge();
  core::Layer3DManager::getInstance().removeAlertAllChild();
}

double startupMs(platform::Renderer& r) {
  freshRun();
  const auto t0 = std::chrono::steady_clock::now();
  auto app = shell::Test99::create();
  app->start(&r);
  bool drawn = false;
  app->afterFrame().add(platform::Callback<>::anonymous([&] { drawn = app->startupDone(); }));
  for (int i = 0; i < 100000 && !drawn; ++i) platform::Loop::instance().pass();
  const auto t1 = std::chrono::steady_clock::now();
  app.reset();
  return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

platform::Bytes readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return platform::Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The same files: pictures and compressed textures decoded by SDL2_image and uploaded, the rest read.
double baselineMs(platform::Renderer& r) {
  const auto t0 = std::chrono::steady_clock::now();
  std::vector<SDL_Texture*> made;
  std::vector<platform::Bytes> kept;
  std::vector<std::string> paths = {"Resource/loading/loading.png"};
  for (const auto& e : core::Global::MODULE_RES_LIST["Common2"]) paths.push_back(e.path);
  for (const auto& rel : paths) {
    auto bytes = readFile(benchsupport::packDir() / rel);
    platform::ByteView view(bytes);
    if (platform::atf::isAtf(view)) view = *platform::atf::payload(view);
    const bool picture = view.size() > 4 && view[1] == 'P' && view[2] == 'N' && view[3] == 'G';
    if (picture) {
      SDL_Surface* s = IMG_Load_RW(SDL_RWFromConstMem(view.data(), static_cast<int>(view.size())), 1);
      if (s) {
        made.push_back(SDL_CreateTextureFromSurface(r.sdl(), s));
        SDL_FreeSurface(s);
      }
    } else {
      kept.push_back(std::move(bytes));
    }
  }
  SDL_RenderClear(r.sdl());
  SDL_RenderPresent(r.sdl());
  const auto t1 = std::chrono::steady_clock::now();
  for (auto* t : made) SDL_DestroyTexture(t);
  return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

void BM_StartupToFirstFrameWithCommonGroup(benchmark::State& state) {
  if (!fs::exists(benchsupport::packDir() / "Data/ResPath.xml")) {
    state.SkipWithError("no resource pack (build the respack target)");
    return;
  }
  platform::fs::AppDir::setRoot(benchsupport::packDir());
  platform::Renderer::Options o;
  o.mode = platform::Renderer::Mode::Offscreen;
  auto renderer = platform::Renderer::create(o);
  if (!renderer) {
    state.SkipWithError("no renderer");
    return;
  }
  platform::Clock::instance().useReal();
  double ours = 0, base = 0;
  for (auto _ : state) {
    const double ms = startupMs(*renderer);
    state.PauseTiming();
    base += baselineMs(*renderer);
    state.ResumeTiming();
    ours += ms;
  }
  state.counters["startup_ms"] = ours / state.iterations();
  state.counters["sdl_image_ms"] = base / state.iterations();
  state.counters["ratio"] = base > 0 ? ours / base : 0;
  freshRun();
}
BENCHMARK(BM_StartupToFirstFrameWithCommonGroup)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
