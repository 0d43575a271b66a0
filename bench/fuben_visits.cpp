// 50 visits home -> dungeon (its chapter map) -> home on the generated pack, through the dungeon
// module's own opening and destroy, against a baseline in the same run that queues and loads the
// same files into a bare CustomAssetManager and disposes them as the module's destroy does (every
// texture and atlas but the kept ones). Reports the time of a visit of both and their ratio, and
// the resident memory growth of both from visit 10 to visit 50. Targets: a time ratio of at most
// 1.5; the module's growth at most the baseline's plus 1 MB.
//
// Nothing is drawn (see module_switch_memory: the offscreen driver keeps freed GL memory). Ten
// visits of each way bring the heap to its working size first.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <pugixml.hpp>

#include "BenchSupport.h"
#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/Layer3DManager.h"
#include "core/Main3D.h"
#include "core/Module.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/StoryDB.h"
#include "data/TableRouter.h"
#include "modules/fuben/Fuben.h"
#include "modules/fuben/model/FubenModel.h"
#include "platform/assets/Fetcher.h"
#include "platform/display/Stage.h"
#include "platform/fs/AppDir.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Loop.h"
#include "platform/text/Fonts.h"
#include "platform/value/Json.h"

namespace fs = std::filesystem;
using platform::Value;

namespace {

constexpr int kVisits = 50;
constexpr int kWarmUp = 10;

double residentMb() {
  std::ifstream in("/proc/self/statm");
  long pages = 0, resident = 0;
  in >> pages >> resident;
  return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

fs::path fixtures() {
  const fs::path root = benchsupport::sourceRoot();
  return root / "tools/standin/fixtures/dungeon";
}

// The screen a visit leaves the dungeon for.
class Home : public core::Module {
 public:
  Home() : core::Module(core::ModuleName::HOME) {}
  void preResLoad(const Value& args) override {
    _moduleArgs = args;
    resLoadCallback(1);
  }
};

// The app directory's fetcher, noting each address it is asked for while recording.
class Recording : public platform::assets::Fetcher {
 public:
  std::shared_ptr<platform::assets::FetchHandle> fetch(const std::string& address,
                                                       platform::assets::FetchListener l) override {
    if (recording) asked.push_back(address);
    return inner.fetch(address, std::move(l));
  }
  platform::assets::AppDirFetcher inner;
  bool recording = false;
  std::vector<std::string> asked;
};

void pumpUntil(const std::function<bool()>& done) {
  for (int i = 0; i < 100000 && !done(); ++i) platform::Loop::instance().step(16);
}

void switchTo(const std::string& name) {
  core::ModuleManager::switchModule(name);
  pumpUntil([&] {
    auto m = core::ModuleManager::getModule(name, false);
    return m && m->isShow();
  });
  platform::Loop::instance().step(16);  // released modules go on the next pass
}

void visit() {
  switchTo(core::ModuleName::FUBEN);
  switchTo(core::ModuleName::HOME);
}

// The same files through a bare manager, then released as the module's destroy does.
void bareVisit(core::CustomAssetManager& bare, const std::vector<std::string>& files) {
  for (const auto& f : files) bare.enqueue(f);
  bool done = false;
  bare.loadQueue([&](double r) { done = done || r >= 1; });
  pumpUntil([&] { return done; });
  for (const auto& n : bare.getTextureAtlasNames())
    if (n != "fuben" && n != "grid") bare.removeTextureAtlas(n);
  for (const auto& n : bare.getTextureNames()) bare.removeTexture(n);
}

bool setUp(std::shared_ptr<platform::Stage>& stage) {
  const fs::path pack = benchsupport::packDir();
  if (!fs::exists(pack / "Data/ResPath.xml") || !fs::exists(fixtures() / "socket/04030.json")) return false;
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
  for (const auto& e : fs::directory_iterator(fixtures() / "tables")) data::TableRouter::routeText(benchsupport::readText(e.path()));
  stage = std::make_shared<platform::Stage>();
  stage->addChild(std::make_shared<core::Main3D>());
  core::Global::setGuide("0,0,0,0,0,0,0,0");
  data::StoryDB::isParse = true;
  modules::fuben::FubenModel::getInstance().parseUserData(
      platform::json::parseOrUndefined(benchsupport::readText(fixtures() / "socket/04030.json")));
  core::ModuleManager::registerModuleFactory(core::ModuleName::HOME, [] { return core::Module::create<Home>(); });
  modules::fuben::Fuben::registerFactory();
  switchTo(core::ModuleName::HOME);
  return true;
}

void BM_FubenVisits(benchmark::State& state) {
  std::shared_ptr<platform::Stage> stage;
  if (!setUp(stage)) {
    state.SkipWithError("no resource pack or dungeon fixture");
    return;
  }
  auto rec = std::make_shared<Recording>();
  platform::assets::Fetcher::install(rec);
  using C = std::chrono::steady_clock;
  for (auto _ : state) {
    // The first visit loads the kept atlas too; the next one shows what a visit asks for.
    visit();
    rec->recording = true;
    visit();
    rec->recording = false;
    core::CustomAssetManager warm;
    for (int i = 0; i < kWarmUp; ++i) {
      visit();
      bareVisit(warm, rec->asked);
    }
    double mod10 = 0, mod50 = 0, bare10 = 0, bare50 = 0;
    C::duration modTime{}, bareTime{};
    for (int v = 1; v <= kVisits; ++v) {
      const auto t0 = C::now();
      visit();
      modTime += C::now() - t0;
      if (v == 10) mod10 = residentMb();
      if (v == kVisits) mod50 = residentMb();
    }
    core::CustomAssetManager bare;
    for (int v = 1; v <= kVisits; ++v) {
      const auto t0 = C::now();
      bareVisit(bare, rec->asked);
      // The module's visit also switches twice; the bare one pays the same passes.
      platform::Loop::instance().step(16);
      bareTime += C::now() - t0;
      if (v == 10) bare10 = residentMb();
      if (v == kVisits) bare50 = residentMb();
    }
    const double modMs = std::chrono::duration<double, std::milli>(modTime).count() / kVisits;
    const double bareMs = std::chrono::duration<double, std::milli>(bareTime).count() / kVisits;
    state.counters["visit_ms"] = modMs;
    state.counters["bare_ms"] = bareMs;
    state.counters["time_ratio"] = bareMs > 0 ? modMs / bareMs : 0;  // target <= 1.5
    state.counters["visit_growth_mb"] = mod50 - mod10;
    state.counters["bare_growth_mb"] = bare50 - bare10;
    state.counters["growth_over_bare_mb"] = (mod50 - mod10) - (bare50 - bare10);  // target <= 1
    state.counters["files_per_visit"] = static_cast<double>(rec->asked.size());
  }
  platform::assets::Fetcher::install(nullptr);
  core::ModuleManager::reset();
  modules::fuben::Fuben::assetManager().purge();
  core::Global::MODULE_RES_LIST.clear();
}
BENCHMARK(BM_FubenVisits)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
