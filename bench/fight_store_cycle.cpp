// The battle store's cycle on the generated pack: 100 battles of the stand-in's two-wave battle
// through the store's steps (the battle queue, the load end, the next wave, the freeing at exit),
// against a bare asset manager in the same run doing the same loading work. The store keeps a set
// of files across battles (what its first battle loads and no later one asks for again), so the
// baseline does too: a bare manager loads that kept set once and holds it for the whole run, and
// each baseline battle enqueues, loads and removes, load by load, exactly the files a steady
// battle of the store asks for (recorded in its second battle). Both sides thus read, decode and
// free the same files per battle and hold the same set between battles. Reports the time per battle of both and their ratio, the resident memory of both after
// battles 10 and 100, and whether the store held after every exit exactly what it held after the
// first. Targets: a time ratio of at most 1.5; the same holdings after every exit; the store's
// growth from battle 10 to 100 within 2 MB of the bare manager's.
//
// Nothing is drawn (see module_switch_memory: the offscreen driver keeps freed GL memory). Before
// the measured runs, one recorded battle and 20 battles of each way bring the heap to its working
// size, so that neither side is charged for its first growth.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include "BenchSupport.h"
#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "data/BgEffectDB.h"
#include "data/DataManager.h"
#include "data/EffectDB.h"
#include "data/SkillDB.h"
#include "modules/fight/Fight.h"
#include "modules/fight/FightAssets.h"
#include "modules/fight/model/FightModel.h"
#include "platform/assets/Fetcher.h"
#include "platform/fs/AppDir.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Loop.h"
#include "platform/text/Fonts.h"
#include "platform/value/Json.h"

namespace fs = std::filesystem;
using modules::fight::FightAssets;
using modules::fight::FightModel;
using platform::Value;

namespace {

constexpr int kBattles = 100;
constexpr int kWarmUp = 20;

double residentMb() {
  std::ifstream in("/proc/self/statm");
  long pages = 0, resident = 0;
  in >> pages >> resident;
  return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

Value fixture(const std::string& rel) {
  // The source tree holds the build folder, unless told otherwise.
  const fs::path root = benchsupport::sourceRoot();
  for (const char* scen : {"battle/", "default/"}) {
    const fs::path f = root / "tools/standin/fixtures" / scen / rel;
    if (fs::exists(f)) return platform::json::parseOrUndefined(benchsupport::readText(f));
  }
  return Value();
}

// The app directory's fetcher, noting each address it is asked for.
class Recording : public platform::assets::Fetcher {
 public:
  std::shared_ptr<platform::assets::FetchHandle> fetch(const std::string& address,
                                                       platform::assets::FetchListener l) override {
    if (recording) asked.back().push_back(address);
    return inner.fetch(address, std::move(l));
  }
  platform::assets::AppDirFetcher inner;
  bool recording = false;
  std::vector<std::vector<std::string>> asked;  // one list per load
};

// What a battle's loads asked for, load by load.
using Loads = std::vector<std::vector<std::string>>;

std::size_t fileCount(const Loads& loads) {
  std::size_t n = 0;
  for (const auto& l : loads) n += l.size();
  return n;
}

// The first battle's files that a steady battle does not ask for again: the store's kept set.
Loads keptSet(const Loads& first, const Loads& steady) {
  std::set<std::string> again;
  for (const auto& l : steady) again.insert(l.begin(), l.end());
  Loads kept(1);
  for (const auto& l : first)
    for (const auto& f : l)
      if (!again.count(f)) kept[0].push_back(f);
  return kept;
}

void pumpUntil(const std::function<bool()>& done) {
  for (int i = 0; i < 100000 && !done(); ++i) platform::Loop::instance().step(16);
}

core::CustomAssetManager& store() { return modules::fight::Fight::assetManager(); }

void load(Recording& rec) {
  if (rec.recording) rec.asked.emplace_back();
  bool done = false;
  FightAssets::load([&] { done = true; });
  pumpUntil([&] { return done; });
}

// One battle through the store's steps.
void storeBattle(const Value& reply, Recording& rec) {
  auto& model = FightModel::getInstance();
  model.parseBiwuchangData(reply.clone());
  FightAssets::queueBattle(model);
  load(rec);
  FightAssets::loadEffectRes(model);
  load(rec);
  FightAssets::lastMerger(model.heroList);
  FightAssets::registerFont();
  pumpUntil([] { return !store().hasWaitRes(); });
  // The second wave.
  model.nextRoundData();
  FightAssets::queueFighters(model.heroList);
  FightAssets::loadEffectRes(model);
  load(rec);
  FightAssets::lastMerger(model.heroList);
  // The exit.
  FightAssets::cancel();
  FightAssets::freeAtExit(model);
  model.clear();
}

// The same files through a bare manager: enqueued, loaded, removed.
void bareBattle(core::CustomAssetManager& bare, const Loads& loads, bool remove = true) {
  for (const auto& files : loads) {
    for (const auto& f : files) bare.enqueue(f);
    bool done = false;
    bare.loadQueue([&](double r) { done = done || r >= 1; });
    pumpUntil([&] { return done; });
  }
  pumpUntil([&] { return !bare.hasWaitRes(); });
  if (remove) bare.purge();
}

std::set<std::string> holdings() {
  std::set<std::string> s;
  for (const auto& n : store().getTextureNames("")) s.insert("t:" + n);
  for (const auto& n : store().getTextureAtlasNames("")) s.insert("a:" + n);
  return s;
}

bool setUp() {
  const fs::path pack = benchsupport::packDir();
  if (!fs::exists(pack / "Data/ResPath.xml")) return false;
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
  data::EffectDB::getInstance().parseText(benchsupport::readText(pack / "Resource/fight/effect.xml"));
  pugi::xml_document bg;
  bg.load_string(benchsupport::readText(pack / "Resource/fight/FightBgEffect.xml").c_str());
  data::BgEffectDB::getInstance().parse(bg.document_element());
  core::Global::assetManager().addObject(
      "headOrgiWH", platform::json::parseOrUndefined(benchsupport::readText(pack / "atf_a/headImg/headOrgiWH.json")));
  data::SkillDB::getInstance().parse(fixture("tables/t01_hero_skill.json"));
  data::DataManager::setData("hero_data", fixture("socket/03002.json"));
  return true;
}

void BM_FightStoreCycle(benchmark::State& state) {
  if (!setUp()) {
    state.SkipWithError("no resource pack");
    return;
  }
  const Value reply = fixture("socket/04010.json");
  if (!reply.isObject()) {
    state.SkipWithError("no battle fixture");
    return;
  }
  auto rec = std::make_shared<Recording>();
  platform::assets::Fetcher::install(rec);
  using C = std::chrono::steady_clock;
  for (auto _ : state) {
    // The store, recording what each of its loads asks for in the first battle.
    rec->recording = true;
    std::set<std::string> first;
    bool same = true;
    double store10 = 0, store100 = 0;
    C::duration storeTime{};
    storeBattle(reply, *rec);
    first = holdings();
    const Loads firstLoads = rec->asked;
    rec->asked.clear();
    storeBattle(reply, *rec);
    rec->recording = false;
    if (holdings() != first) same = false;
    const Loads steady = rec->asked;
    // The baseline's kept set, loaded once and held to the end of the run.
    core::CustomAssetManager kept;
    bareBattle(kept, keptSet(firstLoads, steady), false);
    core::CustomAssetManager warm;
    for (int b = 0; b < kWarmUp; ++b) {
      storeBattle(reply, *rec);
      bareBattle(warm, steady);
    }
    for (int b = 1; b <= kBattles; ++b) {
      const auto t0 = C::now();
      storeBattle(reply, *rec);
      storeTime += C::now() - t0;
      if (holdings() != first) same = false;
      if (b == 10) store10 = residentMb();
      if (std::getenv("JH_BENCH_TRACE") && b % 10 == 0) std::fprintf(stderr, "store %d %.2f\n", b, residentMb());
      if (b == kBattles) store100 = residentMb();
    }
    core::CustomAssetManager bare;
    double bare10 = 0, bare100 = 0;
    C::duration bareTime{};
    for (int b = 1; b <= kBattles; ++b) {
      const auto t0 = C::now();
      bareBattle(bare, steady);
      bareTime += C::now() - t0;
      if (b == 10) bare10 = residentMb();
      if (std::getenv("JH_BENCH_TRACE") && b % 10 == 0) std::fprintf(stderr, "bare %d %.2f\n", b, residentMb());
      if (b == kBattles) bare100 = residentMb();
    }
    const double storeMs = std::chrono::duration<double, std::milli>(storeTime).count() / kBattles;
    const double bareMs = std::chrono::duration<double, std::milli>(bareTime).count() / kBattles;
    state.counters["store_ms_per_battle"] = storeMs;
    state.counters["bare_ms_per_battle"] = bareMs;
    state.counters["time_ratio"] = bareMs > 0 ? storeMs / bareMs : 0;  // target <= 1.5
    state.counters["store_mb_10"] = store10;
    state.counters["store_mb_100"] = store100;
    state.counters["bare_mb_10"] = bare10;
    state.counters["bare_mb_100"] = bare100;
    // Target: within 2 MB.
    state.counters["growth_over_bare_mb"] = (store100 - store10) - (bare100 - bare10);
    state.counters["same_after_exit"] = same ? 1 : 0;  // target 1
    state.counters["files_first_battle"] = static_cast<double>(fileCount(firstLoads));
    state.counters["files_per_battle"] = static_cast<double>(fileCount(steady));
    kept.purge();
    if (!same) state.SkipWithError("the store kept something of an earlier battle");
  }
  platform::assets::Fetcher::install(nullptr);
  store().purge();
}
BENCHMARK(BM_FightStoreCycle)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
