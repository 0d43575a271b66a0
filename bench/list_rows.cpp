// A bag-like list: 200 item rows (bag, choice and sell rows with names, descriptions, counts,
// buttons and check boxes) stacked in a vertical scroll container. Each measured frame scrolls the
// list a little and draws it; a one-pixel read-back ends each frame so that the GPU work is
// counted. Baseline, in the same run, frames alternating: the quads that very frame sent (the
// painter records its runs: textures, geometry, one run per texture), drawn again straight
// through SDL_RenderGeometry under the container's clip, then the same read-back. The same quads
// from the same textures into the same clip is the same visible work; what the rows add is the
// scroll, the display-list walk, the culling and the batching.
// Reported: the cost of one scrolled frame of rows as a ratio to its plain replay, the quads per
// frame, and the time to build and lay out the 200 rows.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "data/DataManager.h"
#include "modules/common/ItemListBox.h"
#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "platform/render/Painter.h"
#include "platform/render/Renderer.h"
#include "platform/text/Fonts.h"
#include "platform/ui/ScrollContainer.h"

using namespace platform;
using modules::common::ItemListBox;

namespace {

constexpr int kRows = 200;
constexpr int kFrames = 120;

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

void fillSharedManager() {
  auto& am = core::Global::assetManager();
  struct T {
    const char* name;
    int w, h;
    std::uint32_t rgb;
  };
  const T list[] = {{"choseBoxBg", 306, 121, 0x806050}, {"nameBg1", 200, 30, 0x606060}, {"globalBtn2", 120, 56, 0x506080},
                    {"level_bg", 40, 24, 0x508060},     {"choseBox0", 40, 40, 0x909090}, {"choseBox1", 40, 40, 0x30a030},
                    {"star0", 20, 34, 0xd0b000},        {"star1", 34, 34, 0xe0c000}};
  for (const T& t : list) am.addTexture(t.name, solid(t.w, t.h, t.rgb));
  for (int i = 1; i <= 5; ++i) am.addTexture("smBorder" + std::to_string(i), solid(90, 90, 0x404080 + i * 16));
  for (int i = 1; i <= 10; ++i) am.addTexture("item" + std::to_string(i), solid(90, 90, 0x205020 + i * 0x100010));
}

Value tables() {
  Value rows = Value::array();
  for (int i = 1; i <= 10; ++i)
    rows.push(Value::object({{"id", i},
                             {"item_name", "物品" + std::to_string(i)},
                             {"item_ico", i},
                             {"detail", "一件寻常之物，可在背包中使用或出售。"},
                             {"type", 1 + (i % 4)},
                             {"rank", 1 + i % 5},
                             {"star", i % 6},
                             {"sell_price", i % 3 ? 10 * i : 0},
                             {"equ_type", 1 + i % 4}}));
  return rows;
}

struct List {
  std::unique_ptr<Renderer> renderer;
  StagePtr stage = std::make_shared<Stage>();
  std::shared_ptr<ui::ScrollContainer> rows;
  std::vector<Painter::Run> runs;
  double buildMs = 0;

  bool build() {
    renderer = benchsupport::offscreenRenderer("2");
    if (!renderer) return false;
    text::Fonts::instance().registerGameFace();
    fillSharedManager();
    data::DataManager::setConfigData(data::DataManager::T_BASE_ITEM, tables());

    const auto t0 = std::chrono::steady_clock::now();
    rows = std::make_shared<ui::ScrollContainer>(612, 900);
    rows->setVerticalScrollPolicy(ui::ScrollPolicy::On);
    double y = 0;
    for (int i = 0; i < kRows; ++i) {
      const int id = 1 + i % 10;
      Value cfg = data::DataManager::getConfigDataById(data::DataManager::T_BASE_ITEM, Value(id));
      Value bag = Value::object({{"id", i}, {"item_id", id}, {"type", cfg.get("type")}, {"item_ico", id},
                                 {"rank", cfg.get("rank")}, {"num", 1 + i % 7}, {"equ_type", cfg.get("equ_type")},
                                 {"intensify_lv", i % 9}, {"attri_val", 30}});
      static constexpr int kTypes[] = {1, 2, 4};
      auto row = std::make_shared<ItemListBox>(bag, cfg, Value::null(), kTypes[i % 3]);
      row->setY(y);
      y += row->rowHeight();
      rows->addContent(row);
    }
    rows->updateBounds();
    buildMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();

    return true;
  }

  void frame(ui::ScrollContainer& list, int i) {
    stage->removeChildren();
    stage->addChild(list.shared());
    list.setVerticalScrollPosition(std::fmod(i * 37.0, 20000.0));
    renderer->renderFrame(*stage);
    benchmark::DoNotOptimize(renderer->pixel(0, 0));
  }

  // The latest frame's runs again, straight through SDL, clipped to the list's rectangle.
  void replay() {
    SDL_Renderer* r = renderer->sdl();
    SDL_SetRenderTarget(r, nullptr);
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    const SDL_Rect clip{0, 0, 612, 900};
    SDL_RenderSetClipRect(r, &clip);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    for (const auto& run : runs)
      SDL_RenderGeometry(r, run.texture, run.vertices.data(), int(run.vertices.size()), run.indices.data(),
                         int(run.indices.size()));
    SDL_RenderSetClipRect(r, nullptr);
    benchmark::DoNotOptimize(renderer->pixel(0, 0));
  }
};

void BM_ScrollItemRows200(benchmark::State& state) {
  List list;
  if (!list.build()) {
    state.SkipWithError("no renderer");
    return;
  }
  // Upload textures and draw every text once before measuring.
  for (int i = 0; i < 200000 / 3700 + 2; ++i) list.frame(*list.rows, i * 100);
  using Clock = std::chrono::steady_clock;
  double rowMs = 0, replayMs = 0;
  long quads = 0;
  for (auto _ : state) {
    Clock::duration r{}, p{};
    Painter::recordRuns(&list.runs);
    for (int i = 0; i < kFrames; ++i) {
      list.runs.clear();
      auto t0 = Clock::now();
      list.frame(*list.rows, i);
      auto t1 = Clock::now();
      quads += list.renderer->lastQuads();
      list.replay();
      auto t2 = Clock::now();
      r += t1 - t0;
      p += t2 - t1;
    }
    Painter::recordRuns(nullptr);
    rowMs = std::chrono::duration<double, std::milli>(r).count() / kFrames;
    replayMs = std::chrono::duration<double, std::milli>(p).count() / kFrames;
  }
  state.counters["rows_frame_ms"] = rowMs;
  state.counters["replay_frame_ms"] = replayMs;
  state.counters["quads_per_frame"] = static_cast<double>(quads) / (static_cast<double>(state.iterations()) * kFrames);
  state.counters["cost_ratio"] = replayMs > 0 ? rowMs / replayMs : 0;
  state.counters["build_ms"] = list.buildMs;
  core::Global::assetManager().purge();
  data::DataManager::reset();
}
BENCHMARK(BM_ScrollItemRows200)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
