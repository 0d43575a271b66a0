// Opening and closing the hero book 30 times on the pack (its group and card atlas, and every
// roll portrait through loadTempRes into the shared store, removed again at each close), against
// a same-run baseline that loads the same portraits through loadTempRes into a bare AssetManager
// and removes them 30 times. Nothing is drawn.
// Reports the resident memory after cycles 3 and 30 of both. Target: the book's growth from
// cycle 3 to 30 within 1 MB of the baseline's.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "BenchSupport.h"
#include "core/Config.h"
#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/Main3D.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/ResourceManager.h"
#include "data/DataManager.h"
#include "modules/heroBook/HeroBook.h"
#include "platform/assets/AssetManager.h"
#include "platform/display/Stage.h"
#include "platform/fs/AppDir.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Loop.h"
#include "platform/texture/Texture.h"

namespace fs = std::filesystem;
using platform::Value;

namespace {

// The growth runs from the end of cycle 3 to the end of cycle 30, 27 cycles, so the 1 MB allowed
// over the baseline comes to about 38 KB a cycle.
constexpr int kCycles = 30;
// Apart from 0, these are the heroes of the two rolls in fillTables; change both together, or the
// baseline no longer loads what the book does.
const int kIds[] = {0, 101, 102, 103, 104, 105, 106, 107, 108};

// The second field of statm counts resident pages: 25,600 pages of 4,096 bytes give 100 MB. If the
// file can't be read, the result is 0.
double residentMb() {
  std::ifstream in("/proc/self/statm");
  long pages = 0, resident = 0;
  in >> pages >> resident;
  return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Gives up silently after 20,000 passes, so a caller can't tell a timeout from success. A
// condition that already holds costs no pass.
void pumpUntil(const std::function<bool()>& done) {
  for (int i = 0; i < 20000 && !done(); ++i) platform::Loop::instance().pass();
}

// Both counts matter: a load still queued doesn't show among the running ones.
bool loadsIdle() { return core::ResourceManager::runningLoads() == 0 && core::ResourceManager::waitingLoads() == 0; }

// The rolls separate hero ids by semicolons, the role by commas. The role lists 101 to 106, all of
// roll 1 and none of roll 2.
void fillTables() {
  data::DataManager::setConfigData(
      data::DataManager::T_ROLL,
      Value::array({Value::object({{"id", "1"}, {"hero_ids", "101;102;103;104;105;106"}, {"exp_parameter", "20"}}),
                    Value::object({{"id", "2"}, {"hero_ids", "107;108"}, {"exp_parameter", "20"}})}));
  data::DataManager::setData("role_data", Value::object({{"id", 501}, {"level", 30}, {"hero_ids", "101,102,103,104,105,106"}}));
  data::DataManager::setData("book_data", Value::array({Value::object(
                                              {{"roll_id", "1"}, {"curr_level", "5"}, {"max_level", "10"}, {"curr_exp", "0"}, {"next_exp", "100"}})}));
}

// Counts answers, not successes: a cycle is over once arrived reaches the nine ids requested.
struct Bare : platform::HasLife {
  platform::assets::AssetManager store;
  int arrived = 0;
  // Counted before the picture is checked, so an empty one can't stall the wait. The texture is
  // built from a duplicate, leaving the surface in the result untouched. The id comes back through
  // args and gives the key, such as "map101", that the cycle later removes.
  void onPicture(const core::ResContent& c, const Value& args) {
    ++arrived;
    if (!c.picture) return;
    if (auto t = platform::Texture::fromSurface(SDL_DuplicateSurface(c.picture.get())))
      store.addTexture("map" + args["id"].toText(), t);
  }
  void onFail(const Value&) { ++arrived; }
};

void BM_HeroBookCycles30(benchmark::State& state) {
  if (!fs::exists(benchsupport::packDir() / "atf_a/heroBook/heroBook.xml")) {
    state.SkipWithError("no resource pack (build the respack target)");
    return;
  }
  platform::fs::AppDir::setRoot(benchsupport::packDir());
  platform::Clock::instance().useReal();
  auto stage = std::make_shared<platform::Stage>();
  stage->addChild(std::make_shared<core::Main3D>());
  core::ModuleManager::reset();
  core::Global::MODULE_RES_LIST["HeroBook"] = {{"HeroBook_1", "dat", "./atf_a/heroBook/heroBook.xml"},
                                               {"HeroBook_2", "png", "./atf_a/heroBook/heroBook.png"}};
  modules::heroBook::HeroBook::registerFactory();
  fillTables();
  double base3 = 0, base30 = 0, book3 = 0, book30 = 0;
  for (auto _ : state) {
    Bare bare;
    for (int i = 0; i < kCycles; ++i) {
      // Without this the second cycle would start at nine and its wait would end before any
      // picture came in.
      bare.arrived = 0;
      for (int id : kIds)
        core::ResourceManager::loadTempRes(core::Config::IMAGES_PATH + "mapImg/" + std::to_string(id) + ".jpg",
                                           core::TempResCallback(&bare, &Bare::onPicture), Value::object({{"id", id}}), false,
                                           core::TempResFailure(&bare, &Bare::onFail));
      pumpUntil([&] { return bare.arrived == static_cast<int>(std::size(kIds)); });
      for (int id : kIds) bare.store.removeTexture("map" + std::to_string(id));
      platform::Loop::instance().pass();
      // Index 2 is the third cycle; whatever the first three allocate and keep stays out of the
      // growth.
      if (i == 2) base3 = residentMb();
    }
    base30 = residentMb();

    for (int i = 0; i < kCycles; ++i) {
      core::ModuleManager::enterModule(core::ModuleName::HERO_BOOK);
      // A built view isn't enough: portraits may still be loading, and closing then would cut the
      // cycle's work short.
      pumpUntil([] {
        auto m = std::dynamic_pointer_cast<modules::heroBook::HeroBook>(
            core::ModuleManager::getModule(core::ModuleName::HERO_BOOK, false));
        return m && m->view() && m->view()->built() && loadsIdle();
      });
      if (auto m = core::ModuleManager::getModule(core::ModuleName::HERO_BOOK, false)) m->destroy();
      platform::Loop::instance().pass();
      platform::Loop::instance().pass();
      if (i == 2) book3 = residentMb();
    }
    book30 = residentMb();
  }
  state.counters["baseline_rss3_MB"] = base3;
  state.counters["baseline_rss30_MB"] = base30;
  state.counters["book_rss3_MB"] = book3;
  state.counters["book_rss30_MB"] = book30;
  // If the book goes from 210 to 214 MB and the baseline from 200 to 203.5, this is 4 - 3.5 = 0.5,
  // within the target. A negative result passes too.
  const double over = (book30 - book3) - (base30 - base3);
  state.counters["growth_over_baseline_MB"] = over;  // target <= 1
  if (over > 1.0) state.SkipWithError("the book's memory grew more than 1 MB over the baseline");
  // Modules and resource list are global and would outlast this benchmark within the process.
  core::ModuleManager::reset();
  core::Global::MODULE_RES_LIST.clear();
}
BENCHMARK(BM_HeroBookCycles30)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
