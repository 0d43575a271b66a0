// A busy battle moment: 20 frame clips, 20 rising numbers and one big cut-in at once, each
// restarted as it ends, advanced on the frame clock and drawn offscreen, against still images.
// Baseline: after each effects frame, and outside the timing, a still stage is rebuilt as a flat
// copy of what that frame showed: one still image (or plain quad) per drawn quad, with the same
// texture, place, size, alpha and blend. The still frame thus draws the same quads, the same
// pixels and the same number of draw runs; what it lacks is the effects' own work (the frame
// clock, the clips' frame changes, the tweens, the nested sprites). Frames of the two alternate;
// both sides' quads are counted (quads_effects, quads_still; equal by construction).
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
    }
    starters.push_back([this] { start(Effects::DA_ZHAO, 0, 0); });
    for (auto& s : starters) s();
    mirror();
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

  // The still stage becomes a flat copy of what the effects stage shows now.
  void mirror() {
    stills->removeChildren();
    copyLeaves(*effects, 1.0);
  }
  void copyLeaves(platform::DisplayObject& o, double alpha) {
    alpha *= o.alpha();
    if (!o.visible() || alpha <= 0) return;
    if (auto* c = dynamic_cast<platform::DisplayObjectContainer*>(&o)) {
      for (const auto& child : c->children()) copyLeaves(*child, alpha);
      return;
    }
    auto* quad = dynamic_cast<platform::Quad*>(&o);
    if (!quad) return;
    const auto b = o.getBounds(effects.get());
    platform::QuadPtr still;
    if (auto* img = dynamic_cast<platform::Image*>(&o)) {
      if (!img->texture()) return;
      still = std::make_shared<platform::Image>(img->texture());
    } else {
      still = std::make_shared<platform::Quad>(b.width, b.height, quad->color());
    }
    still->setPosition(b.x, b.y);
    still->setWidth(b.width);
    still->setHeight(b.height);
    still->setAlpha(alpha);
    still->setBlendMode(o.blendMode());
    stills->addChild(still);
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
  std::uint64_t effectQuads = 0, stillQuads = 0;
  for (auto _ : state) {
    Clock::duration fx{}, still{};
    for (int i = 0; i < kFrames; ++i) {
      auto t0 = Clock::now();
      scene.effectsFrame();
      auto t1 = Clock::now();
      effectQuads += static_cast<std::uint64_t>(scene.renderer->lastQuads());
      scene.mirror();
      auto t2 = Clock::now();
      scene.stillFrame();
      auto t3 = Clock::now();
      stillQuads += static_cast<std::uint64_t>(scene.renderer->lastQuads());
      fx += t1 - t0;
      still += t3 - t2;
    }
    effectsMs = std::chrono::duration<double, std::milli>(fx).count() / kFrames;
    stillMs = std::chrono::duration<double, std::milli>(still).count() / kFrames;
  }
  state.counters["effects_ms_per_frame"] = effectsMs;
  state.counters["still_ms_per_frame"] = stillMs;
  const double frames = static_cast<double>(state.iterations()) * kFrames;
  state.counters["quads_effects"] = static_cast<double>(effectQuads) / frames;
  state.counters["quads_still"] = static_cast<double>(stillQuads) / frames;
  state.counters["cost_ratio"] = stillMs > 0 ? effectsMs / stillMs : 0;  // target <= 1.3
  scene.layer->removeFromParent();
  Effects::clearAll();
}
BENCHMARK(BM_BattleEffects)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
