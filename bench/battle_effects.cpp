// A busy battle moment: 20 frame clips, 20 rising numbers and one big cut-in at once, each
// restarted as it ends, advanced on the frame clock and drawn offscreen, against the same number
// of still images at the same places drawn in the same run. Frames of the two alternate.
// Target: the effects cost at most 1.3 times the still images per frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "BenchSupport.h"
#include "core/CustomAssetManager.h"
#include "modules/fight/Fight.h"
#include "modules/fight/effect/Effects.h"
#include "modules/fight/model/FightData.h"
#include "platform/anim/Juggler.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/render/Renderer.h"

using namespace modules::fight;

namespace {

constexpr int kFrames = 120;

platform::TexturePtr solid(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w * h * 4));
  for (std::size_t i = 0; i < px.size(); i += 4) {
    px[i] = r;
    px[i + 1] = g;
    px[i + 2] = b;
    px[i + 3] = 255;
  }
  return platform::Texture::fromPixels(w, h, px.data());
}

struct Scene {
  std::unique_ptr<platform::Renderer> renderer;
  platform::StagePtr effects = std::make_shared<platform::Stage>();
  platform::StagePtr stills = std::make_shared<platform::Stage>();
  platform::SpritePtr layer = std::make_shared<platform::Sprite>();
  std::shared_ptr<data::EffectVo> hit = std::make_shared<data::EffectVo>();
  std::vector<std::function<void()>> starters;

  bool build() {
    renderer = benchsupport::offscreenRenderer("2");
    if (!renderer) return false;
    auto& store = Fight::assetManager();
    for (int i = 1; i <= 12; ++i) {
      char n[32];
      std::snprintf(n, sizeof n, "benchHit_%02d", i);
      store.addTexture(n, solid(96, 96, static_cast<std::uint8_t>(20 * i), 60, 200));
    }
    for (char c : std::string("x0123456789")) store.addTexture(std::string("hurtHp") + c, solid(34, 40, 220, 40, 40));
    for (const char* n : {"daozhaTop", "dazhaoBottom"}) store.addTexture(n, solid(660, 16, 210, 160, 60));
    hit->resId = "benchHit";
    hit->ectType = 501;
    hit->fps = 12;
    FightData::FIGHT_ACCELERATE = 0.5;
    effects->addChild(layer);
    for (int i = 0; i < 20; ++i) {
      const double x = 60 + (i % 5) * 120, y = 100 + (i / 5) * 180;
      starters.push_back([this, x, y] { start(Effects::GENERAL_EFFECT, x, y); });
      starters.push_back([this, x, y] { start(Effects::DROP_BLOOD, x, y + 60); });
      auto still = std::make_shared<platform::Image>(store.getTexture("benchHit_01"));
      still->setPosition(x, y);
      stills->addChild(still);
      for (int k = 0; k < 4; ++k) {
        auto g = std::make_shared<platform::Image>(store.getTexture("hurtHp1"));
        g->setPosition(x + 34 * k, y + 60);
        stills->addChild(g);
      }
    }
    starters.push_back([this] { start(Effects::DA_ZHAO, 0, 0); });
    auto band = std::make_shared<platform::Quad>(640, 205, 0xFFFFFF);
    band->setPosition(0, 300);
    stills->addChild(band);
    for (double y : {288.0, 480.0}) {
      auto border = std::make_shared<platform::Image>(store.getTexture("daozhaTop"));
      border->setPosition(-10, y);
      stills->addChild(border);
    }
    for (auto& s : starters) s();
    return true;
  }

  void start(int kind, double x, double y) {
    EffectRequest r;
    r.parent = layer;
    r.ect = hit;
    r.targetX = x;
    r.targetY = y;
    r.startX = x;
    r.startY = y;
    r.type = 1;
    r.hurt = 1234;
    r.callback = platform::Callback<const platform::Args&>::anonymous(
        [this, kind, x, y](const platform::Args&) { start(kind, x, y); });
    Effects::createEffect(kind)->play(r);
  }

  void sync() { benchmark::DoNotOptimize(renderer->pixel(0, 0)); }
  void effectsFrame() {
    platform::Juggler::main().advanceTime(1.0 / 60);
    renderer->renderFrame(*effects);
    sync();
  }
  void stillFrame() {
    renderer->renderFrame(*stills);
    sync();
  }
};

void BM_BattleEffects(benchmark::State& state) {
  Scene scene;
  if (!scene.build()) {
    state.SkipWithError("no renderer");
    return;
  }
  using Clock = std::chrono::steady_clock;
  scene.effectsFrame();
  scene.stillFrame();
  double effectsMs = 0, stillMs = 0;
  for (auto _ : state) {
    Clock::duration fx{}, still{};
    for (int i = 0; i < kFrames; ++i) {
      auto t0 = Clock::now();
      scene.stillFrame();
      auto t1 = Clock::now();
      scene.effectsFrame();
      auto t2 = Clock::now();
      still += t1 - t0;
      fx += t2 - t1;
    }
    effectsMs = std::chrono::duration<double, std::milli>(fx).count() / kFrames;
    stillMs = std::chrono::duration<double, std::milli>(still).count() / kFrames;
  }
  state.counters["effects_ms_per_frame"] = effectsMs;
  state.counters["still_ms_per_frame"] = stillMs;
  state.counters["cost_ratio"] = stillMs > 0 ? effectsMs / stillMs : 0;  // target <= 1.3
  scene.layer->removeFromParent();
  Effects::clearAll();
}
BENCHMARK(BM_BattleEffects)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
