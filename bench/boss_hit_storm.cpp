// The boss event's battle screen under a storm of hits: 20 hit pushes a second (one every third
// frame at 60 frames a second) for 60 virtual seconds, each starting the quake, a slash and a
// rising text; the loop advances one frame of virtual time and the stage is drawn offscreen. The
// event's atlas and pictures come from the generated pack (build/res) when it is there. The
// baseline draws that frame's own quads again (as many as the renderer's lastQuads) straight
// through SDL_RenderGeometry, frames alternating in the same run; a one-pixel read-back ends
// every frame.
// Target: ratio, the screen's cost over the baseline's, at most 1.3.
#include <benchmark/benchmark.h>
#include <SDL2/SDL.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "core/Config.h"
#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/MessageManager.h"
#include "core/net/NetRecvEvent.h"
#include "data/DataManager.h"
#include "modules/activity/guangmingding/GuangMingDing.h"
#include "modules/activity/guangmingding/model/GMDModel.h"
#include "modules/activity/guangmingding/view/BattleUI.h"
#include "platform/display/Stage.h"
#include "platform/fs/AppDir.h"
#include "platform/render/Painter.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Loop.h"
#include "platform/text/Fonts.h"
#include "platform/texture/Texture.h"

using namespace platform;
namespace gmd = modules::activity::guangmingding;

namespace {

// Drives the battle screen and a replay of its own quads in alternating frames and reports the
// cost of each. Bench::build makes the renderer, textures, model and screen once; BM_BossHitStorm
// then calls screenFrame and directFrame in turn. The two are joined by Bench::runs, which the
// Painter fills while the screen draws and directFrame reads back, so it has to be emptied before
// each screen frame and replayed before the next.
constexpr int kFrames = 60 * 60;
constexpr int kHitEvery = 3;

// Fills all four bytes of a pixel with 160, so the picture is a half-transparent grey that still
// needs blending. Casting w first keeps the product in size_t; 120 by 60 takes 28,800 bytes.
TexturePtr solid(int w, int h) {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4, 160);
  return Texture::fromPixels(w, h, px.data());
}

struct Bench {
  std::unique_ptr<Renderer> renderer;
  StagePtr stage = std::make_shared<Stage>();
  std::shared_ptr<gmd::BattleUI> screen;
  std::vector<platform::Painter::Run> runs;
  bool onPack = false;

  // Fails when there is no renderer; a missing or incomplete pack just leaves onPack false and
  // plain pictures are used. The role data and the model are filled in before the screen is
  // created and initialised.
  bool build() {
    renderer = benchsupport::offscreenRenderer("2");
    if (!renderer) return false;
    text::Fonts::instance().registerGameFace();
    Clock::instance().useVirtual(0);
    auto& am = gmd::GuangMingDing::assetManager();
    const auto pack = benchsupport::packDir();
    if (!pack.empty() && std::filesystem::exists(pack / "Resource/activity/GMD.xml")) {
      fs::AppDir::setRoot(pack);
      const std::string root = core::Config::RES_PATH;
      am.enqueueWithName(root + "activity/GMD.xml", "GMD");
      am.enqueueWithName(root + "activity/GMD.png", "GMD");
      am.enqueueWithName(root + "activity/bg2.jpg", "bg2");
      am.enqueueWithName(root + "common/heroBody/b997.jpg", "boss1");
      bool done = false;
      am.loadQueue([&](double r) { done = r >= 1; });
      // Virtual time moves only when stepped, so the loading is pumped here, for at most 2000
      // steps of 16 ms (32 virtual seconds), rather than waiting forever on a load that never
      // ends.
      for (int i = 0; i < 2000 && !done; ++i) Loop::instance().step(16);
      onPack = done && am.getTexture("bossEct3");
    }
    if (!onPack)
      for (const char* n : {"headBorder", "bossHurtBorder", "xuetiao1", "xuetiao2", "xuetiao3", "xuetiao4", "zheng",
                            "xie", "box1", "hp1", "hp2", "hpArrow", "bossEct3", "startBtn1", "startBtn2", "lijifuhuo",
                            "gobackBtn", "paihang", "bg2", "boss1"})
        am.addTexture(n, solid(120, 60));
    data::DataManager::setData("role_data", Value::object({{"user_name", "甲"}, {"level", "20"}, {"yb", "30"}}));
    auto& m = gmd::GMDModel::getInstance();
    m.hpLayer = 3;
    m.maxHp = m.nowHp = 900000;
    m.bossLayer = 1;
    m.bossName = "第一关";
    screen = std::make_shared<gmd::BattleUI>();
    stage->addChild(screen);
    screen->init();
    return true;
  }

  // Reading a pixel back makes SDL carry out the drawing still queued, so its cost lands inside
  // the timed span.
  void sync() { benchmark::DoNotOptimize(renderer->pixel(0, 0)); }

  // The hit goes out before the step, so its effects start within the same frame. Frames 0, 3, 6
  // up to 3597 carry one, 1200 in all; the last sends 900000 - 3597 * 50 = 720150, so the boss
  // never runs out of blood.
  void screenFrame(int frame) {
    if (frame % kHitEvery == 0) {
      const int hp = 900000 - frame * 50;
      core::MessageManager::dispatch(
          core::net::NetRecvEvent::GMD_SYNC_DATA,
          Value::object({{"data", Value::object({{"blood_number", 3}, {"boss_name", "第一关"}, {"faction_1_hurt", frame},
                                                 {"faction_2_hurt", 2 * frame}, {"curr_hp", hp}, {"sum_hp", 900000},
                                                 {"node_order", 1}, {"user_name", "萧远山"}, {"hurtHP", 50}})}}));
    }
    Loop::instance().step(1000.0 / 60);
    renderer->renderFrame(*stage);
    sync();
  }

  // Target, clip and draw colour are set afresh because the screen's drawing may have left others
  // behind. The blend mode set here applies to runs without a texture; textured ones use their
  // texture's own.
  void directFrame() {
    SDL_Renderer* r = renderer->sdl();
    SDL_SetRenderTarget(r, nullptr);
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    for (const auto& run : runs)
      SDL_RenderGeometry(r, run.texture, run.vertices.data(), int(run.vertices.size()), run.indices.data(),
                         int(run.indices.size()));
    sync();
  }
};

void BM_BossHitStorm(benchmark::State& state) {
  Bench b;
  if (!b.build()) {
    state.SkipWithError("no renderer");
    return;
  }
  using Clock = std::chrono::steady_clock;
  double screenMs = 0, directMs = 0;
  int quads = 0;
  for (auto _ : state) {
    Clock::duration sc{}, dr{};
    platform::Painter::recordRuns(&b.runs);
    for (int i = 0; i < kFrames; ++i) {
      // Left uncleared, the list would keep earlier frames' runs and the baseline would draw more
      // than the screen did.
      b.runs.clear();
      auto t0 = Clock::now();
      b.screenFrame(i);
      auto t1 = Clock::now();
      quads = b.renderer->lastQuads();
      b.directFrame();
      auto t2 = Clock::now();
      sc += t1 - t0;
      dr += t2 - t1;
    }
    platform::Painter::recordRuns(nullptr);
    screenMs = std::chrono::duration<double, std::milli>(sc).count() / kFrames;
    directMs = std::chrono::duration<double, std::milli>(dr).count() / kFrames;
  }
  state.counters["screen_ms_per_frame"] = screenMs;
  state.counters["direct_ms_per_frame"] = directMs;
  // A mean of 0.26 ms against 0.20 ms gives 1.3. Zero here means that no baseline time was
  // measured, not that the screen was free.
  state.counters["ratio"] = directMs > 0 ? screenMs / directMs : 0;  // target <= 1.3
  state.counters["quads"] = quads;
  state.counters["on_pack"] = b.onPack ? 1 : 0;
  b.screen->destroy();
}

// One iteration already holds 3600 pairs of frames.
BENCHMARK(BM_BossHitStorm)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
