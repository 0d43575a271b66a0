// The floor's event popups on the generated pack: 200 rounds, each opening every popup of the table
// below over a cell of its kind (a new popup each time, filled and put on the alert layer) and
// closing it (off the layer, disposed), nothing drawn. The same run's baseline puts, per popup, a
// plain copy of what the popup showed on the alert layer and disposes it: the same tree of
// containers, pictures, quads and text fields, with the same textures, sizes and words, and no
// behaviour. Targets: resident memory growth from round 20 to 200 at most the baseline's plus
// 0.5 MB (the atlases are loaded once and kept), and a round at most 2 times the baseline's.
//
// A baseline of the pictures alone (one image per texture shown) is also reported: a popup is
// mostly not pictures (its veil, frames, labels, buttons and their holders), and a round's cost is
// spread over making, adding and disposing every one of those objects, so that figure compares
// unlike work.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/Layer3DManager.h"
#include "core/Main3D.h"
#include "core/ModuleManager.h"
#include "data/DataManager.h"
#include "modules/fuben/Fuben.h"
#include "modules/fuben/view/grid/GridItem.h"
#include "modules/fuben/view/grid/event/Dice.h"
#include "modules/fuben/view/grid/event/GridQiecuo.h"
#include "modules/fuben/view/grid/event/Wine.h"
#include "modules/fuben/view/grid/event/WordEvent.h"
#include "platform/display/Image.h"
#include "platform/display/MovieClip.h"
#include "platform/display/NineSliceImage.h"
#include "platform/display/Stage.h"
#include "platform/fs/AppDir.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Loop.h"
#include "platform/text/Fonts.h"
#include "platform/text/TextField.h"

namespace fs = std::filesystem;
using modules::fuben::Fuben;
using platform::Value;

namespace {

constexpr int kRounds = 200;
constexpr int kMark = 20;

double residentMb() {
  std::ifstream in("/proc/self/statm");
  long pages = 0, resident = 0;
  in >> pages >> resident;
  return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}
template <class Pred>
void pumpUntil(Pred done) {
  for (int i = 0; i < 20000 && !done(); ++i) platform::Loop::instance().pass();
}

Value cellOf(int index, int dataType, Value payload) {
  return Value::object({{"index", index}, {"gridType", 0}, {"dataType", dataType}, {"status", 1}, {"isLight", 1},
                        {"data", payload}});
}

Value diceCell() {
  Value list = Value::object();
  for (int t = 1; t <= 4; ++t) list.set(std::to_string(t), Value::object({{"money", 100 * t}}));
  return cellOf(8, 8, Value::object({{"sum_times", 3}, {"times", 3}, {"list", list}}));
}

Value wineCell() {
  Value list = Value::object({{"1", Value::object({{"vit", 2}})},
                              {"10", Value::object({{"vit", 5}})},
                              {"20", Value::object({{"vit", 10}})}});
  return cellOf(14, 7, Value::object({{"sum_times", 2}, {"times", 2}, {"list", list}}));
}

std::shared_ptr<modules::fuben::GridItem> duelCell() {
  static auto cell = [] {
    auto c = std::make_shared<modules::fuben::GridItem>();
    Value record = cellOf(9, 4, Value::object());
    record.set("player", Value::object({{"user_id", 7001}, {"user_name", "过客"}, {"level", 30}, {"role", "1"},
                                        {"faction", "1"}}));
    c->setData(record);
    return c;
  }();
  return cell;
}

Value wordCell() {
  Value answers = Value::object({{"a1", Value::object({{"answerID", 1}, {"answerItem", "上山"}})},
                                 {"a2", Value::object({{"answerID", 2}, {"answerItem", "下山"}})},
                                 {"a3", Value::object({{"answerID", 3}, {"answerItem", "留下"}})}});
  return cellOf(11, 9, Value::object({{"qID", "1"}, {"answer", answers}}));
}

struct Popup {
  const char* name;
  // Made, filled over its cell and put on the alert layer.
  std::function<platform::DisplayObjectPtr()> open;
  // Its screen is built (an atlas may load first).
  std::function<bool(const platform::DisplayObjectPtr&)> ready;
};

const std::vector<Popup>& popups() {
  static const std::vector<Popup> table = {
      {"gridEventDice",
       [] {
         auto d = std::make_shared<modules::fuben::Dice>();
         d->setData(diceCell(), nullptr);
         core::Layer3DManager::getInstance().addToAlertLayer(d, true);
         return platform::DisplayObjectPtr(d);
       },
       [](const platform::DisplayObjectPtr& p) { return std::static_pointer_cast<modules::fuben::Dice>(p)->built(); }},
      {"gridEventWine",
       [] {
         auto w = std::make_shared<modules::fuben::Wine>();
         w->setData(wineCell(), nullptr);
         core::Layer3DManager::getInstance().addToAlertLayer(w, true);
         return platform::DisplayObjectPtr(w);
       },
       [](const platform::DisplayObjectPtr& p) { return std::static_pointer_cast<modules::fuben::Wine>(p)->built(); }},
      {"gridqiecuo",
       [] {
         auto q = std::make_shared<modules::fuben::GridQiecuo>();
         q->open(duelCell());
         core::Layer3DManager::getInstance().addToAlertLayer(q, true);
         return platform::DisplayObjectPtr(q);
       },
       [](const platform::DisplayObjectPtr& p) { return std::static_pointer_cast<modules::fuben::GridQiecuo>(p)->isOpen(); }},
      {"gridEventWord",
       [] {
         auto w = std::make_shared<modules::fuben::WordEvent>();
         w->setData(wordCell(), nullptr);
         core::Layer3DManager::getInstance().addToAlertLayer(w, true);
         return platform::DisplayObjectPtr(w);
       },
       [](const platform::DisplayObjectPtr& p) { return std::static_pointer_cast<modules::fuben::WordEvent>(p)->built(); }},
  };
  return table;
}

void close(const platform::DisplayObjectPtr& p) {
  core::Layer3DManager::getInstance().removeToAlertLayer(p);
  p->dispose();
}

// The textures a popup shows, one entry per picture.
void texturesOf(const platform::DisplayObject& o, std::vector<platform::TexturePtr>& out) {
  if (const auto* img = dynamic_cast<const platform::Image*>(&o)) {
    if (img->texture()) out.push_back(img->texture());
  } else if (const auto* nine = dynamic_cast<const platform::NineSliceImage*>(&o)) {
    if (nine->texture()) out.push_back(nine->texture());
  }
  if (const auto* c = dynamic_cast<const platform::DisplayObjectContainer*>(&o))
    for (int i = 0; i < c->numChildren(); ++i) texturesOf(*c->getChildAt(i), out);
}

// A plain copy of a shown tree: what the player sees, made of the runtime's own objects.
platform::DisplayObjectPtr mirrorOf(platform::DisplayObject& o, int& objects) {
  ++objects;
  platform::DisplayObjectPtr copy;
  if (auto* img = dynamic_cast<platform::Image*>(&o)) {
    copy = std::make_shared<platform::Image>(img->texture());
  } else if (auto* nine = dynamic_cast<platform::NineSliceImage*>(&o)) {
    copy = std::make_shared<platform::NineSliceImage>(nine->texture(), nine->grid());
  } else if (auto* quad = dynamic_cast<platform::Quad*>(&o)) {
    copy = std::make_shared<platform::Quad>(quad->quadWidth(), quad->quadHeight());
  } else if (auto* text = dynamic_cast<platform::TextField*>(&o)) {
    copy = std::make_shared<platform::TextField>(text->width(), text->height(), text->text(), text->format());
  } else if (auto* c = dynamic_cast<platform::DisplayObjectContainer*>(&o)) {
    auto sprite = std::make_shared<platform::Sprite>();
    for (int i = 0; i < c->numChildren(); ++i) sprite->addChild(mirrorOf(*c->getChildAt(i), objects));
    copy = sprite;
  } else {
    copy = std::make_shared<platform::Sprite>();
  }
  copy->setPosition(o.x(), o.y());
  copy->setVisible(o.visible());
  copy->setAlpha(o.alpha());
  return copy;
}

void BM_FubenPopups(benchmark::State& state) {
  if (!fs::exists(benchsupport::packDir() / "Resource/fuben/dice.xml")) {
    state.SkipWithError("no resource pack (build the respack target)");
    return;
  }
  platform::fs::AppDir::setRoot(benchsupport::packDir());
  platform::Clock::instance().useVirtual();
  platform::text::Fonts::instance().registerGameFace();
  auto stage = std::make_shared<platform::Stage>();
  stage->addChild(std::make_shared<core::Main3D>());
  core::ModuleManager::reset();
  data::DataManager::setData("role_data", Value::object({{"money", 5000}, {"level", 12}, {"curr_vit", 100},
                                                         {"max_vit", 100}, {"vit_buy_times", 0}}));
  std::vector<std::vector<platform::TexturePtr>> shown(popups().size());
  std::vector<platform::DisplayObjectPtr> looks(popups().size());
  std::vector<int> objects(popups().size());
  std::vector<double> each(popups().size());
  bool allBuilt = true;
  double popupMs = 0, baseMs = 0, picturesMs = 0, popupGrowth = 0, baseGrowth = 0;
  for (auto _ : state) {
    double mark = 0;
    auto t0 = std::chrono::steady_clock::now();
    for (int round = 1; round <= kRounds; ++round) {
      for (std::size_t i = 0; i < popups().size(); ++i) {
        const auto s0 = std::chrono::steady_clock::now();
        auto p = popups()[i].open();
        pumpUntil([&] { return popups()[i].ready(p); });
        if (!popups()[i].ready(p)) allBuilt = false;
        if (round == 1) {
          texturesOf(*p, shown[i]);
          looks[i] = mirrorOf(*p, objects[i]);
        }
        close(p);
        if (round > 1) each[i] += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - s0).count();
      }
      platform::Loop::instance().pass();
      // The first round loads the atlases: it is not timed.
      if (round == 1) t0 = std::chrono::steady_clock::now();
      if (round == kMark) mark = residentMb();
    }
    const auto t1 = std::chrono::steady_clock::now();
    popupGrowth = residentMb() - mark;
    for (int round = 1; round <= kRounds; ++round) {
      for (std::size_t i = 0; i < popups().size(); ++i) {
        int made = 0;
        auto copy = mirrorOf(*looks[i], made);
        copy->setName(popups()[i].name);
        core::Layer3DManager::getInstance().addToAlertLayer(copy, true);
        close(copy);
      }
      platform::Loop::instance().pass();
      if (round == kMark) mark = residentMb();
    }
    const auto t2 = std::chrono::steady_clock::now();
    baseGrowth = residentMb() - mark;
    for (int round = 1; round <= kRounds; ++round) {
      for (std::size_t i = 0; i < popups().size(); ++i) {
        auto holder = std::make_shared<platform::Sprite>();
        holder->setName(popups()[i].name);
        for (const auto& t : shown[i]) holder->addChild(std::make_shared<platform::Image>(t));
        core::Layer3DManager::getInstance().addToAlertLayer(holder, true);
        close(holder);
      }
      platform::Loop::instance().pass();
    }
    const auto t3 = std::chrono::steady_clock::now();
    popupMs = std::chrono::duration<double, std::milli>(t1 - t0).count() / (kRounds - 1);
    baseMs = std::chrono::duration<double, std::milli>(t2 - t1).count() / kRounds;
    picturesMs = std::chrono::duration<double, std::milli>(t3 - t2).count() / kRounds;
  }
  const double ratio = baseMs > 0 ? popupMs / baseMs : 0;
  state.counters["round_ms"] = popupMs;
  state.counters["baseline_ms"] = baseMs;
  state.counters["time_ratio"] = ratio;                                 // target <= 2
  state.counters["growth_over_baseline_mb"] = popupGrowth - baseGrowth;  // target <= 0.5
  state.counters["pictures_only_ms"] = picturesMs;
  for (std::size_t i = 0; i < popups().size(); ++i)
    std::printf("%s %.3f ms, %d objects shown, %zu of them pictures\n", popups()[i].name, each[i] / (kRounds - 1),
                objects[i], shown[i].size());
  std::printf("round %.3f ms, baseline %.3f ms, ratio %.2f, growth %.2f MB (baseline %.2f MB)\n", popupMs, baseMs,
              ratio, popupGrowth, baseGrowth);
  std::printf("pictures alone %.3f ms, ratio %.2f (not the same work)\n", picturesMs,
              picturesMs > 0 ? popupMs / picturesMs : 0);
  if (!allBuilt) state.SkipWithError("a popup's screen was not built");
  else if (popupGrowth - baseGrowth > 0.5) state.SkipWithError("memory grew more than the baseline's plus 0.5 MB");
  else if (ratio > 2) state.SkipWithError("a round costs more than 2 times the baseline's");
  core::ModuleManager::reset();
  platform::Clock::instance().useReal();
}
BENCHMARK(BM_FubenPopups)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
