// The floor grid on the generated pack: 200 floors in a row built from the cell pool with init,
// nothing drawn; resident memory growth from floor 20 to 200 against a baseline in the same run that
// makes and disposes 25 cells' images of the same textures 200 times without a pool; target: at
// most the baseline's growth plus 0.5 MB.
// Then the frame cost of a busy floor (25 revealed cells with their contents, particles on the
// silver, stamina and player cells, the monster clips, a pick-all in flight), rendered offscreen with
// a one-pixel read-back, against the same frame's quads drawn straight through SDL_RenderGeometry
// (one call per run of one texture, as the painter recorded them); cost ratio target 1.5.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <pugixml.hpp>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "BenchSupport.h"
#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/MessageManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/fuben/Fuben.h"
#include "modules/fuben/model/FubenModel.h"
#include "modules/fuben/view/grid/GridArea.h"
#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "platform/fs/AppDir.h"
#include "platform/render/Painter.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Loop.h"
#include "platform/runtime/NativeStage.h"
#include "platform/text/Fonts.h"
#include "platform/texture/AtfContainer.h"
#include "platform/texture/TextureAtlas.h"
#include "platform/texture/TextureSource.h"

namespace fs = std::filesystem;
using modules::fuben::Fuben;
using modules::fuben::FubenModel;
using platform::Value;

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;
constexpr int kFloors = 200;

double residentMb() {
  std::ifstream in("/proc/self/statm");
  long pages = 0, resident = 0;
  in >> pages >> resident;
  return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}
void pump(int n) {
  for (int i = 0; i < n; ++i) platform::Loop::instance().step(kFrameMs);
}

// A floor of every kind of cell: closed ones, revealed silver, stamina, items and monsters, a guard.
Value floorOf(int k) {
  Value cells = Value::array();
  for (int i = 1; i <= 25; ++i) {
    const int type = i == 1 ? 1 : i == 25 ? 2 : i == 7 ? 4 : 0;
    const int content = i == 7 || i == 25 ? 3 : (i + k) % 6;
    const int status = i == 1 || i % 3 == 0 ? 1 : 0;
    cells.push(Value::object({{"index", i}, {"type", type}, {"dataType", content == 4 ? 5 : content},
                              {"lattice_type", i % 2}, {"status", status}, {"exp", 0},
                              {"val", content == 4 ? Value("305:1") : Value(10)}}));
  }
  return Value::object({{"data", Value::object({{"node_id", 9001}, {"map_id", 101}, {"floor", 1},
                                                {"upLevel", Value::object({{"level", 1}, {"curr_exp", 0}, {"next_exp", 100}})},
                                                {"itemList", Value::object()}, {"nodeFloorInfo", cells}})}});
}

bool setUp(std::unique_ptr<platform::Renderer>& renderer) {
  if (!fs::exists(benchsupport::packDir() / "atf_a/fuben/grid.atf")) return false;
  renderer = benchsupport::offscreenRenderer("1");
  if (!renderer) return false;
  platform::Clock::instance().useVirtual(0);
  platform::Loop::instance().resync();
  platform::fs::AppDir::setRoot(benchsupport::packDir());
  platform::text::Fonts::instance().registerGameFace();
  core::Global::STAGE = &platform::NativeStage::instance();
  const std::string raw = benchsupport::readText(benchsupport::packDir() / "atf_a/fuben/grid.atf");
  auto png = platform::atf::payload(platform::asBytes(raw));
  auto page = png ? platform::Texture::fromBytes(*png) : nullptr;
  if (!page) return false;
  Fuben::assetManager().addTextureAtlas(
      "grid", std::make_shared<platform::TextureAtlas>(page, benchsupport::readText(benchsupport::packDir() / "atf_a/fuben/grid.xml")));
  for (int i = 1; i <= 3; ++i) {
    const std::string name = "particle" + std::to_string(i);
    auto doc = std::make_shared<pugi::xml_document>();
    if (doc->load_string(benchsupport::readText(benchsupport::packDir() / ("Resource/fuben/particle/" + name + ".xml")).c_str()))
      Fuben::assetManager().addXml(name, doc);
  }
  FubenModel::getInstance().npcNodeBg = "1";
  return true;
}

// Every cell revealed: the entry, six silver, four stamina, four items, three players, monsters
// (a guard, small ones and the exit's), wine, dice and a word.
Value busyFloor() {
  const int contents[25] = {0, 1, 2, 5, 4, 1, 3, 1, 2, 5, 7, 1, 4, 8, 2, 5, 1, 9, 3, 2, 1, 5, 4, 3, 3};
  Value cells = Value::array();
  for (int i = 1; i <= 25; ++i) {
    const int content = contents[i - 1];
    const int type = i == 1 ? 1 : i == 25 ? 2 : i == 7 ? 4 : 0;
    Value c = Value::object({{"index", i}, {"type", type}, {"dataType", content}, {"lattice_type", i % 2},
                             {"status", 1}, {"exp", 0}, {"isLight", 1},
                             {"val", content == 5 ? Value("305:1") : Value(10)}});
    if (content == 4) c.set("player", Value::object({{"user_name", "过路侠客"}}));
    cells.push(c);
  }
  return Value::object({{"data", Value::object({{"node_id", 9001}, {"map_id", 101}, {"floor", 1},
                                                {"upLevel", Value::object({{"level", 1}, {"curr_exp", 0}, {"next_exp", 100}})},
                                                {"itemList", Value::object()}, {"nodeFloorInfo", cells}})}});
}

void BM_FubenFloorPool(benchmark::State& state) {
  std::unique_ptr<platform::Renderer> renderer;
  if (!setUp(renderer)) {
    state.SkipWithError("no renderer or resource pack");
    return;
  }
  auto stage = std::make_shared<platform::Stage>();
  auto host = std::make_shared<platform::Sprite>();
  stage->addChild(host);
  auto grid = std::make_shared<modules::fuben::GridArea>();
  grid->setPosition(0, 199);
  host->addChild(grid);
  auto& m = FubenModel::getInstance();
  for (auto _ : state) {
    double grid20 = 0, grid200 = 0, bare20 = 0, bare200 = 0;
    for (int i = 1; i <= kFloors; ++i) {
      m.parseGrid(floorOf(i));
      grid->init();
      pump(1);
      if (i == 20) grid20 = residentMb();
      if (i == kFloors) grid200 = residentMb();
    }
    auto& am = Fuben::assetManager();
    for (int i = 1; i <= kFloors; ++i) {
      auto holder = std::make_shared<platform::Sprite>();
      for (int c = 0; c < 25; ++c)
        for (const char* n : {"grid1", "grid5", "moneyGrid", "gridMonster_1"})
          holder->addChild(std::make_shared<platform::Image>(am.getTexture(n)));
      host->addChild(holder);
      pump(1);
      holder->removeFromParent();
      holder->dispose();
      if (i == 20) bare20 = residentMb();
      if (i == kFloors) bare200 = residentMb();
    }
    state.counters["floor_growth_mb"] = grid200 - grid20;
    state.counters["bare_growth_mb"] = bare200 - bare20;
    state.counters["growth_over_bare_mb"] = (grid200 - grid20) - (bare200 - bare20);  // target <= 0.5
  }
  grid->dispose();
  host->removeFromParent(true);
}
BENCHMARK(BM_FubenFloorPool)->Unit(benchmark::kMillisecond)->Iterations(1);

constexpr int kBusyFrames = 600;
// A new busy floor and pick-all this often, so one is always in flight.
constexpr int kPickEvery = 90;

void BM_FubenBusyFloorFrames(benchmark::State& state) {
  std::unique_ptr<platform::Renderer> renderer;
  if (!setUp(renderer)) {
    state.SkipWithError("no renderer or resource pack");
    return;
  }
  auto stage = std::make_shared<platform::Stage>();
  auto host = std::make_shared<platform::Sprite>();
  stage->addChild(host);
  auto grid = std::make_shared<modules::fuben::GridArea>();
  grid->setPosition(0, 199);
  host->addChild(grid);
  auto& m = FubenModel::getInstance();
  auto freshFloor = [&] {
    m.parseGrid(busyFloor());
    grid->init();
    // Some time for the particles to fill, then the pick-all starts its streams.
    pump(20);
    core::MessageManager::dispatch(events::ModuleMsgEvent::FUBEN_PICK_ALL, "nextLayer");
  };
  std::vector<platform::Painter::Run> runs;
  using C = std::chrono::steady_clock;
  double floorFps = 0, directFps = 0, quads = 0;
  for (auto _ : state) {
    C::duration floorT{}, directT{};
    long q = 0;
    for (int f = 0; f < kBusyFrames; ++f) {
      if (f % kPickEvery == 0) freshFloor();  // outside the timed part
      platform::Painter::recordRuns(&runs);
      runs.clear();
      const auto t0 = C::now();
      platform::Loop::instance().step(kFrameMs);
      renderer->renderFrame(*stage);
      benchmark::DoNotOptimize(renderer->pixel(0, 0));
      const auto t1 = C::now();
      platform::Painter::recordRuns(nullptr);
      q += renderer->lastQuads();
      SDL_Renderer* r = renderer->sdl();
      SDL_SetRenderTarget(r, nullptr);
      SDL_RenderSetClipRect(r, nullptr);
      SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
      SDL_RenderClear(r);
      SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
      int drawn = 0;
      for (const auto& run : runs) {
        SDL_RenderGeometry(r, run.texture, run.vertices.data(), int(run.vertices.size()), run.indices.data(),
                           int(run.indices.size()));
        drawn += int(run.indices.size()) / 6;
      }
      benchmark::DoNotOptimize(renderer->pixel(0, 0));
      const auto t2 = C::now();
      if (drawn != renderer->lastQuads()) state.SkipWithError("the recorded runs are not the frame's quads");
      floorT += t1 - t0;
      directT += t2 - t1;
    }
    floorFps = kBusyFrames / std::chrono::duration<double>(floorT).count();
    directFps = kBusyFrames / std::chrono::duration<double>(directT).count();
    quads = double(q) / kBusyFrames;
  }
  state.counters["floor_fps"] = floorFps;
  state.counters["direct_fps"] = directFps;
  state.counters["cost_ratio"] = floorFps > 0 ? directFps / floorFps : 0;  // target <= 1.5
  state.counters["quads_per_frame"] = quads;
  grid->dispose();
  host->removeFromParent(true);
}
BENCHMARK(BM_FubenBusyFloorFrames)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
