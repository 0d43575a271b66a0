// Cost of a loop pass with 1,000 live tweens against an empty pass, both over 10,000 virtual frames.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "platform/anim/Juggler.h"
#include "platform/anim/Transitions.h"
#include "platform/anim/Tween.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Loop.h"

namespace {

constexpr int kFrames = 10000;
constexpr int kTweens = 1000;
constexpr double kFrameMs = 1000.0 / 60.0;

struct Sprite {
  float x = 0, y = 0;
  double alpha = 1, scale = 1;
  float getX() const { return x; }
  void setX(float v) { x = v; }
};

double nsPerFrame() {
  auto& loop = platform::Loop::instance();
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < kFrames; ++i) loop.step(kFrameMs);
  const auto t1 = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::nano>(t1 - t0).count() / kFrames;
}

void BM_LoopPassWith1000Tweens(benchmark::State& state) {
  platform::Clock::instance().useVirtual(0);
  platform::Loop::instance().resync();
  auto& juggler = platform::Juggler::main();
  const char* transitions[] = {"linear", "easeInOut", "easeOutBack", "easeOutBounce", "easeInElastic"};
  std::vector<std::shared_ptr<Sprite>> sprites;
  for (int i = 0; i < kTweens; ++i) sprites.push_back(std::make_shared<Sprite>());
  double empty = 0, busy = 0;
  for (auto _ : state) {
    juggler.purge();
    empty = nsPerFrame();
    for (int i = 0; i < kTweens; ++i) {
      // Looping back and forth, so every tween stays live for all frames.
      auto t = platform::Tween::create(0.5 + (i % 7) * 0.25, transitions[i % 5]);
      t->animate(sprites[static_cast<std::size_t>(i)], &Sprite::getX, &Sprite::setX, 600.0)
          .animate(sprites[static_cast<std::size_t>(i)], &Sprite::alpha, 0.0)
          .setRepeatCount(0)
          .setReverse(true);
      juggler.add(t);
    }
    busy = nsPerFrame();
    if (juggler.size() != static_cast<std::size_t>(kTweens)) state.SkipWithError("tweens ended early");
    juggler.purge();
  }
  state.counters["empty_ns_per_frame"] = empty;
  state.counters["tweens_ns_per_frame"] = busy;
  state.counters["ratio_to_empty"] = empty > 0 ? busy / empty : 0;
}
BENCHMARK(BM_LoopPassWith1000Tweens)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
