// 100 openings of the passive-skill wheel, each with one spin run on the virtual clock and the
// close, against a baseline in the same run: the group "Mental" loaded into its manager and
// purged, and the same nine-frame clip, eight skill boxes and info panel built, put on the scene
// layer and disposed directly, without the host, the view or the bus. Target: wheel / baseline
// <= 1.3, and resident memory growing by less than 1 MB between the 10th and the 100th opening
// (nothing is drawn, as in module_switch_memory).
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "core/Global.h"
#include "core/Layer3DManager.h"
#include "core/Main3D.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "modules/common/SkillBox.h"
#include "modules/hero/Hero.h"
#include "modules/mental/Mental.h"
#include "modules/mental/ui/MentalInfo.h"
#include "modules/mental/ui/MentalUI.h"
#include "platform/anim/Juggler.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/fs/AppDir.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Loop.h"

namespace fs = std::filesystem;
using platform::Value;

namespace {

constexpr int kRounds = 100;
int spins = 0;  // openings whose spin ran and ended on its slot

// The second number in statm is the count of resident pages, so 25600 pages of 4096 bytes come out
// as 100 MB. If the file can't be read, both counts stay 0 and the result is 0.
double residentMb() {
  std::ifstream in("/proc/self/statm");
  long pages = 0, resident = 0;
  in >> pages >> resident;
  return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Built once and shared: storeData() puts these rows in the config table, and baselineOnce() picks
// them by index, 0 for skill 201 and 1 for 202, so their order matters.
const Value& skills() {
  static const Value rows = Value::array(
      {Value::object({{"id", "201"}, {"skill_name", "铁布衫"}, {"skill_ico", "201"}, {"skill_desc", "提高防御"}, {"level", "1"}}),
       Value::object({{"id", "202"}, {"skill_name", "金钟罩"}, {"skill_ico", "202"}, {"skill_desc", "提高生命"}, {"level", "2"}})});
  return rows;
}

// The digestion string has eight entries counted from 0. Skill 202 stands at index 3, the slot
// wheelOnce() spins to, and 201 at index 0.
Value hero() {
  return Value::object({{"id", "9001"}, {"hero_id", "101"}, {"rank", "3"}, {"is_main", "1"}, {"passive_skill", "202"},
                        {"passive_skill_digestion", "201,0,-1,202,0,0,-1,0"}});
}

void storeData() {
  data::DataManager::setData("hero_data", Value::object({{"data", Value::object({{"hero", Value::array({hero()})}})}}));
  data::DataManager::setData("role_data", Value::object({{"level", 10}, {"vip_lv", 1}, {"gest_savvy_times", 1},
                                                         {"cost_tips", "0|0|0|0"}, {"yb", 500}}));
  data::DataManager::setConfigData(data::DataManager::T_PASSIVE_SKILL, skills());
}

// Tests the predicate before each pass, so a condition that already holds costs nothing. It gives
// up silently after 10000 passes, which is why wheelOnce() checks the host and view again
// afterwards.
template <class Pred>
void pumpUntil(Pred done) {
  for (int i = 0; i < 10000 && !done(); ++i) platform::Loop::instance().pass();
}

// Ten-millisecond frames of virtual time until the predicate holds.
template <class Pred>
void framesUntil(Pred done) {
  // At most 2000 frames of 10 ms, 20 seconds of virtual time. The clock moves before the pass so
  // that the pass works with the new time.
  for (int i = 0; i < 2000 && !done(); ++i) {
    platform::Clock::instance().advance(10);
    platform::Loop::instance().pass();
  }
}

// Null when the manager hands back nothing or a module of another type, so callers test it before
// use.
std::shared_ptr<modules::mental::Mental> wheelHost() {
  return std::dynamic_pointer_cast<modules::mental::Mental>(
      core::ModuleManager::getModule(core::ModuleName::MENTAL, false));
}

void wheelOnce() {
  core::ModuleManager::enterModule(core::ModuleName::MENTAL, Value::object({{"choseHero", hero()}}));
  pumpUntil([] {
    auto h = wheelHost();
    return h && h->view() && h->isShow();
  });
  auto h = wheelHost();
  // An opening that never got its view leaves spins unchanged, and the comparison with kRounds at
  // the end reports it.
  if (!h || !h->view()) return;
  auto area = h->view()->_mentalArea;
  area->showMove(3);
  // Read before any frame runs: if the spin had never begun, the wait below would end at once and
  // look like a finished one.
  const bool started = area->spinning();
  framesUntil([&] { return !area->spinning(); });
  if (started && area->getChoseId() == 3 && h->view()->_mentalArea->_studyMv->numFrames() == 9) ++spins;
  // Both local pointers are dropped before the last pass; holding either would keep the wheel or
  // its host alive beyond this opening.
  area.reset();
  h->destroy();
  h.reset();
  platform::Loop::instance().pass();  // released modules go on the next pass
}

void baselineOnce() {
  auto& layer = *core::Layer3DManager::getInstance().sceneLayer;
  // This is the module's own manager, so the baseline loads through the same cache as the wheel
  // and has to leave it purged for the next round.
  auto& am = modules::mental::Mental::assetManager();
  for (const auto& e : core::Global::MODULE_RES_LIST["Mental"]) am.enqueue(e.path);
  bool loaded = false;
  // The callback writes to a local by reference, and progress of 1 marks the end of the queue; the
  // textures are looked up only after that.
  am.loadQueue([&](double r) { loaded = r >= 1; });
  pumpUntil([&] { return loaded; });
  auto page = std::make_shared<platform::Sprite>();
  std::vector<platform::TexturePtr> frames;
  for (int i = 0; i <= 8; ++i) frames.push_back(am.getTexture("mentalStudy" + std::to_string(i)));
  auto clip = std::make_shared<platform::MovieClip>(frames, 9);
  page->addChild(clip);
  platform::Juggler::main().add(clip);
  const Value h = hero();
  for (int i = 0; i < 8; ++i) {
    // Index 0 gets skill 201 and index 3 gets 202. Of the rest, 2 and 5 get type -1 and 1, 4, 6
    // and 7 get type 0: two and four, as many as hero()'s string has of each.
    const Value rec = i == 0 ? skills().at(0) : i == 3 ? skills().at(1) : Value::object({{"type", i % 3 == 2 ? -1 : 0}});
    page->addChild(std::make_shared<modules::common::SkillBox>(h, rec, 0, 0, 1));
  }
  auto info = std::make_shared<modules::mental::MentalInfo>();
  page->addChild(info);
  layer.addChild(page);
  // The clip leaves the juggler before its page is disposed, and the textures are purged last
  // because the clip's frames come from them.
  platform::Juggler::main().remove(clip.get());
  page->removeFromParent(true);
  am.purge();
  platform::Loop::instance().pass();
}

void BM_MentalWheel100(benchmark::State& state) {
  if (!fs::exists(benchsupport::packDir() / "Data/ResPath.xml")) {
    state.SkipWithError("no resource pack (build the respack target)");
    return;
  }
  platform::fs::AppDir::setRoot(benchsupport::packDir());
  // With virtual time a spin costs only the passes it needs, not its real duration; the
  // measurements below use steady_clock and are unaffected.
  platform::Clock::instance().useVirtual();
  auto stage = std::make_shared<platform::Stage>();
  stage->addChild(std::make_shared<core::Main3D>());
  core::ModuleManager::reset();
  // baselineOnce() walks this same entry to fill its queue, so a path changed here changes the
  // baseline's load too.
  core::Global::MODULE_RES_LIST["Mental"] = {{"Mental_1", "dat", "./atf_a/mental/mental.xml"},
                                              {"Mental_2", "png", "./atf_a/mental/mental.png"}};
  modules::hero::registerHeroModules();
  storeData();
  double wheelMs = 0, baseMs = 0, growth = 0;
  for (auto _ : state) {
    double after10 = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kRounds; ++i) {
      wheelOnce();
      // Index 9 is the tenth opening, so what the first ten allocate and keep is not counted as
      // growth.
      if (i == 9) after10 = residentMb();
    }
    const auto t1 = std::chrono::steady_clock::now();
    // Sampled before the baseline rounds, so that their allocations don't count against the wheel.
    growth = residentMb() - after10;
    for (int i = 0; i < kRounds; ++i) baselineOnce();
    const auto t2 = std::chrono::steady_clock::now();
    wheelMs = std::chrono::duration<double, std::milli>(t1 - t0).count() / kRounds;
    baseMs = std::chrono::duration<double, std::milli>(t2 - t1).count() / kRounds;
  }
  const double ratio = baseMs > 0 ? wheelMs / baseMs : 0;
  state.counters["wheel_ms"] = wheelMs;
  state.counters["baseline_ms"] = baseMs;
  state.counters["wheel_to_baseline"] = ratio;
  state.counters["rss_growth_MB"] = growth;
  std::printf("wheel %.3f ms, baseline %.3f ms, ratio %.2f, growth %.2f MB, %d spins\n", wheelMs, baseMs, ratio,
              growth, spins);
  // The spin count is checked first, since times and memory mean little if some openings failed.
  // Growth of exactly 1 MB fails, while a ratio of exactly 1.3 passes.
  if (spins != kRounds) state.SkipWithError("a wheel did not open or did not spin to its slot");
  else if (growth >= 1.0) state.SkipWithError("resident memory grew by 1 MB or more after the first 10 openings");
  else if (ratio > 1.3) state.SkipWithError("an opening costs more than 1.3 times the baseline");
  // The registry, resource table and clock are process-wide, so they are put back for whatever
  // runs next.
  core::ModuleManager::reset();
  core::Global::MODULE_RES_LIST.clear();
  platform::Clock::instance().useReal();
}
// One iteration already holds all the rounds. spins is not cleared between iterations, so a second
// would bring it to 200 and fail the comparison with kRounds.
BENCHMARK(BM_MentalWheel100)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
