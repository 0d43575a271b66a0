// The recruitment carousel with a group of 30 cards (body picture, frame, plates, texts, marks),
// scrolled 7 points a frame across the whole group: each step sends "scroll", every card's look
// is recomputed, the loop advances one frame of virtual time (the cards' pulses run) and the stage
// is drawn offscreen. The baseline draws that frame's own quads again (the painter records what
// it sent: textures, geometry, runs of one texture; as many as the renderer's lastQuads) straight
// through SDL_RenderGeometry. Both run in the same process on the same renderer, each drawing
// all its frames in a row that one pixel read back ends, so the figures are of the drawing.
// Target: ratio, the carousel's cost over the baseline's, at most 1.3.
#include <benchmark/benchmark.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/Layer3DManager.h"
#include "data/DataManager.h"
#include "modules/heroTemple/HeroTemple.h"
#include "modules/heroVisit/HeroVisit.h"
#include "modules/heroVisit/HeroVisitUI.h"
#include "platform/display/Stage.h"
#include "platform/fs/AppDir.h"
#include "platform/render/Painter.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Loop.h"
#include "platform/text/Fonts.h"
#include "platform/texture/Texture.h"

using namespace platform;

namespace {

constexpr int kCards = 30;
constexpr double kStep = 7;

TexturePtr solid(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
  for (std::size_t i = 0; i < px.size(); i += 4) {
    px[i] = r;
    px[i + 1] = g;
    px[i + 2] = b;
    px[i + 3] = 255;
  }
  return Texture::fromPixels(w, h, px.data());
}

struct Bench {
  std::unique_ptr<Renderer> renderer;
  StagePtr stage = std::make_shared<Stage>();
  std::shared_ptr<modules::heroVisit::HeroVisitUI> page;
  std::filesystem::path dir;

  bool build() {
    renderer = benchsupport::offscreenRenderer("2");
    if (!renderer) return false;
    text::Fonts::instance().registerGameFace();
    Clock::instance().useVirtual(0);
    // The body picture, read by every card into its own store.
    dir = std::filesystem::temp_directory_path() / ("jh_bench_temple_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "Resource/common/heroBody");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 288, 432, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 110, 80, 50, 255));
    IMG_SavePNG(s, (dir / "Resource/common/heroBody/b1.jpg").c_str());
    SDL_FreeSurface(s);
    fs::AppDir::setRoot(dir);

    auto& shared = core::Global::assetManager();
    for (const char* n : {"plate1", "plate2", "plate3", "silver", "icon_bg", "icon_pos_1", "titleBtn", "main_attr_1"})
      shared.addTexture(n, solid(40, 40, 90, 90, 140));
    shared.addTexture("globalBtn1", solid(180, 70, 140, 90, 40));
    shared.addTexture("globalBtn3", solid(180, 70, 90, 90, 90));
    auto& temple = modules::heroTemple::HeroTemple::assetManager();
    for (int n = 1; n <= 9; ++n) temple.addTexture("title" + std::to_string(n), solid(200, 50, 40, 40, 40));
    for (const char* n : {"pos_right", "expSwapBtn", "soulSwapBtn"}) temple.addTexture(n, solid(60, 60, 60, 120, 60));
    auto& visit = modules::heroVisit::HeroVisit::assetManager();
    for (int f = 0; f < 4; ++f) {
      for (int k = 1; k <= 3; ++k) visit.addTexture("border" + std::to_string(f) + "_" + std::to_string(k), solid(60, 50, 160, 120, 60));
      visit.addTexture("d" + std::to_string(f), solid(90, 90, 120, 40, 40));
      visit.addTexture("soul" + std::to_string(f), solid(40, 40, 40, 120, 160));
    }
    for (const char* n : {"show", "get", "can", "bookBtn", "breakBtn"}) visit.addTexture(n, solid(120, 60, 60, 60, 120));

    using data::DataManager;
    Value recruit = Value::array(), heroes = Value::array();
    for (int i = 0; i < kCards; ++i) {
      const std::string id = std::to_string(1000 + i);
      recruit.push(Value::object({{"hero_id", id}, {"recruit_id", "1"}, {"recruit_need_lv", "10"}, {"token_item_id", "239"},
                                  {"item_id", "239"}, {"soul_item_id", "5000"}, {"sum_number", "1"}, {"visit_cost", "10"}}));
      heroes.push(Value::object({{"id", id}, {"hero_name", "侠客" + std::to_string(i + 1)}, {"rank", std::to_string(2 + i % 3)},
                                 {"position", "1"}, {"hero_ico", "1"}, {"main_attr", "1"}, {"star", "3"}}));
    }
    DataManager::setConfigData(DataManager::T_RECRUIT_HERO, recruit);
    DataManager::setConfigData(DataManager::T_HERO, heroes);
    DataManager::setData("role_data", Value::object({{"level", "15"}, {"token1", "5"}, {"money", "100"}, {"hero_ids", ""}}));

    page = std::make_shared<modules::heroVisit::HeroVisitUI>();
    stage->addChild(page);
    // The body pictures arrive through the loop.
    for (int i = 0; i < 2000; ++i) {
      bool all = true;
      for (const auto& c : page->cards()) all = all && c->drawn();
      if (all) return true;
      Loop::instance().step(16);
    }
    return false;
  }

  double position(int frame) const { return std::fmod(frame * kStep, 320.0 * (kCards - 1)); }
  void sync() { benchmark::DoNotOptimize(renderer->pixel(0, 0)); }

  void pageFrame(int frame) {
    page->carousel()->setHorizontalScrollPosition(position(frame));
    Loop::instance().step(1000.0 / 60);
    renderer->renderFrame(*stage);
  }

  void directFrame(const std::vector<platform::Painter::Run>& frameRuns) {
    SDL_Renderer* r = renderer->sdl();
    SDL_SetRenderTarget(r, nullptr);
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    for (const auto& run : frameRuns)
      SDL_RenderGeometry(r, run.texture, run.vertices.data(), int(run.vertices.size()), run.indices.data(),
                         int(run.indices.size()));
  }

  std::vector<platform::Painter::Run> runs;
};

void BM_TempleCarousel(benchmark::State& state) {
  Bench b;
  if (!b.build()) {
    state.SkipWithError("no renderer, no game face or no body pictures");
    return;
  }
  using Clock = std::chrono::steady_clock;
  const int frames = int(320 * (kCards - 1) / kStep);
  double pageMs = 0, directMs = 0;
  int quads = 0;
  for (auto _ : state) {
    Clock::duration pg{}, dr{};
    std::vector<std::vector<platform::Painter::Run>> recorded(frames);
    platform::Painter::recordRuns(&b.runs);
    for (int i = 0; i < frames; ++i) {
      b.runs.clear();
      auto t0 = Clock::now();
      b.pageFrame(i);
      pg += Clock::now() - t0;
      quads = b.renderer->lastQuads();
      recorded[i] = b.runs;
    }
    auto t0 = Clock::now();
    b.sync();
    auto t1 = Clock::now();
    platform::Painter::recordRuns(nullptr);
    for (const auto& frameRuns : recorded) b.directFrame(frameRuns);
    b.sync();
    pg += t1 - t0;
    dr += Clock::now() - t1;
    pageMs = std::chrono::duration<double, std::milli>(pg).count() / frames;
    directMs = std::chrono::duration<double, std::milli>(dr).count() / frames;
  }
  state.counters["carousel_ms_per_frame"] = pageMs;
  state.counters["direct_ms_per_frame"] = directMs;
  state.counters["ratio"] = directMs > 0 ? pageMs / directMs : 0;  // target <= 1.3
  state.counters["quads"] = quads;
  b.page->destroy();
  std::filesystem::remove_all(b.dir);
}

BENCHMARK(BM_TempleCarousel)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
