// Frame cost of the chat ticker receiving a new line every frame, for lines of 40, 400 and 4,000
// characters, each as a ratio to the 40-character frame measured in the same run (target: all
// within 1.5x). A line is laid out for what fits its row, so its length does not show.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <cstdlib>

#include <chrono>
#include <memory>
#include <string>

#include "modules/chat/OneMessageArea.h"
#include "platform/display/Stage.h"
#include "platform/render/Renderer.h"
#include "platform/text/Fonts.h"

namespace {

std::unique_ptr<platform::Renderer> makeRenderer() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_RENDER_BATCHING", "1", 0);
  platform::Renderer::Options o;
  o.mode = platform::Renderer::Mode::Offscreen;
  return platform::Renderer::create(o);
}

std::string chatLine(int chars, long variant) {
  std::string s = std::to_string(variant % 10);
  for (int i = 1; i < chars; ++i) s += (i % 9 == 0) ? "a" : "侠";
  return s;
}

// Average nanoseconds of a frame that hands the ticker a fresh line of that length and draws it.
double tickerFrameNs(platform::Renderer& r, platform::Stage& stage, modules::chat::OneMessageArea& ticker, int chars,
                     int frames) {
  double total = 0;
  for (int f = 0; f < frames; ++f) {
    const std::string line = chatLine(chars, f);
    auto t0 = std::chrono::steady_clock::now();
    ticker.addMessage(1, line, "乙", 3);
    r.renderFrame(stage);
    SDL_RenderFlush(r.sdl());
    total += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
  }
  return total / frames;
}

void BM_TickerFrameByLineLength(benchmark::State& state) {
  auto renderer = makeRenderer();
  if (!renderer || !platform::text::Fonts::instance().registerGameFace()) {
    state.SkipWithError("no renderer or no game face");
    return;
  }
  platform::Stage stage;
  auto ticker = std::make_shared<modules::chat::OneMessageArea>();
  ticker->setPosition(70, 815);
  stage.addChild(ticker);
  tickerFrameNs(*renderer, stage, *ticker, 40, 5);  // warm the face caches
  double ns40 = 0, ns400 = 0, ns4000 = 0;
  long n = 0;
  for (auto _ : state) {
    ns40 += tickerFrameNs(*renderer, stage, *ticker, 40, 4);
    ns400 += tickerFrameNs(*renderer, stage, *ticker, 400, 4);
    ns4000 += tickerFrameNs(*renderer, stage, *ticker, 4000, 4);
    ++n;
  }
  state.counters["frame_40_us"] = ns40 / n / 1000;
  state.counters["frame_400_us"] = ns400 / n / 1000;
  state.counters["frame_4000_us"] = ns4000 / n / 1000;
  state.counters["ratio_400_to_40"] = ns400 / ns40;
  state.counters["ratio_4000_to_40"] = ns4000 / ns40;
}
BENCHMARK(BM_TickerFrameByLineLength)->Unit(benchmark::kMillisecond);

}  // namespace
