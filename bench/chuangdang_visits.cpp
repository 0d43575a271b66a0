// Entering and leaving the stage adventure 50 times (tables and progress in, the group
// "Chuangdang" and the shown map's stage pictures loaded from the pack each visit), against a
// same-run baseline that loads the same group and pictures into a bare CustomAssetManager and
// purges it 50 times. Nothing is drawn (see module_switch_memory.cpp for why).
// Targets: growth of resident memory from the 5th to the 50th visit at most the baseline's plus
// 1 MB; time of a visit at most 1.5 times the baseline's.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "BenchSupport.h"
#include "core/Config.h"
#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/Main3D.h"
#include "core/Module.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/ResourceManager.h"
#include "data/DataManager.h"
#include "data/GatewayDB.h"
#include "data/MapDB.h"
#include "data/StoryDB.h"
#include "modules/chuangdang/Chuangdang.h"
#include "modules/chuangdang/model/ChuangdangModel.h"
#include "platform/display/Stage.h"
#include "platform/fs/AppDir.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Loop.h"

namespace fs = std::filesystem;
namespace cd = modules::chuangdang;
using platform::Value;

namespace {

constexpr int kVisits = 50;
const char* kIcos[] = {"st101", "st102", "st103", "st201", "st202", "st1102", "st1103"};

double residentMb() {
  std::ifstream in("/proc/self/statm");
  long pages = 0, resident = 0;
  in >> pages >> resident;
  return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

class Elsewhere : public core::Module {
 public:
  Elsewhere() : Module("elsewhere.Elsewhere") {}
};

void pumpUntil(const std::function<bool()>& done) {
  for (int i = 0; i < 20000 && !done(); ++i) platform::Loop::instance().pass();
}

bool loadsIdle() { return core::ResourceManager::runningLoads() == 0 && core::ResourceManager::waitingLoads() == 0; }

// One map of seven stages with the pack's pictures; everything the opening would fetch is in.
void fillTables() {
  auto map = std::make_shared<data::MapVo>();
  map->id = 1;
  map->name = "1.青石镇";
  map->word1 = "青石古镇";
  map->word2 = "山贼横行";
  map->perfectAward = "0";
  data::MapDB::getInstance().db[1] = map;
  Value stages = Value::array();
  for (int i = 0; i < 7; ++i) {
    auto vo = std::make_shared<data::GatewayVo>();
    vo->id = 100 + i;
    vo->mapId = 1;
    vo->nextNodeId = i < 6 ? 101 + i : 0;
    vo->name = "关" + std::to_string(i);
    vo->ico = kIcos[i];
    vo->firstAward = vo->passAward = "0";
    data::GatewayDB::getInstance().db[vo->id] = vo;
    stages.push(Value::object({{"map_id", 1}, {"node_id", vo->id}, {"is_pass", "1"}, {"pass_star", 2}}));
  }
  data::MapDB::isParse = data::GatewayDB::isParse = data::StoryDB::isParse = true;
  auto& model = cd::ChuangdangModel::getInstance();
  model.openMapList = Value::array({Value::object({{"map_id", 1}, {"is_perfect", 0}, {"is_receive", 0}})});
  model.gatewayList = Value::object({{"1", stages}});
  model.dataInit = true;
  data::DataManager::setData("role_data", Value::object({{"id", 501}, {"level", 50}, {"curr_vit", 100}}));
}

void BM_StageVisits50(benchmark::State& state) {
  if (!fs::exists(benchsupport::packDir() / "atf_a/chuangdang/chuangdang.xml")) {
    state.SkipWithError("no resource pack (build the respack target)");
    return;
  }
  platform::fs::AppDir::setRoot(benchsupport::packDir());
  platform::Clock::instance().useReal();
  auto stage = std::make_shared<platform::Stage>();
  stage->addChild(std::make_shared<core::Main3D>());
  core::ModuleManager::reset();
  core::Global::MODULE_RES_LIST["Chuangdang"] = {{"Chuangdang_1", "dat", "./atf_a/chuangdang/chuangdang.xml"},
                                                 {"Chuangdang_2", "png", "./atf_a/chuangdang/chuangdang.png"}};
  cd::Chuangdang::registerFactory();
  core::ModuleManager::registerModuleFactory("elsewhere.Elsewhere", [] { return core::Module::create<Elsewhere>(); });
  fillTables();
  using Clock = std::chrono::steady_clock;
  double growth = 0, baseGrowth = 0, visitMs = 0, baseMs = 0;
  for (auto _ : state) {
    // Baseline: the same files through a bare manager.
    core::CustomAssetManager bare;
    double base5 = 0;
    auto b0 = Clock::now();
    for (int i = 0; i < kVisits; ++i) {
      for (const auto& e : core::Global::MODULE_RES_LIST["Chuangdang"]) bare.enqueue(e.path);
      for (const char* ico : kIcos) bare.enqueue(core::Config::IMAGES_PATH + "mapImg/" + ico + ".jpg");
      bool done = false;
      bare.loadQueue([&](double r) { done = done || r >= 1; });
      pumpUntil([&] { return done; });
      bare.purge();
      platform::Loop::instance().pass();
      if (i == 4) base5 = residentMb();
    }
    baseMs = std::chrono::duration<double, std::milli>(Clock::now() - b0).count() / kVisits;
    baseGrowth = residentMb() - base5;

    double visit5 = 0;
    auto v0 = Clock::now();
    for (int i = 0; i < kVisits; ++i) {
      core::ModuleManager::switchModule(core::ModuleName::CHUANGDANG);
      pumpUntil([] {
        auto m = core::ModuleManager::getModule(core::ModuleName::CHUANGDANG, false);
        return m && m->isShow() && loadsIdle();
      });
      core::ModuleManager::switchModule("elsewhere.Elsewhere");
      platform::Loop::instance().pass();
      platform::Loop::instance().pass();  // released modules go on the next pass
      if (i == 4) visit5 = residentMb();
    }
    visitMs = std::chrono::duration<double, std::milli>(Clock::now() - v0).count() / kVisits;
    growth = residentMb() - visit5;
  }
  state.counters["visit_ms"] = visitMs;
  state.counters["baseline_ms"] = baseMs;
  state.counters["time_ratio"] = baseMs > 0 ? visitMs / baseMs : 0;  // target <= 1.5
  state.counters["rss_growth_MB"] = growth;
  state.counters["baseline_growth_MB"] = baseGrowth;
  state.counters["growth_over_baseline_MB"] = growth - baseGrowth;  // target <= 1
  if (growth - baseGrowth > 1.0) state.SkipWithError("memory grew more than 1 MB over the baseline");
  core::ModuleManager::reset();
  core::Global::MODULE_RES_LIST.clear();
}
BENCHMARK(BM_StageVisits50)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
