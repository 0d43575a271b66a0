// Frame cost of a screen of 50 unchanged labels, as a ratio to the same screen drawn with images
// of the same pictures; and, for scale, the screen whose label texts change every frame.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <cstdlib>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "platform/render/Renderer.h"
#include "platform/text/Fonts.h"
#include "platform/ui/Label.h"

namespace {

// Even, so that the grid in labelScreen fills both of its columns.
constexpr int kLabels = 50;

// The last argument 0 of setenv keeps a value already in the environment, so another driver can be
// chosen from the shell. Both variables have to be in place before SDL starts its video and
// creates a renderer.
std::unique_ptr<platform::Renderer> makeRenderer() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_RENDER_BATCHING", "1", 0);
  platform::Renderer::Options o;
  o.mode = platform::Renderer::Mode::Offscreen;
  return platform::Renderer::create(o);
}

std::vector<std::shared_ptr<platform::ui::Label>> labelScreen(platform::Stage& stage) {
  std::vector<std::shared_ptr<platform::ui::Label>> labels;
  for (int i = 0; i < kLabels; ++i) {
    platform::text::TextFormat f;
    f.size = 22;
    f.color = 0xF8E589;
    auto l = std::make_shared<platform::ui::Label>(f);
    // The index makes all 50 texts different, so no label can reuse the picture of another.
    l->setText("侠客行第" + std::to_string(i) + "章 江湖路远");
    // Two columns of 25 rows: i = 49 lands at x = 320, y = 20 + 24 * 36 = 884.
    l->setPosition(20 + (i % 2) * 300, 20 + (i / 2) * 36);
    stage.addChild(l);
    labels.push_back(l);
  }
  return labels;
}

double frameNs(platform::Renderer& r, platform::Stage& s) {
  auto t0 = std::chrono::steady_clock::now();
  r.renderFrame(s);
  // With batching on, SDL only queues draw commands; the flush hands them to the driver while the
  // clock still runs.
  SDL_RenderFlush(r.sdl());
  auto t1 = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::nano>(t1 - t0).count();
}

void BM_FiftyUnchangedLabelsAgainstImages(benchmark::State& state) {
  auto renderer = makeRenderer();
  if (!renderer || !platform::text::Fonts::instance().registerGameFace()) {
    state.SkipWithError("no renderer or no game face");
    return;
  }
  platform::Stage labelStage, imageStage;
  auto labels = labelScreen(labelStage);
  for (auto& l : labels) {
    // The image takes the label's own texture and position, so the two stages differ only in the
    // class that draws.
    auto img = std::make_shared<platform::Image>(l->texture());
    img->setPosition(l->x(), l->y());
    imageStage.addChild(img);
  }
  // One untimed frame of each stage keeps first-frame work out of the sums.
  frameNs(*renderer, labelStage);
  frameNs(*renderer, imageStage);
  double labelNs = 0, imageNs = 0;
  long n = 0;
  for (auto _ : state) {
    // Both stages are timed in each pass, so a slow spell of the machine falls on both sums.
    labelNs += frameNs(*renderer, labelStage);
    imageNs += frameNs(*renderer, imageStage);
    ++n;
  }
  int draws = 0;
  for (auto& l : labels) draws += l->drawCount();
  state.counters["label_frame_us"] = labelNs / n / 1000;
  state.counters["image_frame_us"] = imageNs / n / 1000;
  state.counters["ratio_to_images"] = labelNs / imageNs;
  state.counters["text_drawings"] = draws;  // one per label: the texts were drawn once
}
BENCHMARK(BM_FiftyUnchangedLabelsAgainstImages)->Unit(benchmark::kMicrosecond);

void BM_FiftyLabelsChangingEveryFrame(benchmark::State& state) {
  auto renderer = makeRenderer();
  if (!renderer || !platform::text::Fonts::instance().registerGameFace()) {
    state.SkipWithError("no renderer or no game face");
    return;
  }
  platform::Stage stage;
  auto labels = labelScreen(stage);
  long frame = 0;
  for (auto _ : state) {
    // The frame number makes every text differ from the one before it. setText lies outside
    // frameNs but inside the benchmark's own timing, which is the figure reported here.
    for (auto& l : labels) l->setText("第" + std::to_string(frame) + "回");
    ++frame;
    benchmark::DoNotOptimize(frameNs(*renderer, stage));
  }
}
BENCHMARK(BM_FiftyLabelsChangingEveryFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
