// 20 looping skeletal players of six bones each, advanced on the virtual clock and drawn offscreen,
// against 120 still images at the same places drawn in the same run (the frame cost of the
// pictures alone). A one-pixel read-back ends each frame so that the GPU work is counted.
// Target: the players cost at most 1.3 times the still images.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <vector>

#include "BenchSupport.h"
#include "modules/fight/effect/JsonAnimEffect.h"
#include "platform/anim/Juggler.h"
#include "platform/assets/AssetManager.h"
#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Loop.h"
#include "platform/texture/TextureAtlas.h"
#include "support/fight/SkeletalDoc.h"

using namespace platform;
using modules::fight::JsonAnimEffect;

namespace {

constexpr int kPlayers = 20;
constexpr int kBones = 6;
constexpr int kFrames = 240;

TexturePtr sheet() {
  std::vector<std::uint8_t> px(256 * 64 * 4);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 256; ++x) {
      std::uint8_t* p = &px[(y * 256 + x) * 4];
      p[0] = static_cast<std::uint8_t>(x * 3);
      p[1] = static_cast<std::uint8_t>(y * 4);
      p[2] = static_cast<std::uint8_t>(x ^ y);
      p[3] = 255;
    }
  return Texture::fromPixels(256, 64, px.data());
}

std::string atlasXml() {
  std::ostringstream o;
  o << "<TextureAtlas>";
  for (int i = 0; i < kBones; ++i)
    o << "<SubTexture name=\"p" << i << "\" x=\"" << i * 40 << "\" y=\"0\" width=\"40\" height=\"64\"/>";
  o << "</TextureAtlas>";
  return o.str();
}

// Six bones, each moving, turning, scaling and fading over keys every 6 frames, two of them
// switching pictures; bone 0 reaches the end frame 47.
Value document() {
  std::vector<testsupport::SkelBone> bones;
  for (int b = 0; b < kBones; ++b) {
    testsupport::SkelBone bone{.x = b * 12.0 - 30, .y = (b % 3) * 15.0, .pictures = {"p" + std::to_string(b) + ".png"}};
    if (b % 3 == 0) bone.pictures.push_back("p" + std::to_string((b + 1) % kBones) + ".png");
    const int last = b == 0 ? 47 : 42;
    for (int fi = 0; fi <= last; fi += 6)
      bone.keys.push_back({.fi = fi, .x = (fi % 12) * 2.0, .y = (fi % 18) * 1.0, .dI = (fi / 6) % 2,
                           .cX = 1 + fi / 100.0, .cY = 1, .kX = fi / 60.0, .a = 150 + fi * 2});
    if (bone.keys.back().fi != last) bone.keys.push_back({.fi = last});
    bones.push_back(bone);
  }
  return testsupport::skeletalDoc(bones, 48);
}

struct Scene {
  std::unique_ptr<Renderer> renderer;
  assets::AssetManager store;
  StagePtr players = std::make_shared<Stage>();
  StagePtr stills = std::make_shared<Stage>();

  bool build() {
    renderer = benchsupport::offscreenRenderer("2");
    if (!renderer) return false;
    Clock::instance().useVirtual(0);
    Loop::instance().resync();
    store.addTextureAtlas("sheet", std::make_shared<TextureAtlas>(sheet(), atlasXml()));
    store.addObject("skel", document());
    for (int i = 0; i < kPlayers; ++i) {
      auto p = std::make_shared<JsonAnimEffect>();
      p->setPosition(80 + (i % 4) * 160, 100 + (i / 4) * 180);
      players->addChild(p);
      p->play({"skel", &store, true, {}});
    }
    Loop::instance().stepFrames(10, 1000.0 / 60);
    // The same pictures, standing still where the bones are now.
    for (const auto& c : players->children()) {
      auto* p = static_cast<JsonAnimEffect*>(c.get());
      for (const auto& b : p->children()) {
        auto* bone = static_cast<Image*>(b.get());
        auto img = std::make_shared<Image>(bone->texture());
        img->setPivotX(bone->pivotX());
        img->setPivotY(bone->pivotY());
        img->setPosition(p->x() + bone->x(), p->y() + bone->y());
        img->setRotation(bone->rotation());
        img->setScaleX(bone->scaleX());
        img->setScaleY(bone->scaleY());
        img->setAlpha(bone->alpha());
        stills->addChild(img);
      }
    }
    return stills->numChildren() == kPlayers * kBones;
  }

  void sync() { benchmark::DoNotOptimize(renderer->pixel(0, 0)); }
  void playerFrame() {
    Loop::instance().step(1000.0 / 60);
    renderer->renderFrame(*players);
    sync();
  }
  void stillFrame() {
    renderer->renderFrame(*stills);
    sync();
  }
};

void BM_SkeletalPlayers20x6(benchmark::State& state) {
  Scene scene;
  if (!scene.build()) {
    state.SkipWithError("no renderer");
    return;
  }
  scene.playerFrame();
  scene.stillFrame();
  using C = std::chrono::steady_clock;
  C::duration players{}, stills{};
  for (auto _ : state) {
    // Frames of the two kinds alternate, so both see the same load on a shared machine.
    for (int i = 0; i < kFrames; ++i) {
      auto t0 = C::now();
      scene.stillFrame();
      auto t1 = C::now();
      scene.playerFrame();
      auto t2 = C::now();
      stills += t1 - t0;
      players += t2 - t1;
    }
  }
  const double n = static_cast<double>(state.iterations()) * kFrames;
  const double playerMs = std::chrono::duration<double, std::milli>(players).count() / n;
  const double stillMs = std::chrono::duration<double, std::milli>(stills).count() / n;
  state.counters["players_ms_per_frame"] = playerMs;
  state.counters["stills_ms_per_frame"] = stillMs;
  state.counters["cost_ratio"] = stillMs > 0 ? playerMs / stillMs : 0;  // target <= 1.3
  platform::Juggler::main().purge();
}
BENCHMARK(BM_SkeletalPlayers20x6)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
