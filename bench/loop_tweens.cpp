// Cost of a loop pass with 1,000 live tweens (each moving x and alpha of its own object, looping
// back and forth under one of five easings), over 10,000 virtual frames. Baseline: the same
// animation written by hand in the same run: 1,000 records stepped by the same frame time, each
// easing its ratio through the same transition function (turned back on odd cycles) and setting
// the same two fields; the checksum of both sides' final values shows they did the same work.
// Reported: the loop's nanoseconds per tween per frame, the hand loop's, and their ratio (the
// cost of the juggler and the tweens' bookkeeping over the arithmetic itself). The figure judged
// is the absolute cost per tween; the ratio has no target.
// The empty pass is reported too (it is the loop's fixed cost, not a baseline).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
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

// One hand-animated tween: the plain arithmetic a tween does per frame.
struct Plain {
  double total, current = 0;
  platform::Transition ease;
  int cycle = 0;
  Sprite* target;
  float startX, endX;
  double startAlpha, endAlpha;
};

double plainNsPerFrame(std::vector<Plain>& plain) {
  const double dt = kFrameMs / 1000.0;
  const auto t0 = std::chrono::steady_clock::now();
  for (int f = 0; f < kFrames; ++f) {
    for (auto& p : plain) {
      p.current += dt;
      if (p.current >= p.total) {
        p.current -= p.total;
        ++p.cycle;
      }
      const double r = p.current / p.total;
      const double e = p.ease(p.cycle % 2 == 1 ? 1.0 - r : r);
      p.target->setX(static_cast<float>(p.startX + (p.endX - p.startX) * e));
      p.target->alpha = p.startAlpha + (p.endAlpha - p.startAlpha) * e;
    }
    benchmark::ClobberMemory();
  }
  const auto t1 = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::nano>(t1 - t0).count() / kFrames;
}

double checksum(const std::vector<std::shared_ptr<Sprite>>& sprites) {
  double sum = 0;
  for (const auto& s : sprites) sum += s->x + s->alpha;
  return sum;
}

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
  double empty = 0, busy = 0, plainNs = 0, sumTweens = 0, sumPlain = 0;
  for (auto _ : state) {
    juggler.purge();
    empty = nsPerFrame();
    for (auto& s : sprites) *s = Sprite{};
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
    sumTweens = checksum(sprites);
    std::vector<Plain> plain;
    for (int i = 0; i < kTweens; ++i) {
      auto& s = *sprites[static_cast<std::size_t>(i)];
      s = Sprite{};
      plain.push_back({0.5 + (i % 7) * 0.25, 0, platform::Transitions::get(transitions[i % 5]), 0, &s, 0.0f, 600.0f, 1.0, 0.0});
    }
    plainNs = plainNsPerFrame(plain);
    sumPlain = checksum(sprites);
  }
  // Both sides end within float rounding of each other (the tween and the hand loop sum time
  // differently).
  if (std::abs(sumTweens - sumPlain) > 1e-3 * kTweens * 600)
    state.SkipWithError("the hand loop did not animate as the tweens did");
  state.counters["empty_ns_per_frame"] = empty;
  state.counters["tween_ns_per_item"] = (busy - empty) / kTweens;
  state.counters["plain_ns_per_item"] = plainNs / kTweens;
  state.counters["cost_ratio"] = plainNs > 0 ? (busy - empty) / plainNs : 0;
  state.counters["checksum_tweens"] = sumTweens;
  state.counters["checksum_plain"] = sumPlain;
}
BENCHMARK(BM_LoopPassWith1000Tweens)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
