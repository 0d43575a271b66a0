// 100 openings of the camp information page and of the practice page, each until its first
// drawing, against loading the same portrait and grandmaster files through the temporary loader,
// adding them to the shared store and removing them again, without the pages. Fails when an
// opening costs more than 1.3 times the loads alone, when the shared store holds another number
// of textures after the last opening than before the first, or when resident memory between the
// 10th and the 100th opening grows by more than the loads' growth plus 1 MB. Nothing is drawn
// (see module_switch_memory.cpp for why).
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "BenchSupport.h"
#include "core/Config.h"
#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/Layer3DManager.h"
#include "core/Main3D.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/ResourceManager.h"
#include "data/DataManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/sideInfo/SideInfo.h"
#include "modules/sideLearn/SideLearn.h"
#include "platform/display/Stage.h"
#include "platform/fs/AppDir.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Loop.h"
#include "platform/texture/Texture.h"
#include "platform/value/Json.h"

namespace fs = std::filesystem;
using platform::Value;

namespace {

// Resident size is the second field of statm, in pages, converted here to MB. An unreadable file
// yields 0.
double residentMb() {
  std::ifstream in("/proc/self/statm");
  long pages = 0, resident = 0;
  in >> pages >> resident;
  return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Passes until the condition holds (file loads finish on later passes); false after 5 s.
bool passUntil(const std::function<bool()>& done) {
  // The condition is tested before the deadline and before any pass, so one that already holds
  // returns true without running the loop.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    platform::Loop::instance().pass();
    std::this_thread::yield();
  }
  return true;
}

// The reply given to the camp page. Camp 2 and its chief 501 are the faction and id that the
// benchmark stores in "role_data", so the player is the chief of the first camp listed.
const char* kCamps =
    R"({"data":{"list":[{"faction_id":2,"faction_ico":"2","chief_id":"501","chief_name":"甲","gonggao":"公告",)"
    R"("curr_exp":"1","next_exp":"2"},{"faction_id":1,"faction_ico":"1","chief_id":"7","chief_name":"丁"}]}})";
// The three map pictures are the ones that the practice rows below name by hero_ico. The wait in
// the loads run expects exactly five arrivals, so a change to this list has to be made there too.
const char* kFiles[] = {"./Images/avatar/1.png", "./Images/avatar/2.png", "./Images/mapImg/101.jpg",
                        "./Images/mapImg/102.jpg", "./Images/mapImg/103.jpg"};

// The result of one run: the average time over 100 openings, and the memory gained between the
// 10th and the last.
struct Road {
  double msPerOpening = 0, growthMb = 0;
};

// Calls the given step up to 100 times and stops at the first failure. Both runs share the flag,
// so a failed load keeps the page run from starting. After an early stop the figures mean nothing,
// which is why the flag is checked before any limit at the end.
template <class F>
Road run(F once, bool& ok) {
  Road r;
  double at10 = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 100 && ok; ++i) {
    ok = once();
    // This pass is timed on both sides, so it does not favour either.
    platform::Loop::instance().pass();
    // Index 9 is the 10th opening. What the first ten allocate, one-time caches included, stays
    // out of the growth, which covers the 90 after them.
    if (i == 9) at10 = residentMb();
  }
  r.msPerOpening = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / 100;
  r.growthMb = residentMb() - at10;
  return r;
}

// Gives null when the module is absent or of another type. The waits below call this on every try
// and count null as not ready yet.
template <class T>
std::shared_ptr<T> module(const char* name) {
  return std::dynamic_pointer_cast<T>(core::ModuleManager::getModule(name, false));
}

void BM_SectPageOpenings100(benchmark::State& state) {
  if (!fs::exists(benchsupport::packDir() / "Images/mapImg/101.jpg")) {
    state.SkipWithError("no resource pack with the sect pictures (build the respack target)");
    return;
  }
  platform::fs::AppDir::setRoot(benchsupport::packDir());
  platform::Clock::instance().useReal();
  auto stage = std::make_shared<platform::Stage>();
  stage->addChild(std::make_shared<core::Main3D>());
  // Modules are reset here and again at the end, so none carry over into this benchmark or out of
  // it.
  core::ModuleManager::reset();
  data::DataManager::setData("role_data", Value::object({{"id", "501"}, {"faction", 2}, {"practice_times", "0"}}));
  Value rows = Value::array();
  // Levels 1 to 3 get hero_ico 101 to 103. These three rows are the reason the practice page is
  // expected to show three pictures and three cards.
  for (int lv = 1; lv <= 3; ++lv)
    rows.push(Value::object({{"faction_id", "2"}, {"level", std::to_string(lv)}, {"hero_ico", std::to_string(100 + lv)},
                             {"cost_money", "10"}, {"cost_yb", "5"}, {"award", "0"}}));
  data::DataManager::setConfigData("faction_practice", rows);
  modules::sideInfo::SideInfo::registerFactory();
  modules::sideLearn::SideLearn::registerFactory();
  auto& store = core::Global::assetManager();
  // Counted before the first load. Both runs must bring the store back to this number.
  const std::size_t texturesBefore = store.getTextureNames().size();
  bool ok = true;
  Road pages, loads;
  for (auto _ : state) {
    loads = run(
        [&] {
          int arrived = 0;
          std::vector<std::string> names;
          for (const char* f : kFiles) {
            core::ResourceManager::loadTempRes(
                f, core::TempResCallback::anonymous([&](const core::ResContent& c, const Value& args) {
                  // The texture is made from a copy of the surface, since the original belongs to
                  // the loader's content object.
                  if (c.picture) store.addTexture(args["name"].toText(), platform::Texture::fromSurface(SDL_DuplicateSurface(c.picture.get())));
                  // Counted even when no picture came, so a file that fails to load does not hold
                  // up the wait.
                  ++arrived;
                }),
                Value::object({{"name", std::string("bench") + f}}));
            names.push_back(std::string("bench") + f);
          }
          const bool done = passUntil([&] { return arrived == 5; });
          // Removed whether or not all five arrived. The names must be built exactly as in the
          // load request, "bench" plus the path, or the textures would stay in the store.
          for (const auto& n : names) store.removeTexture(n);
          return done;
        },
        ok);
    pages = run(
        [&] {
          // One opening covers both pages in turn, so the time per opening is the sum of the two.
          // The module is entered before its data is dispatched, so that it is there to receive
          // the message.
          core::ModuleManager::enterModule(core::ModuleName::SIDE_INFO);
          core::MessageManager::dispatch(events::ModuleMsgEvent::SIDE_DATA, platform::json::parse(kCamps).value);
          bool drawn = passUntil([&] {
            auto m = module<modules::sideInfo::SideInfo>(core::ModuleName::SIDE_INFO);
            return m && m->view() && m->view()->shown().isObject();
          });
          // Destroyed even if the drawing never came, so the next round opens a new page instead
          // of returning to this one.
          if (auto m = core::ModuleManager::getModule(core::ModuleName::SIDE_INFO, false)) m->destroy();
          core::ModuleManager::enterModule(core::ModuleName::SIDE_LEARN);
          // If the camp page failed, the short circuit skips this wait and saves up to another 5
          // s.
          drawn = drawn && passUntil([&] {
            auto m = module<modules::sideLearn::SideLearn>(core::ModuleName::SIDE_LEARN);
            return m && m->view() && m->view()->pictures().size() == 3;
          });
          // No loop pass runs between this dispatch and the card check, so the three cards must
          // exist by the time dispatch returns.
          core::MessageManager::dispatch(events::ModuleMsgEvent::SIDE_LEARN_STATUS,
                                         platform::json::parse(R"({"data":{"state":2,"level":1}})").value);
          auto m = module<modules::sideLearn::SideLearn>(core::ModuleName::SIDE_LEARN);
          drawn = drawn && m && m->view() && m->view()->cards().size() == 3;
          if (m) m->destroy();
          return drawn;
        },
        ok);
  }
  const std::size_t texturesAfter = store.getTextureNames().size();
  const double ratio = loads.msPerOpening > 0 ? pages.msPerOpening / loads.msPerOpening : 0;
  state.counters["pages_ms_per_opening"] = pages.msPerOpening;
  state.counters["loads_ms_per_opening"] = loads.msPerOpening;
  state.counters["ratio"] = ratio;
  state.counters["pages_rss_growth_MB"] = pages.growthMb;
  state.counters["loads_rss_growth_MB"] = loads.growthMb;
  // Both counts are converted before subtracting, because an unsigned difference would wrap if
  // textures were lost: 10 after and 12 before gives -2.
  state.counters["store_textures_delta"] = static_cast<double>(texturesAfter) - static_cast<double>(texturesBefore);
  std::printf("pages %.3f ms, loads %.3f ms, ratio %.2f; growth pages %.2f MB, loads %.2f MB; store %zu -> %zu\n",
              pages.msPerOpening, loads.msPerOpening, ratio, pages.growthMb, loads.growthMb, texturesBefore,
              texturesAfter);
  // Only the first broken rule is reported. Any change in the texture count fails, a loss as much
  // as a leak.
  if (!ok) state.SkipWithError("an opening did not reach its first drawing");
  else if (ratio > 1.3) state.SkipWithError("an opening costs more than 1.3 times the loads alone");
  else if (texturesAfter != texturesBefore) state.SkipWithError("the pages left textures in the shared store");
  else if (pages.growthMb > loads.growthMb + 1.0) state.SkipWithError("the pages' memory grows by 1 MB more than the loads'");
  core::ModuleManager::reset();
}
BENCHMARK(BM_SectPageOpenings100)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
