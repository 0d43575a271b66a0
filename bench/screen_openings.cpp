// The CPU an opening costs: the stage screen (the dungeon's chapter map) and the hero page (its
// role page over ten heroes), each opened from a bare home screen on the generated pack, through
// its module's own opening, and drawn as the loop draws it (offscreen, the kept frame) on the
// virtual clock at 1/60 s a frame until it shows with nothing left loading, then one second more
// (the opening's tweens). CPU time of the whole process (every thread, the rasteriser's too),
// from the switch to the last of those frames. The two openings alternate, round by round, after
// one opening of each that is reported apart (first_*: it also pays for the kept atlases, the
// first glyphs, the driver's shaders).
// Reported: the median CPU of an opening of each, and their ratio. Target: the stage screen's
// opening at most 1.5 times the hero page's.
// BM_StageAndHeroOpeningsOnTheClient does the same on the whole client as a player reaches the
// two screens (bench/ClientRoad.h: the stand-in in this process in its stage scenario, login by
// taps): the stage screen from home by the server's "08080" prompt and its "是", until the
// carousel's middle card shows its picture with nothing left loading; the hero page by the HUD's
// hero button until the role page stands; home again by the HUD's home button between two. The
// CPU is counted from the tap until the screen settled (cpu_ratio), and apart for the second
// after (with_second_cpu_ratio): there the stage screen's drifting words move for ever (its idle
// cost, not its opening's) while the hero page rests. The stand-in's replies are in both sides'
// figures (a few small frames).
// JH_BENCH_PNG=DIR writes a picture of each screen after its first timed opening.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "ClientRoad.h"
#include "StageOnThePack.h"
#include "core/Main3D.h"
#include "modules/bottommenu/BottomMenu.h"
#include "modules/bottommenu/BottomUI.h"
#include "modules/bottommenu/SyncPushes.h"
#include "modules/chuangdang/Chuangdang.h"
#include "modules/chuangdang/view/ChuangdangUI.h"
#include "modules/chuangdang/view/GatewayItem.h"
#include "modules/chuangdang/view/GatewayList.h"
#include "modules/common/PublicAlert.h"
#include "modules/hero/Hero.h"
#include "modules/role/Role.h"
#include "platform/display/Stage.h"
#include "platform/render/Renderer.h"

namespace {

constexpr int kRounds = 7;

double cpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Opens the screen from home and returns the CPU it took; negative when it never showed.
double open(const char* name, const char* page) {
  core::ModuleManager::switchModule(core::ModuleName::HOME);
  for (int i = 0; i < 1000 && !benchsupport::moduleShown(core::ModuleName::HOME); ++i) benchsupport::stageFrames(1);
  benchsupport::stageFrames(2);  // released modules go on the next pass
  const double t0 = cpuMs();
  core::ModuleManager::switchModule(name);
  int i = 0;
  for (; i < 3000 && !benchsupport::moduleSettled(page); ++i) benchsupport::stageFrames(1);
  if (i == 3000) return -1;
  benchsupport::stageFrames(60);
  return cpuMs() - t0;
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void BM_StageAndHeroOpenings(benchmark::State& state) {
  auto renderer = benchsupport::offscreenRenderer("1");
  if (!renderer) {
    state.SkipWithError("no renderer");
    return;
  }
  if (!benchsupport::setUpStageOnThePack()) {
    state.SkipWithError("no resource pack or dungeon fixture");
    return;
  }
  auto stage = std::make_shared<platform::Stage>();
  stage->addChild(std::make_shared<core::Main3D>());
  platform::Loop::instance().setRenderStep([&] { renderer->frame(*stage); });
  std::vector<double> stageCpu, heroCpu;
  double firstStage = 0, firstHero = 0;
  for (auto _ : state) {
    firstStage = open(core::ModuleName::FUBEN, core::ModuleName::FUBEN);
    firstHero = open(core::ModuleName::HERO, core::ModuleName::ROLE);
    if (firstStage < 0 || firstHero < 0) {
      state.SkipWithError("a screen did not open");
      break;
    }
    for (int r = 0; r < kRounds; ++r) {
      stageCpu.push_back(open(core::ModuleName::FUBEN, core::ModuleName::FUBEN));
      if (const char* dir = std::getenv("JH_BENCH_PNG"); dir && r == 0) {
        renderer->renderFrame(*stage);
        renderer->savePng(std::string(dir) + "/opening_stage.png");
      }
      heroCpu.push_back(open(core::ModuleName::HERO, core::ModuleName::ROLE));
      if (const char* dir = std::getenv("JH_BENCH_PNG"); dir && r == 0) {
        renderer->renderFrame(*stage);
        renderer->savePng(std::string(dir) + "/opening_hero.png");
      }
    }
  }
  const double s = median(stageCpu), h = median(heroCpu);
  state.counters["stage_cpu_ms"] = s;
  state.counters["hero_cpu_ms"] = h;
  state.counters["cpu_ratio"] = h > 0 ? s / h : 0;  // target <= 1.5
  state.counters["first_stage_cpu_ms"] = firstStage;
  state.counters["first_hero_cpu_ms"] = firstHero;
  state.counters["frames_drawn"] = static_cast<double>(renderer->framesDrawn());
  benchsupport::tearDownStageOnThePack();
}
BENCHMARK(BM_StageAndHeroOpenings)->Unit(benchmark::kMillisecond)->Iterations(1);

using benchsupport::ClientRoad;

bool nothingLoading() {
  return !core::Global::assetManager().hasWaitRes() &&
         !modules::chuangdang::Chuangdang::assetManager().hasWaitRes();
}

bool stageShown() {
  auto m = std::dynamic_pointer_cast<modules::chuangdang::Chuangdang>(
      core::ModuleManager::getModule(core::ModuleName::CHUANGDANG, false));
  if (!m || !m->isShow() || !m->view()) return false;
  auto card = m->view()->gateways->middle();
  return card && card->picture && card->picture->texture() && nothingLoading();
}

bool heroShown() {
  return ClientRoad::shown(core::ModuleName::HERO) && modules::role::Role::roleView() && nothingLoading();
}

// Home again by the HUD, rested.
bool backHome(ClientRoad& road) {
  auto hud = modules::bottommenu::BottomMenu::current();
  if (!hud || !road.tap(hud->homeBtn) || !ClientRoad::becomesCurrent(core::ModuleName::HOME)) return false;
  road.pumpFor(500);
  return true;
}

// One opening: the CPU and what was drawn from the tap until the screen settled, then in the
// second after.
struct Opening {
  double cpuMs = -1, afterCpuMs = 0;
  ClientRoad::Tally drawn, afterDrawn;
  bool ok() const { return cpuMs >= 0; }
};

Opening measureOpening(ClientRoad& road, const platform::DisplayObjectPtr& button, bool (*settled)()) {
  Opening o;
  const double t0 = cpuMs();
  road.takeTally();
  if (!road.tap(button) || !ClientRoad::reach(settled)) return o;
  const double t1 = cpuMs();
  o.drawn = road.takeTally();
  ClientRoad::frames(60);
  o.afterDrawn = road.takeTally();
  o.cpuMs = t1 - t0;
  o.afterCpuMs = cpuMs() - t1;
  return o;
}

// By the server's prompt and its "是".
Opening openStage(ClientRoad& road) {
  if (!backHome(road)) return {};
  auto hud = modules::bottommenu::BottomMenu::current();
  if (!ClientRoad::reach([&] {
        return road.server().push("08080", R"({"ts":"前往闯荡？","url":"chuangdang.Chuangdang"})") > 0;
      }) ||
      !ClientRoad::reach([&] { return static_cast<bool>(hud->pushes().prompt()); }))
    return {};
  return measureOpening(road, hud->pushes().prompt()->okBtn, stageShown);
}

// By the HUD's hero button.
Opening openHero(ClientRoad& road) {
  if (!backHome(road)) return {};
  return measureOpening(road, modules::bottommenu::BottomMenu::current()->heroBtn, heroShown);
}

void savePng(ClientRoad& road, const char* name) {
  if (const char* dir = std::getenv("JH_BENCH_PNG")) {
    road.renderer().renderFrame(road.stage());
    road.renderer().savePng(std::string(dir) + "/" + name);
  }
}

void BM_StageAndHeroOpeningsOnTheClient(benchmark::State& state) {
  ClientRoad road("stage", false);
  if (!road.ok() || !road.login()) {
    state.SkipWithError("no resource pack, stand-in or renderer, or the login failed");
    return;
  }
  std::vector<double> stageCpu, heroCpu, stageAll, heroAll;
  Opening firstStage, firstHero, lastStage, lastHero;
  for (auto _ : state) {
    firstStage = openStage(road);
    firstHero = openHero(road);
    if (!firstStage.ok() || !firstHero.ok()) {
      state.SkipWithError("a screen did not open");
      break;
    }
    for (int r = 0; r < kRounds; ++r) {
      lastStage = openStage(road);
      if (r == 0) savePng(road, "client_opening_stage.png");
      lastHero = openHero(road);
      if (r == 0) savePng(road, "client_opening_hero.png");
      if (!lastStage.ok() || !lastHero.ok()) {
        state.SkipWithError("a screen did not open again");
        return;
      }
      stageCpu.push_back(lastStage.cpuMs);
      heroCpu.push_back(lastHero.cpuMs);
      stageAll.push_back(lastStage.cpuMs + lastStage.afterCpuMs);
      heroAll.push_back(lastHero.cpuMs + lastHero.afterCpuMs);
    }
  }
  const double s = median(stageCpu), h = median(heroCpu);
  state.counters["stage_cpu_ms"] = s;
  state.counters["hero_cpu_ms"] = h;
  state.counters["cpu_ratio"] = h > 0 ? s / h : 0;  // target <= 1.5
  const double sa = median(stageAll), ha = median(heroAll);
  state.counters["stage_with_second_cpu_ms"] = sa;
  state.counters["hero_with_second_cpu_ms"] = ha;
  state.counters["with_second_cpu_ratio"] = ha > 0 ? sa / ha : 0;
  state.counters["first_stage_cpu_ms"] = firstStage.cpuMs;
  state.counters["first_hero_cpu_ms"] = firstHero.cpuMs;
  // What the latest opening of each drew until it settled and in the second after: frames, and
  // whole outputs' worth of pixels.
  const double whole = double(road.renderer().outputWidth()) * road.renderer().outputHeight();
  state.counters["stage_frames"] = double(lastStage.drawn.frames);
  state.counters["stage_outputs"] = lastStage.drawn.pixels / whole;
  state.counters["stage_second_frames"] = double(lastStage.afterDrawn.frames);
  state.counters["stage_second_outputs"] = lastStage.afterDrawn.pixels / whole;
  state.counters["hero_frames"] = double(lastHero.drawn.frames);
  state.counters["hero_outputs"] = lastHero.drawn.pixels / whole;
  state.counters["hero_second_frames"] = double(lastHero.afterDrawn.frames);
}
BENCHMARK(BM_StageAndHeroOpeningsOnTheClient)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
