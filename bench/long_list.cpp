// A long list of 1,000 and of 10,000 rows of 600 x 100 (three images of one atlas and one text
// image, the texts drawn once from 20 that the rows cycle through) in a 640 x 500 window. Each
// measured frame scrolls the list 7 points (its own "scroll" and culling included) and draws
// the stage. The baseline draws, at the same position, only the quads of the rows in the window,
// in the same order and with the same clip, straight through SDL_RenderGeometry (one call per
// run of quads that share a texture). Both run in the same process on the same renderer, frames
// alternating; a one-pixel read-back ends every frame.
// Target: ratio_1k and ratio_10k, the list's cost over the baseline's, at most 1.3.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "platform/render/Renderer.h"
#include "platform/text/Fonts.h"
#include "platform/text/TextField.h"
#include "platform/texture/TextureAtlas.h"
#include "platform/texture/TextureSource.h"
#include "platform/ui/LongList.h"

using namespace platform;

namespace {

// One measure() call covers frames 0 to 239, so the scroll offset runs from 0 to 239 * 7 = 1673
// points, about 17 rows.
constexpr int kFrames = 240;
constexpr double kStep = 7;
constexpr double kListX = 0, kListY = 230, kViewW = 640, kViewH = 500;
constexpr double kRowW = 600, kRowH = 100, kRowX = 20;
constexpr int kTexts = 20;

// An opaque RGBA gradient; the casts wrap x at 256, so the red ramp repeats four times across the
// 1024 pixels.
TexturePtr sheet() {
  const int w = 1024, h = 256;
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
      p[0] = static_cast<std::uint8_t>(x);
      p[1] = static_cast<std::uint8_t>(y);
      p[2] = static_cast<std::uint8_t>(x ^ y);
      p[3] = 255;
    }
  return Texture::fromPixels(w, h, px.data());
}

// Regions must stay inside the 1024 x 256 sheet and keep the names that parts() looks up. Their
// sizes equal the sizes drawn there, so the atlas images are not stretched.
const char* kAtlas =
    "<TextureAtlas>"
    "<SubTexture name=\"rowBg\" x=\"0\" y=\"0\" width=\"600\" height=\"100\"/>"
    "<SubTexture name=\"icon\" x=\"600\" y=\"0\" width=\"90\" height=\"90\"/>"
    "<SubTexture name=\"badge\" x=\"700\" y=\"0\" width=\"40\" height=\"40\"/>"
    "</TextureAtlas>";

// One quad of a row: its texture and its place inside the row.
struct Part {
  TexturePtr texture;
  double x, y, w, h;
};

struct Bench {
  std::unique_ptr<Renderer> renderer;
  TextureAtlas atlas{nullptr};
  // Parallel to texts: texts[i] is the texture that fields[i] produced.
  std::vector<std::shared_ptr<TextField>> fields;
  std::vector<TexturePtr> texts;
  StagePtr stage = std::make_shared<Stage>();
  std::shared_ptr<ui::LongList> list;
  int rows = 0;

  // Returns false without a renderer or when a text field gives no texture. In both cases list is
  // still null, so the caller must stop there.
  bool build(int n) {
    renderer = benchsupport::offscreenRenderer("2");
    if (!renderer) return false;
    text::Fonts::instance().registerGameFace();
    atlas = TextureAtlas(sheet(), kAtlas);
    for (int i = 0; i < kTexts; ++i) {
      fields.push_back(std::make_shared<TextField>(260, 40, "第" + std::to_string(i + 1) + "件 物品的名字"));
      texts.push_back(fields.back()->texture());
      if (!texts.back()) return false;
    }
    rows = n;
    list = std::make_shared<ui::LongList>(kViewW, kViewH);
    list->setPosition(kListX, kListY);
    for (int i = 0; i < n; ++i) {
      auto row = std::make_shared<Sprite>();
      for (const Part& p : parts(i)) {
        auto img = std::make_shared<Image>(p.texture);
        img->setPosition(p.x, p.y);
        img->setSize(p.w, p.h);
        row->addChild(img);
      }
      // directFrame() computes row tops from the same i * kRowH and kRowX; change both together or
      // the two sides draw different pictures.
      row->setPosition(kRowX, i * kRowH);
      list->addRow(row);
    }
    stage->addChild(list);
    return true;
  }

  // The single description of a row, used by build() for the list's images and by directFrame()
  // for its quads. The order is the drawing order: the background comes first, and the text comes
  // last so that the three atlas quads stay together in one run.
  std::vector<Part> parts(int i) const {
    const TexturePtr& t = texts[static_cast<std::size_t>(i % kTexts)];
    return {{atlas.getTexture("rowBg"), 0, 0, kRowW, kRowH},
            {atlas.getTexture("icon"), 5, 5, 90, 90},
            {atlas.getTexture("badge"), 550, 30, 40, 40},
            {t, 110, 30, t->width(), t->height()}};
  }

  // Wraps the offset below the farthest scroll position: 1,000 rows give a range of 99,500. The
  // list must be taller than the window, since exactly 5 rows would make the range 0 and fmod
  // would return NaN.
  double position(int frame) const {
    const double range = rows * kRowH - kViewH;
    return std::fmod(frame * kStep, range);
  }

  void sync() { benchmark::DoNotOptimize(renderer->pixel(0, 0)); }

  void listFrame(int frame) {
    list->setVerticalScrollPosition(position(frame));
    renderer->renderFrame(*stage);
    sync();
  }

  // Sets target, clip, colour and blend mode itself, because it shares the renderer with
  // listFrame() and must not depend on the state that left behind.
  void directFrame(int frame) {
    SDL_Renderer* r = renderer->sdl();
    SDL_SetRenderTarget(r, nullptr);
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    SDL_Texture* current = nullptr;
    // Sends the collected quads as one call and empties both buffers, so indices start again from
    // 0 for the next run.
    auto flush = [&] {
      if (!idx.empty()) SDL_RenderGeometry(r, current, v.data(), int(v.size()), idx.data(), int(idx.size()));
      v.clear();
      idx.clear();
    };
    auto quad = [&](SDL_Texture* t, double x, double y, double w, double h, Rectangle uv, SDL_Color c) {
      // A change of texture ends the run. The first quad has a null texture, equal to the initial
      // current, so nothing is flushed for it.
      if (t != current) {
        flush();
        current = t;
      }
      const int base = int(v.size());
      const float l = float(x), tp = float(y), rt = float(x + w), b = float(y + h);
      v.push_back({{l, tp}, c, {float(uv.x), float(uv.y)}});
      v.push_back({{rt, tp}, c, {float(uv.right()), float(uv.y)}});
      v.push_back({{l, b}, c, {float(uv.x), float(uv.bottom())}});
      v.push_back({{rt, b}, c, {float(uv.right()), float(uv.bottom())}});
      // Two triangles over the corners top-left 0, top-right 1, bottom-left 2 and bottom-right 3,
      // sharing the edge 1-2.
      for (int k : {0, 1, 2, 1, 3, 2}) idx.push_back(base + k);
    };
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    quad(nullptr, 0, 0, 640, 960, {0, 0, 1, 1}, {0, 0, 0, 255});  // the stage's own colour
    // Collected quads are drawn under the clip in force when they are flushed, so the full-stage
    // quad has to go out before the list's clip is set.
    flush();
    SDL_Rect clip{int(kListX), int(kListY), int(kViewW), int(kViewH)};
    SDL_RenderSetClipRect(r, &clip);
    const double p = position(frame);
    // Rows that overlap or just touch the window. At p = 1673, ceil(15.73) = 16 and floor(21.73) =
    // 21, so six rows are drawn; at p = 0 the first would be -1 and is raised to 0.
    const int first = std::max(0, int(std::ceil((p - kRowH) / kRowH)));
    const int last = std::min(rows - 1, int(std::floor((p + kViewH) / kRowH)));
    const SDL_Color white{255, 255, 255, 255};
    for (int i = first; i <= last; ++i) {
      // Row 16 at p = 1673 starts at 230 + 1600 - 1673 = 157, above the window's top at 230; the
      // clip cuts off the part outside.
      const double top = kListY + i * kRowH - p;
      for (const Part& part : parts(i))
        quad(part.texture->source()->bind(), kListX + kRowX + part.x, top + part.y, part.w, part.h,
             part.texture->uvRect(), white);
    }
    // The last run has no texture change after it to send it, and it must go out while the clip is
    // still set.
    flush();
    SDL_RenderSetClipRect(r, nullptr);
    sync();
  }
};

// Overwrites both results with the mean milliseconds per frame of this call, so after several
// iterations the caller holds the last one's figures.
void measure(Bench& b, double& listMs, double& directMs) {
  using Clock = std::chrono::steady_clock;
  Clock::duration list{}, direct{};
  for (int i = 0; i < kFrames; ++i) {
    auto t0 = Clock::now();
    b.directFrame(i);
    auto t1 = Clock::now();
    b.listFrame(i);
    auto t2 = Clock::now();
    direct += t1 - t0;
    list += t2 - t1;
  }
  listMs = std::chrono::duration<double, std::milli>(list).count() / kFrames;
  directMs = std::chrono::duration<double, std::milli>(direct).count() / kFrames;
}

void run(benchmark::State& state, int rows, const char* ratioName) {
  Bench b;
  // The build time includes creating the renderer, registering the font and drawing the texts, not
  // only adding the rows.
  const auto t0 = std::chrono::steady_clock::now();
  const bool built = b.build(rows);
  const double buildMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  if (!built) {
    state.SkipWithError("no renderer or no game face");
    return;
  }
  b.listFrame(0);  // uploads the textures
  b.directFrame(0);
  double listMs = 0, directMs = 0;
  for (auto _ : state) measure(b, listMs, directMs);
  state.counters["list_ms_per_frame"] = listMs;
  state.counters["direct_ms_per_frame"] = directMs;
  state.counters[ratioName] = directMs > 0 ? listMs / directMs : 0;  // target <= 1.3
  state.counters["build_ms"] = buildMs;
  // measure() ends with a list frame, so this count and the next are read with the list at its
  // last position, frame 239.
  state.counters["attached_rows"] = b.list->attachedCount();
  state.counters["draw_calls"] = b.renderer->lastDrawCalls();
}

void BM_LongList1k(benchmark::State& state) { run(state, 1000, "ratio_1k"); }
void BM_LongList10k(benchmark::State& state) { run(state, 10000, "ratio_10k"); }
// Three iterations of 240 frames give 720 timed frames per side at each list length.
BENCHMARK(BM_LongList1k)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LongList10k)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
