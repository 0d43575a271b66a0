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
// JH_BENCH_PNG=DIR writes a picture of each screen after its first timed opening.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "StageOnThePack.h"
#include "core/Main3D.h"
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

}  // namespace
