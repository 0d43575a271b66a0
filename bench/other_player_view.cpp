// 50 openings and closings of another player's view (six body pictures each: three fighting
// heroes and three on the bench), against a baseline in the same run: the same six pictures
// loaded through loadTempRes, registered in and removed from the shared manager, and the same kit
// widgets (head row, three body cards, attribute box, eight slots, two skill boxes) built on the
// scene layer and disposed directly, without the host, the view or the bus. The two sides
// alternate, one opening of each per round, after one untimed opening of each (the first of
// either pays for what stays: the module's registration, the first glyphs), so that both see the
// same machine load. Target: view / baseline <= 1.3, and resident memory growing by less than
// 2 MB between the 10th and the 50th round (nothing is drawn, as in module_switch_memory).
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
#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/Layer3DManager.h"
#include "core/Main3D.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/ResourceManager.h"
#include "data/DataManager.h"
#include "modules/common/BodyArea.h"
#include "modules/common/EquipBox.h"
#include "modules/common/FormationOrder.h"
#include "modules/common/HeroProBox.h"
#include "modules/common/SkillBox.h"
#include "modules/common/TeamArea.h"
#include "modules/hero/Hero.h"
#include "modules/other/Other.h"
#include "platform/display/Stage.h"
#include "platform/fs/AppDir.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Loop.h"
#include "platform/texture/Texture.h"

namespace fs = std::filesystem;
using platform::Value;

namespace {

constexpr int kRounds = 50;
const char* kIcos[] = {"101", "102", "103", "104", "105", "106"};
int built = 0;  // openings whose page was built with all six pictures registered

double residentMb() {
  std::ifstream in("/proc/self/statm");
  long pages = 0, resident = 0;
  in >> pages >> resident;
  return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

Value heroes() {
  const int slots[] = {22, 11, 32, 0, 0, 0};
  Value list = Value::array();
  for (int i = 0; i < 6; ++i)
    list.push(Value::object({{"id", std::to_string(8100 + i)}, {"hero_id", kIcos[i]}, {"hero_ico", kIcos[i]},
                             {"hero_name", "侠客"}, {"hero_lv", "20"}, {"rank", "3"}, {"position", "2"},
                             {"f_position", std::to_string(slots[i])}, {"is_main", i == 0 ? "1" : "0"},
                             {"action_skill", "11"}, {"passive_skill", "0"}, {"curr_exp", "1"}, {"next_exp", "2"}}));
  return list;
}

template <class Pred>
void pumpUntil(Pred done) {
  for (int i = 0; i < 20000 && !done(); ++i) platform::Loop::instance().pass();
}

std::shared_ptr<modules::other::Other> viewHost() {
  return std::dynamic_pointer_cast<modules::other::Other>(core::ModuleManager::getModule(core::ModuleName::OTHER, false));
}

void viewOnce() {
  core::ModuleManager::enterModule(core::ModuleName::OTHER, Value::object({{"id", 777}}));
  pumpUntil([] {
    auto h = viewHost();
    return h && h->view() && h->isShow();
  });
  auto h = viewHost();
  if (!h || !h->view()) return;
  core::MessageManager::dispatch("03031", Value::object({{"data", Value::object({{"heroData", heroes()},
                                                                                 {"bagData", Value::array()},
                                                                                 {"rollData", Value::array()}})}}));
  pumpUntil([&] { return h->view()->built(); });
  if (h->view()->built() && h->view()->pictureNames().size() == 6) ++built;
  h->destroy();
  h.reset();
  platform::Loop::instance().pass();  // released modules go on the next pass
}

void baselineOnce() {
  auto& shared = core::Global::assetManager();
  std::vector<std::string> names;
  int arrived = 0;
  for (const char* ico : kIcos) {
    const std::string name = std::string("b") + ico;
    core::ResourceManager::loadTempRes(
        "./Resource/common/heroBody/b" + std::string(ico) + ".jpg",
        core::TempResCallback::anonymous([&, name](const core::ResContent& c, const Value&) {
          if (c.picture) {
            shared.addTexture(name, platform::Texture::fromSurface(SDL_DuplicateSurface(c.picture.get())));
            names.push_back(name);
          }
          ++arrived;
        }),
        Value::null(), false, core::TempResFailure::anonymous([&](const Value&) { ++arrived; }));
  }
  pumpUntil([&] { return arrived == 6; });
  auto page = std::make_shared<platform::Sprite>();
  const auto shown = modules::common::formationOrder(heroes());
  auto row = std::make_shared<modules::common::TeamArea>();
  for (std::size_t i = 0; i < 5; ++i)
    row->addHeadBox(std::make_shared<modules::common::TeamHeadBox>(i < shown.size() ? shown[i] : Value::null(),
                                                                   i < shown.size() ? 2 : 0));
  page->addChild(row);
  std::vector<std::shared_ptr<modules::common::BodyArea>> cards;
  for (const auto& h : shown) {
    cards.push_back(std::make_shared<modules::common::BodyArea>(h, std::string(), false, 1));
    page->addChild(cards.back());
  }
  auto pro = std::make_shared<modules::common::HeroProBox>(3, true);
  pro->setVal(shown[0]);
  page->addChild(pro);
  for (int k = 1; k <= 8; ++k) {
    if (k <= 4) page->addChild(std::make_shared<modules::common::EquipBox>(Value::null(), k, true, true, false));
    else page->addChild(std::make_shared<modules::common::GestBox>(Value::null(), k, true, 1, false));
  }
  page->addChild(std::make_shared<modules::common::SkillBox>(shown[0], Value::null(), 0, 0, 0, true));
  page->addChild(std::make_shared<modules::common::SkillBox>(shown[0], Value::object({{"type", -2}}), 0, 0, 1, true));
  core::Layer3DManager::getInstance().sceneLayer->addChild(page);
  for (auto& c : cards) c->destroy();
  pro->distory();
  page->removeFromParent(true);
  for (const auto& n : names) shared.removeTexture(n, false);
  platform::Loop::instance().pass();
}

void BM_OtherPlayerView50(benchmark::State& state) {
  if (!fs::exists(benchsupport::packDir() / "Data/ResPath.xml")) {
    state.SkipWithError("no resource pack (build the respack target)");
    return;
  }
  platform::fs::AppDir::setRoot(benchsupport::packDir());
  platform::Clock::instance().useVirtual();
  auto stage = std::make_shared<platform::Stage>();
  stage->addChild(std::make_shared<core::Main3D>());
  core::ModuleManager::reset();
  core::Global::MODULE_RES_LIST["Other"] = {};
  modules::hero::registerHeroModules();
  data::DataManager::setData("role_data", Value::object({{"ui_scene", "1,2,5"}}));
  double viewMs = 0, baseMs = 0, growth = 0;
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    viewOnce();
    baselineOnce();
    built = 0;
    double after10 = 0;
    Clock::duration view{}, base{};
    for (int i = 0; i < kRounds; ++i) {
      const auto t0 = Clock::now();
      viewOnce();
      const auto t1 = Clock::now();
      baselineOnce();
      const auto t2 = Clock::now();
      view += t1 - t0;
      base += t2 - t1;
      if (i == 9) after10 = residentMb();
    }
    growth = residentMb() - after10;
    viewMs = std::chrono::duration<double, std::milli>(view).count() / kRounds;
    baseMs = std::chrono::duration<double, std::milli>(base).count() / kRounds;
  }
  const double ratio = baseMs > 0 ? viewMs / baseMs : 0;
  state.counters["view_ms"] = viewMs;
  state.counters["baseline_ms"] = baseMs;
  state.counters["view_to_baseline"] = ratio;
  state.counters["rss_growth_MB"] = growth;
  std::printf("view %.3f ms, baseline %.3f ms, ratio %.2f, growth %.2f MB, %d built\n", viewMs, baseMs, ratio, growth,
              built);
  if (built != kRounds) state.SkipWithError("a view was not built with its six pictures");
  else if (growth >= 2.0) state.SkipWithError("resident memory grew by 2 MB or more after the first 10 openings");
  else if (ratio > 1.3) state.SkipWithError("an opening costs more than 1.3 times the baseline");
  core::ModuleManager::reset();
  core::Global::MODULE_RES_LIST.clear();
  platform::Clock::instance().useReal();
}
BENCHMARK(BM_OtherPlayerView50)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
