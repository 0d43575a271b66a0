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
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "BenchSupport.h"
#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/Main3D.h"
#include "core/Module.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "data/StoryDB.h"
#include "data/TableRouter.h"
#include "modules/fuben/Fuben.h"
#include "modules/fuben/model/FubenModel.h"
#include "modules/hero/Hero.h"
#include "platform/display/Stage.h"
#include "platform/fs/AppDir.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Loop.h"
#include "platform/text/Fonts.h"
#include "platform/value/Json.h"

namespace fs = std::filesystem;
using platform::Value;

namespace {

constexpr int kRounds = 7;
constexpr double kFrameMs = 1000.0 / 60.0;

// The screen each opening starts from.
class Home : public core::Module {
 public:
  Home() : core::Module(core::ModuleName::HOME) {}
  void preResLoad(const Value& args) override {
    _moduleArgs = args;
    resLoadCallback(1);
  }
};

double cpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

bool shown(const char* name) {
  auto m = core::ModuleManager::getModule(name, false);
  return m && m->isShow();
}

void frames(int n) {
  for (int i = 0; i < n; ++i) platform::Loop::instance().step(kFrameMs);
}

bool settled(const char* name) {
  return shown(name) && !core::Global::assetManager().hasWaitRes() &&
         !modules::fuben::Fuben::assetManager().hasWaitRes();
}

// Opens the screen from home and returns the CPU it took; negative when it never showed.
double open(const char* name, const char* page) {
  core::ModuleManager::switchModule(core::ModuleName::HOME);
  for (int i = 0; i < 1000 && !shown(core::ModuleName::HOME); ++i) frames(1);
  frames(2);  // released modules go on the next pass
  const double t0 = cpuMs();
  core::ModuleManager::switchModule(name);
  int i = 0;
  for (; i < 3000 && !settled(page); ++i) frames(1);
  if (i == 3000) return -1;
  frames(60);
  return cpuMs() - t0;
}

bool setUp() {
  const fs::path pack = benchsupport::packDir(), dungeon = benchsupport::fixtures("dungeon");
  if (!fs::exists(pack / "Data/ResPath.xml") || !fs::exists(dungeon / "socket/04030.json")) return false;
  platform::Clock::instance().useVirtual(0);
  platform::Loop::instance().resync();
  platform::fs::AppDir::setRoot(pack);
  platform::text::Fonts::instance().registerGameFace();
  pugi::xml_document res;
  res.load_string(benchsupport::readText(pack / "Data/ResPath.xml").c_str());
  for (auto mod : res.document_element().children("Module")) {
    std::vector<core::ResEntry> entries;
    for (auto r : mod.children("res"))
      entries.push_back({std::string(mod.attribute("name").as_string()) + "_" + r.attribute("id").as_string(),
                         r.attribute("type").as_string(), r.text().as_string()});
    core::Global::MODULE_RES_LIST[mod.attribute("name").as_string()] = std::move(entries);
  }
  for (const auto& e : fs::directory_iterator(dungeon / "tables"))
    data::TableRouter::routeText(benchsupport::readText(e.path()));
  core::Global::setGuide("0,0,0,0,0,0,0,0");
  data::StoryDB::isParse = true;
  modules::fuben::FubenModel::getInstance().parseUserData(
      platform::json::parseOrUndefined(benchsupport::readText(dungeon / "socket/04030.json")));
  Value heroes = Value::array();
  const int slots[] = {22, 11, 21, 31, 32, 0, 0, 0, 0, 0};
  for (int i = 0; i < 10; ++i)
    heroes.push(Value::object({{"id", 9001 + i}, {"hero_id", 101 + i % 7}, {"hero_lv", 10 + i}, {"rank", 1 + i % 4},
                               {"position", slots[i] ? slots[i] / 10 : 1 + i % 3}, {"f_position", slots[i]},
                               {"is_fight", slots[i] ? 1 : 0}, {"is_main", i == 0 ? 1 : 0}}));
  data::DataManager::setData("hero_data", Value::object({{"data", Value::object({{"hero", heroes}})}}));
  data::DataManager::setData("role_data", Value::object({{"level", 10}, {"max_fight_number", 6}, {"ui_scene", "1,2,5"},
                                                         {"lineup_eff", "1:3:0.05"}, {"guide_setp", "0,0,0,0,0"}}));
  core::ModuleManager::registerModuleFactory(core::ModuleName::HOME, [] { return core::Module::create<Home>(); });
  modules::fuben::Fuben::registerFactory();
  modules::hero::registerHeroModules();
  return true;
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
  if (!setUp()) {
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
  platform::Loop::instance().setRenderStep(nullptr);
  core::ModuleManager::reset();
  modules::fuben::Fuben::assetManager().purge();
  core::Global::assetManager().purge();
  core::Global::MODULE_RES_LIST.clear();
  data::DataManager::reset();
}
BENCHMARK(BM_StageAndHeroOpenings)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
