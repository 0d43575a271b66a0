// A shop tab of 200 goods, all counting down, scrolled 7 points a frame with the screen's own
// one-second pass (labels set, counts written back into the goods), against a same-run baseline
// that puts the same 200 type-25 item rows, each with its label, in a bare LongList, scrolls it the
// same way and sets the same labels once a second from a plain loop. The virtual clock moves 1/60 s
// a frame, so both sides run the same number of one-second passes; a one-pixel read-back ends each
// frame so that the GPU work is counted. Labels of rows the list has detached cost no drawing on
// either side. The shop's fixed parts around the list are not drawn (see build()).
// Target: the shop's cost per frame at most 1.3 times the baseline's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/MessageManager.h"
#include "data/DataManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/common/HmsText.h"
#include "modules/common/ItemListBox.h"
#include "modules/common/KitSupport.h"
#include "modules/mall/Mall.h"
#include "modules/mall/ui/MallUI.h"
#include "platform/display/Stage.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/BootClock.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Loop.h"
#include "platform/text/Fonts.h"
#include "platform/text/TextField.h"
#include "platform/ui/LongList.h"

using namespace platform;
using modules::common::ItemListBox;
using modules::mall::MallUI;

namespace {

constexpr int kGoods = 200;
constexpr int kFrames = 600;  // ten one-second passes
constexpr double kStep = 7, kFrameMs = 1000.0 / 60.0;

TexturePtr solid(int w, int h, std::uint32_t rgb) {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
  for (std::size_t i = 0; i < px.size(); i += 4) {
    px[i] = (rgb >> 16) & 0xFF;
    px[i + 1] = (rgb >> 8) & 0xFF;
    px[i + 2] = rgb & 0xFF;
    px[i + 3] = 255;
  }
  return Texture::fromPixels(w, h, px.data());
}

void fillManagers() {
  auto& am = core::Global::assetManager();
  struct T {
    const char* name;
    int w, h;
    std::uint32_t rgb;
  };
  const T list[] = {{"choseBoxBg", 306, 121, 0x806050}, {"nameBg1", 200, 30, 0x606060}, {"globalBtn2", 120, 56, 0x506080},
                    {"level_bg", 40, 24, 0x508060},     {"bg_public", 320, 480, 0x202830}, {"navBg", 640, 70, 0x403020},
                    {"navBtn0", 120, 56, 0x605040},     {"navBtn1", 120, 56, 0x907050}};
  for (const T& t : list) am.addTexture(t.name, solid(t.w, t.h, t.rgb));
  for (int i = 1; i <= 5; ++i) am.addTexture("smBorder" + std::to_string(i), solid(90, 90, 0x404080 + i * 16));
  for (int i = 1; i <= 10; ++i) am.addTexture("item" + std::to_string(i), solid(90, 90, 0x205020 + i * 0x100010));
  auto& own = modules::mall::Mall::assetManager();
  own.addTexture("reduce", solid(60, 60, 0xc03030));
  own.addTexture("hide", solid(60, 30, 0x3030c0));
}

Value items() {
  Value rows = Value::array();
  for (int i = 1; i <= 10; ++i)
    rows.push(Value::object({{"id", i},
                             {"item_name", "物品" + std::to_string(i)},
                             {"item_ico", i},
                             {"detail", "一件寻常之物，可在背包中使用或出售。"},
                             {"type", 1 + (i % 4)},
                             {"rank", 1 + i % 5}}));
  return rows;
}

// The tab's goods: every one counting, prices with and without a discount, some allowances.
Value goods() {
  Value list = Value::array();
  for (int i = 0; i < kGoods; ++i)
    list.push(Value::object({{"id", i + 1},
                             {"item_id", 1 + i % 10},
                             {"price", 300},
                             {"sale_price", i % 2 ? 300 : 240},
                             {"max_buy_number", i % 3 ? -1 : 5},
                             {"buy_number", 1},
                             {"lave_time", 90061 + i * 37}}));
  return list;
}

struct Bench {
  std::unique_ptr<Renderer> renderer;
  StagePtr mallStage = std::make_shared<Stage>(), bareStage = std::make_shared<Stage>();
  std::shared_ptr<MallUI> mall;
  ui::LongListPtr bare;
  struct Count {
    std::shared_ptr<TextField> label;
    std::int64_t seconds;
  };
  std::vector<Count> counts;
  std::int64_t bareRef = 0;

  bool build() {
    renderer = benchsupport::offscreenRenderer("2");
    if (!renderer) return false;
    text::Fonts::instance().registerGameFace();
    Clock::instance().useVirtual(0);
    Loop::instance().pass();
    fillManagers();
    data::DataManager::setConfigData(data::DataManager::T_BASE_ITEM, items());
    data::DataManager::setData("role_data", Value::object({{"id", 1}, {"yb", 100000}, {"vip", 3}, {"level", 40}}));

    MallUI::PAGE = 0;
    mall = std::make_shared<MallUI>();
    mallStage->addChild(mall);
    core::MessageManager::dispatch(events::ModuleMsgEvent::MALL_DATA,
                                   Value::object({{"data", Value::array({goods(), Value::array(), Value::array()})},
                                                  {"refTime", "21:00"},
                                                  {"today_times", 0}}));
    if (static_cast<int>(mall->countdowns().size()) != kGoods) return false;
    // The screen's fixed parts (background, top bar, tabs) are hidden: the baseline has none, and
    // they would measure the full-screen background rather than the tab. The lock layer, the
    // timer and its pass still run.
    for (int i = 0; i < mall->numChildren(); ++i)
      if (mall->getChildAt(i) != mall->_list && mall->getChildAt(i) != mall->_lockLayer)
        mall->getChildAt(i)->setVisible(false);

    bare = std::make_shared<ui::LongList>(MallUI::LIST_W, MallUI::LIST_H);
    bare->setY(MallUI::LIST_Y);
    const Value list = goods();
    for (const auto& good : list.items()) {
      const Value config = data::DataManager::getConfigDataById(data::DataManager::T_BASE_ITEM, good.get("item_id"));
      auto row = std::make_shared<ItemListBox>(good, config, Value::null(), 25);
      auto label = modules::common::kit::text(200, 26, "", 300, 12, text::HAlign::Right, 20, 0xE03020);
      label->setTouchable(false);
      row->addChild(label);
      counts.push_back({label, good.get("lave_time").toInt()});
      bare->addRow(row);
    }
    bare->stack(0, 0);
    bareStage->addChild(bare);
    bareRef = bootSeconds();
    secondPass();
    return true;
  }

  double position(ui::LongList& list, int frame) const {
    const double range = std::max(1.0, list.contentHeight() - MallUI::LIST_H);
    return std::fmod(frame * kStep, range);
  }

  // The baseline's once-a-second labels.
  void secondPass() {
    const std::int64_t now = bootSeconds();
    if (now == bareRef && !counts.front().label->text().empty()) return;
    const std::int64_t passed = now - bareRef;
    for (auto& c : counts) {
      c.seconds -= passed;
      c.label->setText(modules::common::dayHmsText(c.seconds));
    }
    bareRef = now;
  }

  void mallFrame(int frame) {
    Loop::instance().step(kFrameMs);  // the screen's own timer runs its pass
    mall->_list->setVerticalScrollPosition(position(*mall->_list, frame));
    renderer->renderFrame(*mallStage);
    benchmark::DoNotOptimize(renderer->pixel(0, 0));
  }

  void bareFrame(int frame) {
    Clock::instance().advance(kFrameMs);
    secondPass();
    bare->setVerticalScrollPosition(position(*bare, frame));
    renderer->renderFrame(*bareStage);
    benchmark::DoNotOptimize(renderer->pixel(0, 0));
  }

  void destroy() {
    if (mall) mall->destroy();
    mall.reset();
  }
};

void BM_MallCountdowns200(benchmark::State& state) {
  Bench b;
  if (!b.build()) {
    state.SkipWithError("no renderer, or the shop did not list the 200 goods");
    b.destroy();
    return;
  }
  // Upload textures and draw every row once before measuring.
  for (int i = 0; i < kGoods * 130 / int(kStep) + 2; i += 20) {
    b.mallFrame(i);
    b.bareFrame(i);
  }
  const std::int64_t leftBefore = b.mall->countdowns().front().seconds;
  using Clock = std::chrono::steady_clock;
  double mallMs = 0, bareMs = 0;
  for (auto _ : state) {
    Clock::duration m{}, p{};
    // Whole runs of each side, so both see the same one-second passes at the same frames.
    auto t0 = Clock::now();
    for (int i = 0; i < kFrames; ++i) b.bareFrame(i);
    auto t1 = Clock::now();
    for (int i = 0; i < kFrames; ++i) b.mallFrame(i);
    auto t2 = Clock::now();
    p += t1 - t0;
    m += t2 - t1;
    mallMs = std::chrono::duration<double, std::milli>(m).count() / kFrames;
    bareMs = std::chrono::duration<double, std::milli>(p).count() / kFrames;
  }
  state.counters["mall_frame_ms"] = mallMs;
  state.counters["baseline_frame_ms"] = bareMs;
  state.counters["ratio"] = bareMs > 0 ? mallMs / bareMs : 0;  // target <= 1.3
  std::fprintf(stderr, "mall %.3f ms, baseline %.3f ms a frame\n", mallMs, bareMs);
  const bool counted = b.mall->countdowns().front().seconds < leftBefore;
  b.destroy();
  if (!counted) return state.SkipWithError("the shop's countdowns did not run");
  if (bareMs > 0 && mallMs / bareMs > 1.3) state.SkipWithError("the shop's frame costs more than 1.3 times the baseline's");
}
BENCHMARK(BM_MallCountdowns200)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
