// 200 role pushes to the divine-weapon screen with ten weapons (ten rounds of 20, each followed by
// 20 baseline builds so that a busy machine weighs on both alike), against a baseline in the same run:
// the same ten pages' display objects (images, item boxes, flame clips and pulses on the same
// juggler) built, put on the scene layer and disposed directly. Target: rebuild / baseline <= 1.3,
// and resident memory growing by less than 2 MB over the first 20 pushes (every pulse, flame and
// glow of a replaced page released; nothing is drawn, as in module_switch_memory).
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <memory>
#include <vector>

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/Layer3DManager.h"
#include "core/Main3D.h"
#include "core/MessageManager.h"
#include "data/DataManager.h"
#include "events/DataEvent.h"
#include "modules/common/ButtomItem.h"
#include "modules/common/KitSupport.h"
#include "modules/common/NodeParts.h"
#include "modules/common/Twinkle.h"
#include "modules/common/WidgetTextures.h"
#include "modules/fight/view/victory/ItemBoxBgEffect.h"
#include "modules/weapon/Weapon.h"
#include "platform/anim/Juggler.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Loop.h"
#include "platform/texture/Texture.h"

using platform::Value;
using modules::weapon::WeaponUI;

namespace {

// The counts in baselineOnce and the "shenqi" list in storeData hold one number per weapon, so all
// three change together.
constexpr int kWeapons = 10;

// The second field of statm is the resident page count: 2560 pages of 4096 bytes give 10 MB. If
// the file can't be read, the result is 0.
double residentMb() {
  std::ifstream in("/proc/self/statm");
  long pages = 0, resident = 0;
  in >> pages >> resident;
  return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

platform::TexturePtr texture(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  // The colour is given in the surface's own pixel layout; on a little-endian machine the top byte
  // FF is the alpha, which makes an opaque grey.
  SDL_FillRect(s, nullptr, 0xFF808080u);
  return platform::Texture::fromSurface(s);
}

// Fills the texture stores and tables that both the screen and the baseline read, so it has to run
// before either is built.
void storeData() {
  auto& own = modules::weapon::Weapon::assetManager();
  for (const char* n : {"bg_round", "jf1", "pos1", "light", "line", "flash", "flash1", "1", "2", "3", "4", "5", "6",
                        "left_pos0", "left_pos1", "right_pos0", "right_pos1"})
    own.addTexture(n, texture(40, 40));
  auto& shared = core::Global::assetManager();
  for (const char* n : {"bg_public", "gold", "globalBtn1", "windowCloseBtn", "titleBg", "smBorder2", "item1001",
                        "propsect_1", "propsect_2", "propsect_3"})
    shared.addTexture(n, texture(40, 40));
  // Ten weapons of seven positions give 70 rows with ids 1 to 70. Positions 4 and 7 carry item
  // 1001 and the others 0, which is the same split as itemNode in baselinePage.
  Value rows = Value::array();
  int id = 1;
  for (int w = 1; w <= kWeapons; ++w)
    for (int p = 1; p <= 7; ++p)
      rows.push(Value::object({{"id", id++}, {"shenqi_id", w}, {"shenqi_name", "神兵"}, {"pos", p},
                               {"shenqi_ico", p == 4 || p == 7 ? 1001 : 0}, {"yb_cost", 10 * p}, {"detail", "攻击+10"}}));
  data::DataManager::setConfigData(data::DataManager::T_WEAPON, rows);
  data::DataManager::setConfigData(
      data::DataManager::T_BASE_ITEM,
      Value::array({Value::object({{"id", 1001}, {"type", 2}, {"rank", 2}, {"item_ico", 1001}, {"item_name", "剑"}})}));
  // The ten "shenqi" numbers equal the counts in baselineOnce; if they drift apart, the two sides
  // no longer build the same pages.
  data::DataManager::setData("role_data", Value::object({{"shenqi", "0,1,2,3,4,5,6,7,5,3"}, {"cost_tips", "0|0|0|1"}}));
}

// One weapon page's objects as the screen lays them out, on the same juggler.
struct Built {
  std::shared_ptr<platform::Sprite> root;
  // Pulses and boxes are listed here so that baselineOnce can stop and clear them without
  // searching the display tree.
  std::vector<modules::common::TwinklePtr> pulses;
  std::vector<std::shared_ptr<modules::fight::ItemBoxBgEffect>> boxes;
};

platform::ImagePtr image(const char* name, double x, double y) {
  auto img = std::make_shared<platform::Image>(modules::common::textureFrom(&modules::weapon::Weapon::assetManager(), name));
  // A pivot at half the size puts the middle of the picture, not its corner, at (x, y).
  img->setPivotX(img->quadWidth() / 2);
  img->setPivotY(img->quadHeight() / 2);
  img->setPosition(x, y);
  return img;
}

// Builds one page with the first n of seven positions lit and position n + 1 pulsing. For n = 3,
// positions 1 to 3 are lit, 4 pulses with its box cleared, 5 and 6 show only "pos1", and 7 has a
// cleared box. For n = 7 nothing pulses. b.root must already exist, because the pulses take its
// life token and the page is added to it.
void baselinePage(Built& b, int index, int n) {
  auto page = std::make_shared<platform::Sprite>();
  // Pages stand side by side, 640 apart, so the tenth starts at 5760.
  page->setX(640.0 * index);
  auto bg = modules::common::sharedImage("bg_public");
  bg->setScale(2);
  page->addChild(bg);
  page->addChild(image("bg_round", 320, 480));
  page->addChild(modules::common::kit::text(400, 0, "神兵", 30, 215, platform::text::HAlign::Left, 40, 0xFFFFFF));
  page->addChild(image("jf1", 410, 700));
  page->addChild(modules::common::kit::text(220, 0, "攻击+10", 410, 735, platform::text::HAlign::Left, 20, 0xFFFFFF));
  page->addChild(modules::common::sharedImage("gold"));
  page->addChild(modules::common::kit::text(80, 0, "10", 185, 757, platform::text::HAlign::Left, 20, 0xFFFFFF));
  page->addChild(std::make_shared<modules::common::ButtomItem>(modules::common::sharedTexture("globalBtn1"), true, 320, 770, "解封"));
  // Two layers keep the glows and lines of every position beneath all the position pictures,
  // whatever order the loop adds them in.
  auto lower = std::make_shared<platform::Sprite>(), upper = std::make_shared<platform::Sprite>();
  page->addChild(lower);
  page->addChild(upper);
  const Value item = data::DataManager::getConfigDataById(data::DataManager::T_BASE_ITEM, Value(1001));
  for (int k = 0; k < 7; ++k) {
    const auto c = WeaponUI::CENTRES[k];
    const int p = k + 1;
    upper->addChild(image("pos1", c.x, c.y));
    const bool itemNode = p == 4 || p == 7;
    if (p <= n) {
      upper->addChild(image("light", c.x, c.y));
      // A line joins a lit position to the one before it, so n lit positions have n - 1 lines. Its
      // length is the distance between the centres and it sits at their midpoint: centres (0, 0)
      // and (30, 40) give length 50 at (15, 20).
      if (p > 1) {
        const auto q = WeaponUI::CENTRES[k - 1];
        lower->addChild(modules::common::nodeLine(modules::common::textureFrom(&modules::weapon::Weapon::assetManager(), "line"),
                                                  std::hypot(c.x - q.x, c.y - q.y), modules::common::lineTurn(q.x, q.y, c.x, c.y),
                                                  (c.x + q.x) / 2, (c.y + q.y) / 2));
      }
    } else if (p == n + 1) {
      auto glow = image(itemNode ? "flash1" : "flash", c.x, c.y);
      lower->addChild(glow);
      b.pulses.push_back(modules::common::Twinkle::start(glow, 2, {{0.25, 2}, {0.5, 2}}, {{0.5, 2.5}, {0.5, 2}}, b.root->lifeToken()));
    }
    if (itemNode) {
      // An item position gets its box whether lit or not; an unlit one has its effect cleared
      // straight away.
      auto box = std::make_shared<modules::fight::ItemBoxBgEffect>(item, false, false, true);
      if (p <= n) {
        lower->addChild(image("flash1", c.x, c.y));
      } else {
        box->clear();
      }
      upper->addChild(box);
      b.boxes.push_back(box);
    } else if (p <= n) {
      lower->addChild(image("flash", c.x, c.y));
      auto& own = modules::weapon::Weapon::assetManager();
      // Only lit positions without an item get a flame, and the page does without it if make
      // returns nothing.
      if (auto flame = modules::common::FlameClip::make({own.getTexture("1"), own.getTexture("2"), own.getTexture("3"),
                                                         own.getTexture("4"), own.getTexture("5"), own.getTexture("6")}, 8))
        upper->addChild(flame);
    }
  }
  b.root->addChild(page);
}

// One full baseline cycle: build ten pages, attach them, then take everything down. Pulses and
// boxes are stopped while their display objects still exist, and only then is the root removed.
void baselineOnce() {
  const int counts[kWeapons] = {0, 1, 2, 3, 4, 5, 6, 7, 5, 3};
  Built b;
  b.root = std::make_shared<platform::Sprite>();
  for (int i = 0; i < kWeapons; ++i) baselinePage(b, i, counts[i]);
  core::Layer3DManager::getInstance().sceneLayer->addChild(b.root);
  for (auto& t : b.pulses) t->stop();
  for (auto& box : b.boxes) box->clear();
  b.root->removeFromParent(true);
  // Each push in the timed loop is also followed by one pass, so that cost weighs on both sides.
  platform::Loop::instance().pass();
}

// Takes a copy because it sorts. Ten values average sorted entries 4 and 5; with five values both
// indices are 2, which gives the middle one. An empty list gives 0.
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : (v[(v.size() - 1) / 2] + v[v.size() / 2]) / 2;
}

void BM_WeaponRebuild200(benchmark::State& state) {
  platform::Clock::instance().useReal();
  auto stage = std::make_shared<platform::Stage>();
  stage->addChild(std::make_shared<core::Main3D>());
  storeData();
  double rebuildMs = 0, baseMs = 0, growth = 0;
  std::size_t clockAfter = 0, clockBefore = 0;
  for (auto _ : state) {
    auto screen = std::make_shared<WeaponUI>();
    core::Layer3DManager::getInstance().sceneLayer->addChild(screen);
    // These passes let any work the new screen puts off finish before the starting clock size and
    // memory are read.
    for (int i = 0; i < 5; ++i) platform::Loop::instance().pass();
    // The screen's own running animations are part of this count, so the check below compares for
    // equality and not with zero.
    clockBefore = platform::Juggler::main().size();
    const double before = residentMb();
    // Rounds of 20 pushes and 20 baselines in turn, so that a busy machine weighs on both alike;
    // the medians of the rounds are compared.
    std::vector<double> rebuilds, bases;
    for (int round = 0; round < 10; ++round) {
      const auto t0 = std::chrono::steady_clock::now();
      for (int i = 0; i < 20; ++i) {
        core::MessageManager::dispatch(events::DataEvent::ROLE_DATA_CHANGE);
        // The pass is inside the timing, so rebuild work put off until the next pass is counted
        // too.
        platform::Loop::instance().pass();
      }
      const auto t1 = std::chrono::steady_clock::now();
      // Read before the first baselines run, so their allocations are not taken for growth caused
      // by the pushes.
      if (round == 0) growth = residentMb() - before;
      for (int i = 0; i < 20; ++i) baselineOnce();
      const auto t2 = std::chrono::steady_clock::now();
      rebuilds.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count() / 20);
      bases.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count() / 20);
    }
    // Must be read before destroy, which would take the screen's own animations out of the count.
    // It also comes after the baselines, so anything they leave on the juggler shows up here as
    // well.
    clockAfter = platform::Juggler::main().size();
    screen->destroy();
    rebuildMs = median(rebuilds);
    baseMs = median(bases);
  }
  // A ratio of 0 stands for a baseline that measured no time.
  const double ratio = baseMs > 0 ? rebuildMs / baseMs : 0;
  state.counters["rebuild_ms"] = rebuildMs;
  state.counters["baseline_ms"] = baseMs;
  state.counters["rebuild_to_baseline"] = ratio;
  state.counters["rss_growth_MB"] = growth;
  std::printf("rebuild %.3f ms, baseline %.3f ms, ratio %.2f, growth over 20 pushes %.2f MB, clock %zu -> %zu\n",
              rebuildMs, baseMs, ratio, growth, clockBefore, clockAfter);
  // The first failed check is the one reported. The limits differ at the edge: growth of exactly
  // 2.0 fails, a ratio of exactly 1.3 passes.
  if (clockAfter != clockBefore) state.SkipWithError("a rebuild left pulses, flames or glows on the frame clock");
  else if (growth >= 2.0) state.SkipWithError("resident memory grew by 2 MB or more over the first 20 pushes");
  else if (ratio > 1.3) state.SkipWithError("a rebuild costs more than 1.3 times the baseline");
}
// One iteration already holds all 200 pushes; a further one would overwrite the results, not add
// to them.
BENCHMARK(BM_WeaponRebuild200)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
