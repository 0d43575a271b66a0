// Resident memory over 200 switches back and forth between two modules that load resource groups
// into their own asset managers: what a destroyed module held must not stay behind. Fails when
// memory after 200 switches exceeds that after the first 20 by 2 MB or more.
//
// Nothing is drawn: SDL's offscreen driver over Mesa's EGL never gives back the memory of deleted
// GL textures (plain SDL loses 4 MB per 1024 x 1024 texture there, none under X11/GLX), which
// would hide what this measures. The textures, atlases, pictures and screens are all made.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "BenchSupport.h"
#include "core/Global.h"
#include "core/Layer3DManager.h"
#include "core/Main3D.h"
#include "core/Module.h"
#include "core/ModuleManager.h"
#include "platform/assets/AssetManager.h"
#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "platform/fs/AppDir.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Loop.h"

namespace fs = std::filesystem;

namespace {

double residentMb() {
  std::ifstream in("/proc/self/statm");
  long pages = 0, resident = 0;
  in >> pages >> resident;
  return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The standard module shape: own asset manager, a screen on the scene layer built on show,
// everything released on destroy.
class Screen : public core::Module {
 public:
  explicit Screen(std::string name) : Module(std::move(name)) { ++alive; }
  ~Screen() override { --alive; }
  static inline int alive = 0;
  void preResLoad(const platform::Value& args) override {
    _moduleArgs = args;
    loadMoudleRes(assets_);
  }
  void show() override {
    if (_showState) return;
    view_ = std::make_shared<platform::Sprite>();
    for (const auto& n : assets_.getTextureNames()) view_->addChild(std::make_shared<platform::Image>(assets_.getTexture(n)));
    core::Layer3DManager::getInstance().sceneLayer->addChild(view_);
    Module::show();
  }
  void hide() override {
    if (view_) view_->removeFromParent();
    Module::hide();
  }
  void destroy() override {
    hide();
    if (view_) view_->dispose();
    view_.reset();
    Module::destroy();
    assets_.purge();
  }

 private:
  platform::assets::AssetManager assets_;
  platform::SpritePtr view_;
};

void switchTo(const std::string& name) {
  core::ModuleManager::switchModule(name);
  auto m = core::ModuleManager::getModule(name, false);
  for (int i = 0; i < 1000 && m && !m->isShow(); ++i) {
    platform::Loop::instance().pass();
  }
  platform::Loop::instance().pass();  // released modules go on the next pass
}

void BM_SwitchBackAndForth200(benchmark::State& state) {
  if (!fs::exists(benchsupport::packDir() / "Data/ResPath.xml")) {
    state.SkipWithError("no resource pack (build the respack target)");
    return;
  }
  platform::fs::AppDir::setRoot(benchsupport::packDir());
  platform::Clock::instance().useReal();
  auto stage = std::make_shared<platform::Stage>();
  stage->addChild(std::make_shared<core::Main3D>());
  core::ModuleManager::reset();
  core::Global::MODULE_RES_LIST["A"] = {{"A_1", "jpg", "./Resource/bgImg/bg_public.png"},
                                         {"A_2", "dat", "./atf_a/common/skill.xml"},
                                         {"A_3", "png", "./atf_a/common/skill.atf"}};
  core::Global::MODULE_RES_LIST["B"] = {{"B_1", "jpg", "./Resource/loading/splash.png"},
                                         {"B_2", "dat", "./atf_a/common/bskill.xml"},
                                         {"B_3", "png", "./atf_a/common/bskill.atf"}};
  for (const char* n : {"a.A", "b.B"}) {
    std::string name = n;
    core::ModuleManager::registerModuleFactory(name, [name] { return core::Module::create<Screen>(name); });
  }
  double growth = 0;
  for (auto _ : state) {
    double after20 = 0;
    for (int i = 0; i < 200; ++i) {
      switchTo(i % 2 ? "b.B" : "a.A");
      if (i == 19) after20 = residentMb();
    }
    growth = residentMb() - after20;
  }
  state.counters["rss_growth_MB"] = growth;
  state.counters["screens_alive"] = Screen::alive;
  state.counters["modules_registered"] = static_cast<double>(core::ModuleManager::modules().size());
  std::printf("growth %.2f MB, modules %zu, alive %d\n", growth, core::ModuleManager::modules().size(), Screen::alive);
  if (growth >= 2.0) state.SkipWithError("resident memory grew by 2 MB or more after the first 20 switches");
  core::ModuleManager::reset();
  core::Global::MODULE_RES_LIST.clear();
}
BENCHMARK(BM_SwitchBackAndForth200)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
