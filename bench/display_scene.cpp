// A battle-like scene of 300 sprites from two atlases, with alpha and rotation, drawn through the
// display list, against the same quads in the same order straight through SDL_RenderGeometry
// (one call per run of quads that share a texture). Both run in the same process on the same
// renderer; a one-pixel read-back ends each frame so that the GPU work is counted.
// Target: the display list costs at most 1.3 times the direct draw.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <sstream>
#include <vector>

#include "BenchSupport.h"
#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "platform/render/Renderer.h"
#include "platform/texture/TextureAtlas.h"
#include "platform/texture/TextureSource.h"

using namespace platform;

namespace {

constexpr int kSprites = 300;
constexpr int kFrames = 120;

TexturePtr sheet(std::uint32_t tint) {
  std::vector<std::uint8_t> px(256 * 256 * 4);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      std::uint8_t* p = &px[(y * 256 + x) * 4];
      p[0] = static_cast<std::uint8_t>((tint >> 16) ^ x);
      p[1] = static_cast<std::uint8_t>((tint >> 8) ^ y);
      p[2] = static_cast<std::uint8_t>(tint ^ (x + y));
      p[3] = (x % 64 < 4 || y % 64 < 4) ? 0 : 255;  // transparent borders as in sprite sheets
    }
  return Texture::fromPixels(256, 256, px.data());
}

std::string atlasXml() {
  std::ostringstream o;
  o << "<TextureAtlas>";
  for (int i = 0; i < 16; ++i)
    o << "<SubTexture name=\"f" << (i < 10 ? "0" : "") << i << "\" x=\"" << (i % 4) * 64 << "\" y=\"" << (i / 4) * 64
      << "\" width=\"64\" height=\"64\"/>";
  o << "</TextureAtlas>";
  return o.str();
}

struct SpriteSpec {
  TexturePtr texture;
  double x, y, rotation, scale, alpha;
};

struct Scene {
  std::unique_ptr<Renderer> renderer;
  TextureAtlas heroes{nullptr}, effects{nullptr};
  std::vector<SpriteSpec> specs;
  StagePtr stage = std::make_shared<Stage>();
  std::vector<std::shared_ptr<Image>> images;

  bool build() {
    renderer = benchsupport::offscreenRenderer("2");
    if (!renderer) return false;
    heroes = TextureAtlas(sheet(0x336699), atlasXml());
    effects = TextureAtlas(sheet(0x993366), atlasXml());
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(0, 1);
    for (int i = 0; i < kSprites; ++i) {
      // Runs of ten from one atlas, as cards and their effects alternate in a battle.
      const TextureAtlas& a = (i / 10) % 2 ? effects : heroes;
      const auto frames = a.getTextures("f");
      specs.push_back({frames[static_cast<std::size_t>(i) % frames.size()], u(rng) * 640, u(rng) * 960,
                       u(rng) * 6.28 - 3.14, 0.5 + u(rng), 0.4 + 0.6 * u(rng)});
    }
    for (const SpriteSpec& s : specs) {
      auto img = std::make_shared<Image>(s.texture);
      img->setPivotX(32);
      img->setPivotY(32);
      img->setPosition(s.x, s.y);
      img->setRotation(s.rotation);
      img->setScale(s.scale);
      img->setAlpha(s.alpha);
      stage->addChild(img);
      images.push_back(img);
    }
    return true;
  }

  void sync() { benchmark::DoNotOptimize(renderer->pixel(0, 0)); }

  // Moves every sprite a little, as a running battle does.
  void animate(int frame) {
    for (std::size_t i = 0; i < images.size(); ++i)
      images[i]->setRotation(specs[i].rotation + 0.01 * frame);
  }

  void displayListFrame(int frame) {
    animate(frame);
    renderer->renderFrame(*stage);
    sync();
  }

  void directFrame(int frame) {
    SDL_Renderer* r = renderer->sdl();
    SDL_SetRenderTarget(r, nullptr);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_RenderFillRect(r, nullptr);  // the stage's own colour, as the display list draws it
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    SDL_Texture* current = nullptr;
    auto flush = [&] {
      if (!v.empty())
        SDL_RenderGeometry(r, current, v.data(), int(v.size()), idx.data(), int(idx.size()));
      v.clear();
      idx.clear();
    };
    for (const SpriteSpec& s : specs) {
      SDL_Texture* t = s.texture->source()->bind();
      if (t != current) {
        flush();
        current = t;
      }
      const double rot = s.rotation + 0.01 * frame;
      const double c = std::cos(rot) * s.scale, sn = std::sin(rot) * s.scale;
      const Rectangle uv = s.texture->uvRect();
      const SDL_Color col{255, 255, 255, static_cast<Uint8>(std::lround(s.alpha * 255))};
      const double lx[4] = {-32, 32, -32, 32}, ly[4] = {-32, -32, 32, 32};
      const double ux[4] = {uv.x, uv.right(), uv.x, uv.right()}, uy[4] = {uv.y, uv.y, uv.bottom(), uv.bottom()};
      const int base = int(v.size());
      for (int k = 0; k < 4; ++k)
        v.push_back({{float(s.x + c * lx[k] - sn * ly[k]), float(s.y + sn * lx[k] + c * ly[k])},
                     col,
                     {float(ux[k]), float(uy[k])}});
      for (int k : {0, 1, 2, 1, 3, 2}) idx.push_back(base + k);
    }
    flush();
    sync();
  }
};

// Frames of the two ways alternate, so that both see the same load on a shared machine.
void measure(Scene& scene, double& listFps, double& directFps) {
  using Clock = std::chrono::steady_clock;
  Clock::duration list{}, direct{};
  for (int i = 0; i < kFrames; ++i) {
    auto t0 = Clock::now();
    scene.directFrame(i);
    auto t1 = Clock::now();
    scene.displayListFrame(i);
    auto t2 = Clock::now();
    direct += t1 - t0;
    list += t2 - t1;
  }
  auto fps = [](Clock::duration d) {
    const double s = std::chrono::duration<double>(d).count();
    return s > 0 ? kFrames / s : 0;
  };
  listFps = fps(list);
  directFps = fps(direct);
}

void BM_BattleScene300Sprites(benchmark::State& state) {
  Scene scene;
  if (!scene.build()) {
    state.SkipWithError("no renderer");
    return;
  }
  double listFps = 0, directFps = 0;
  scene.displayListFrame(0);  // uploads the atlases
  scene.directFrame(0);
  for (auto _ : state) {
    measure(scene, listFps, directFps);
  }
  state.counters["display_list_fps"] = listFps;
  state.counters["direct_fps"] = directFps;
  state.counters["cost_ratio"] = listFps > 0 ? directFps / listFps : 0;  // target <= 1.3
  state.counters["draw_calls"] = scene.renderer->lastDrawCalls();
}
BENCHMARK(BM_BattleScene300Sprites)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
