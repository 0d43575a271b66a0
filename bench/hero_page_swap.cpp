// 200 swaps between the role page and the formation page of the hero page (ten heroes), against
// a baseline in the same run: the group "Team" loaded into its manager and purged, and the
// formation page and the role page built over the same heroes, put on the scene layer and
// destroyed directly, without the frame, the hosts or the bus; one swap and one baseline of the
// same page alternate, so that both see the same machine load. Target: swap / baseline <= 1.3,
// and resident memory growing by less than 1 MB between the 20th and the 200th swap (nothing is
// drawn, as in module_switch_memory).
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>

#include "BenchSupport.h"
#include "core/Global.h"
#include "core/Layer3DManager.h"
#include "core/Main3D.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/hero/Hero.h"
#include "modules/role/ui/RoleUI.h"
#include "modules/team/Team.h"
#include "modules/team/ui/TeamUI.h"
#include "platform/display/Stage.h"
#include "platform/fs/AppDir.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Loop.h"

namespace fs = std::filesystem;
using platform::Value;

namespace {

double residentMb() {
  std::ifstream in("/proc/self/statm");
  long pages = 0, resident = 0;
  in >> pages >> resident;
  return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void storeHeroes() {
  Value heroes = Value::array();
  const int slots[] = {22, 11, 21, 31, 32, 0, 0, 0, 0, 0};
  for (int i = 0; i < 10; ++i)
    heroes.push(Value::object({{"id", 9001 + i}, {"hero_id", 101 + i % 7}, {"hero_lv", 10 + i}, {"rank", 1 + i % 4},
                               {"position", slots[i] ? slots[i] / 10 : 1 + i % 3}, {"f_position", slots[i]},
                               {"is_fight", slots[i] ? 1 : 0}, {"is_main", i == 0 ? 1 : 0}}));
  data::DataManager::setData("hero_data", Value::object({{"data", Value::object({{"hero", heroes}})}}));
  data::DataManager::setData("role_data", Value::object({{"level", 10}, {"max_fight_number", 6}, {"ui_scene", "1,2,5"},
                                                         {"lineup_eff", "1:3:0.05"}, {"guide_setp", "0,0,0,0,0"}}));
}

template <class Pred>
void pumpUntil(Pred done) {
  for (int i = 0; i < 10000 && !done(); ++i) platform::Loop::instance().pass();
}

bool pageShown(const char* name) {
  auto m = core::ModuleManager::getModule(name, false);
  return m && m->isShow();
}

void swapTo(const char* page) {
  core::MessageManager::dispatch(events::ModuleMsgEvent::CHILD_MOD_CHANGE_PAGE, Value::object({{"page", page}, {"id", 1}}));
  pumpUntil([&] { return pageShown(page); });
  platform::Loop::instance().pass();  // released modules go on the next pass
}

void baselineOnce(bool team) {
  auto& layer = *core::Layer3DManager::getInstance().sceneLayer;
  if (team) {
    auto& am = modules::team::Team::assetManager();
    for (const auto& e : core::Global::MODULE_RES_LIST["Team"]) am.enqueue(e.path);
    bool loaded = false;
    am.loadQueue([&](double r) { loaded = r >= 1; });
    pumpUntil([&] { return loaded; });
    auto page = std::make_shared<modules::team::TeamUI>();
    layer.addChild(page);
    page->destroy();
    am.purge();
  } else {
    auto page = std::make_shared<modules::role::RoleUI>();
    layer.addChild(page);
    page->destroy();
  }
  platform::Loop::instance().pass();
}

void BM_HeroPageSwap200(benchmark::State& state) {
  if (!fs::exists(benchsupport::packDir() / "Data/ResPath.xml")) {
    state.SkipWithError("no resource pack (build the respack target)");
    return;
  }
  platform::fs::AppDir::setRoot(benchsupport::packDir());
  platform::Clock::instance().useReal();
  auto stage = std::make_shared<platform::Stage>();
  stage->addChild(std::make_shared<core::Main3D>());
  core::ModuleManager::reset();
  core::Global::MODULE_RES_LIST["Team"] = {{"Team_1", "dat", "./atf_a/team/team.xml"},
                                            {"Team_2", "png", "./atf_a/team/team.png"}};
  modules::hero::registerHeroModules();
  storeHeroes();
  double swapMs = 0, baseMs = 0, growth = 0;
  for (auto _ : state) {
    core::ModuleManager::switchModule(core::ModuleName::HERO);
    pumpUntil([] { return pageShown(core::ModuleName::ROLE); });
    double after20 = 0;
    std::chrono::steady_clock::duration swap{}, base{};
    for (int i = 0; i < 200; ++i) {
      const auto t0 = std::chrono::steady_clock::now();
      swapTo(i % 2 ? core::ModuleName::ROLE : core::ModuleName::TEAM);
      const auto t1 = std::chrono::steady_clock::now();
      baselineOnce(i % 2 == 0);
      const auto t2 = std::chrono::steady_clock::now();
      swap += t1 - t0;
      base += t2 - t1;
      if (i == 19) after20 = residentMb();
    }
    growth = residentMb() - after20;
    swapMs = std::chrono::duration<double, std::milli>(swap).count() / 200;
    baseMs = std::chrono::duration<double, std::milli>(base).count() / 200;
  }
  const double ratio = baseMs > 0 ? swapMs / baseMs : 0;
  state.counters["swap_ms"] = swapMs;
  state.counters["baseline_ms"] = baseMs;
  state.counters["swap_to_baseline"] = ratio;
  state.counters["rss_growth_MB"] = growth;
  std::printf("swap %.3f ms, baseline %.3f ms, ratio %.2f, growth %.2f MB\n", swapMs, baseMs, ratio, growth);
  if (growth >= 1.0) state.SkipWithError("resident memory grew by 1 MB or more after the first 20 swaps");
  else if (ratio > 1.3) state.SkipWithError("a swap costs more than 1.3 times the baseline");
  core::ModuleManager::reset();
  core::Global::MODULE_RES_LIST.clear();
}
BENCHMARK(BM_HeroPageSwap200)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
