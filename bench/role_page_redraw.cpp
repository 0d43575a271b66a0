// 200 bag pushes while the role page shows five formation heroes, against a baseline in the same
// run: the same kit widgets (the head row with its heads, five body pages, the attribute panel,
// eight slot boxes and two skill boxes) built, put on the scene layer and disposed directly.
// Target: redraw / baseline <= 1.3, and resident memory growing by less than 2 MB over the first
// 20 pushes (nothing is drawn, as in module_switch_memory).
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>

#include "BenchSupport.h"
#include "core/Layer3DManager.h"
#include "core/Main3D.h"
#include "core/MessageManager.h"
#include "data/DataManager.h"
#include "events/DataEvent.h"
#include "modules/common/BodyArea.h"
#include "modules/common/EquipBox.h"
#include "modules/common/HeroProBox.h"
#include "modules/common/SkillBox.h"
#include "modules/common/TeamArea.h"
#include "modules/role/ui/RoleUI.h"
#include "platform/display/Stage.h"
#include "platform/fs/AppDir.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Loop.h"

namespace fs = std::filesystem;
using platform::Value;

namespace {

// The first two fields of statm are the total and the resident size, counted in pages. With
// 4096-byte pages, 25600 resident pages give 100 MB. If the file cannot be read the result is 0.
double residentMb() {
  std::ifstream in("/proc/self/statm");
  long pages = 0, resident = 0;
  in >> pages >> resident;
  return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Fills the data that both the role page and baselineOnce() work from, so it has to run before
// either.
void storeData() {
  Value heroes = Value::array();
  // A non-zero slot puts the hero in the formation, and its tens digit becomes "position": 22
  // gives 2, 31 gives 3. Heroes with slot 0 stay out and get 1 + i % 3, so i = 5 gives 3. The five
  // filled slots match max_fight_number below.
  const int slots[] = {22, 11, 21, 31, 32, 0, 0, 0};
  for (int i = 0; i < 8; ++i)
    heroes.push(Value::object({{"id", 9001 + i}, {"hero_id", 101 + i}, {"hero_ico", 101 + i}, {"hero_lv", 30},
                               {"rank", 2}, {"position", slots[i] ? slots[i] / 10 : 1 + i % 3},
                               {"f_position", slots[i]}, {"is_fight", slots[i] ? 1 : 0}, {"is_main", i == 0 ? 1 : 0},
                               {"action_skill", 11}}));
  data::DataManager::setData("hero_data", Value::object({{"data", Value::object({{"hero", heroes}})}}));
  data::DataManager::setData("role_data", Value::object({{"max_fight_number", 5}, {"title", 1}, {"open_scene", "10"}}));
  Value bag = Value::array();
  // Each p adds two rows, first 7000 + p and then 7100 + p, so the first row of p is at index 2 *
  // (p - 1): p = 3 is at index 4. baselineOnce() relies on this order. Only the first rows with an
  // odd p name a hero, 9001; the other rows have hero_id 0.
  for (int p = 1; p <= 8; ++p) {
    bag.push(Value::object({{"id", 7000 + p}, {"item_id", 1001}, {"type", p <= 4 ? 2 : 6}, {"equ_type", p},
                            {"hero_id", p % 2 ? 9001 : 0}, {"equ_position", 0}}));
    bag.push(Value::object({{"id", 7100 + p}, {"item_id", 1001}, {"type", p <= 4 ? 2 : 6}, {"equ_type", p},
                            {"hero_id", 0}, {"equ_position", 0}}));
  }
  data::DataManager::setData("bag_data", bag);
}

// Does the work of one redraw by hand: builds the widgets from the stored data, attaches them,
// disposes of them and runs one loop pass. The scene layer is dereferenced at once, so it must
// already exist.
void baselineOnce() {
  auto& layer = *core::Layer3DManager::getInstance().sceneLayer;
  const Value heroes = data::DataManager::getData("hero_data").get("data").get("hero");
  const Value bag = data::DataManager::getData("bag_data");
  auto root = std::make_shared<platform::Sprite>();
  auto row = std::make_shared<modules::common::TeamArea>();
  std::vector<std::shared_ptr<modules::common::BodyArea>> pages;
  // The first five heroes are the ones storeData() gives a formation slot, so the baseline builds
  // heads and pages for the same heroes.
  for (int i = 0; i < 5; ++i) {
    row->addHeadBox(std::make_shared<modules::common::TeamHeadBox>(heroes[i], 2));
    auto page = std::make_shared<modules::common::BodyArea>(heroes[i], std::string(), false, 1);
    page->setX(337.0 * i);
    root->addChild(page);
    pages.push_back(page);
  }
  root->addChild(row);
  auto panel = std::make_shared<modules::common::HeroProBox>(3, true, true);
  panel->setVal(heroes[0]);
  root->addChild(panel);
  for (int p = 1; p <= 8; ++p) {
    // The split at 4 follows the bag rows, where p from 1 to 4 has type 2 and p from 5 to 8 has
    // type 6.
    if (p <= 4)
      root->addChild(std::make_shared<modules::common::EquipBox>(bag[2 * (p - 1)], p, true, true, true));
    else
      root->addChild(std::make_shared<modules::common::GestBox>(bag[2 * (p - 1)], p, true, 1, true));
  }
  root->addChild(std::make_shared<modules::common::SkillBox>(heroes[0], Value::null(), 0, 0, 0, true));
  root->addChild(std::make_shared<modules::common::SkillBox>(heroes[0], Value::object({{"type", -2}}), 0, 0, 1, true));
  layer.addChild(root);
  // The pages and the panel have their own teardown calls, made while they are still attached; the
  // rest of the tree goes with the root.
  for (auto& p : pages) p->destroy();
  panel->distory();
  root->removeFromParent(true);
  // Each push is followed by a loop pass, so the baseline runs one too and the two figures stay
  // comparable.
  platform::Loop::instance().pass();
}

void BM_RolePageRedraw200(benchmark::State& state) {
  // Without this file in the pack the root is left as it is and the benchmark still runs.
  if (fs::exists(benchsupport::packDir() / "Data/ResPath.xml")) platform::fs::AppDir::setRoot(benchsupport::packDir());
  platform::Clock::instance().useReal();
  auto stage = std::make_shared<platform::Stage>();
  stage->addChild(std::make_shared<core::Main3D>());
  storeData();
  double redrawMs = 0, baseMs = 0, growth = 0;
  for (auto _ : state) {
    auto page = std::make_shared<modules::role::RoleUI>();
    core::Layer3DManager::getInstance().sceneLayer->addChild(page);
    // The page's own first pictures load before the count starts: the growth is the pushes'.
    for (int i = 0; i < 5; ++i) platform::Loop::instance().pass();
    const double before = residentMb();
    const auto t0 = std::chrono::steady_clock::now();
    // One pass follows each dispatch, so the 200 pushes are handled one by one and cannot pile up
    // into a single pass.
    for (int i = 0; i < 200; ++i) {
      core::MessageManager::dispatch(events::DataEvent::BAG_DATA_CHANGE);
      platform::Loop::instance().pass();
      // Index 19 is the 20th push. Later pushes count towards the time but not towards the memory
      // growth.
      if (i == 19) growth = residentMb() - before;
    }
    const auto t1 = std::chrono::steady_clock::now();
    page->destroy();
    for (int i = 0; i < 200; ++i) baselineOnce();
    const auto t2 = std::chrono::steady_clock::now();
    // Average per push: 400 ms for the 200 pushes gives 2 ms.
    redrawMs = std::chrono::duration<double, std::milli>(t1 - t0).count() / 200;
    baseMs = std::chrono::duration<double, std::milli>(t2 - t1).count() / 200;
  }
  const double ratio = baseMs > 0 ? redrawMs / baseMs : 0;
  state.counters["redraw_ms"] = redrawMs;
  state.counters["baseline_ms"] = baseMs;
  state.counters["redraw_to_baseline"] = ratio;
  state.counters["rss_growth_MB"] = growth;
  std::printf("redraw %.3f ms, baseline %.3f ms, ratio %.2f, growth over 20 pushes %.2f MB\n", redrawMs, baseMs, ratio,
              growth);
  // Memory is checked first, so when both limits are broken only the memory message is given.
  // Growth of exactly 2 MB fails, while a ratio of exactly 1.3 passes.
  if (growth >= 2.0) state.SkipWithError("resident memory grew by 2 MB or more over the first 20 pushes");
  else if (ratio > 1.3) state.SkipWithError("a redraw costs more than 1.3 times the baseline");
}
BENCHMARK(BM_RolePageRedraw200)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
