// The node map on the generated pack: frames of a node map with eight slots (heads, stars, rings
// where a node is not passed) and the drifting words, rendered offscreen with a one-pixel read-back,
// against the same frame's quads drawn straight through SDL_RenderGeometry (one call per run of one
// texture, as the painter recorded them), frames of the two ways alternating; cost ratio target 1.3.
// Then 200 pagings between two maps with nothing drawn: resident memory growth from paging 20 to 200
// against a baseline in the same run that builds and disposes the same eight slots' images 200 times
// without a pool; target: at most the baseline's growth plus 0.5 MB.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "BenchSupport.h"
#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "data/TableRouter.h"
#include "modules/fuben/Fuben.h"
#include "modules/fuben/model/FubenModel.h"
#include "modules/fuben/view/npcmap/NpcMap.h"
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
#include "platform/value/Json.h"

namespace fs = std::filesystem;
using modules::fuben::Fuben;
using modules::fuben::FubenModel;
using platform::Value;

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;
constexpr int kFrames = 600;
constexpr int kPagings = 200;

fs::path fixtures() {
  const fs::path root = benchsupport::sourceRoot();
  return root / "tools/standin/fixtures/dungeon";
}
double residentMb() {
  std::ifstream in("/proc/self/statm");
  long pages = 0, resident = 0;
  in >> pages >> resident;
  return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}
platform::TexturePtr atfTexture(const fs::path& p) {
  const std::string raw = benchsupport::readText(p);
  auto png = platform::atf::payload(platform::asBytes(raw));
  return png ? platform::Texture::fromBytes(*png) : nullptr;
}
void pump(int n) {
  for (int i = 0; i < n; ++i) platform::Loop::instance().step(kFrameMs);
}

// Eight normal nodes on map 103 and one on map 102, half of them not passed.
void fillModel() {
  for (const auto& e : fs::directory_iterator(fixtures() / "tables")) data::TableRouter::routeText(benchsupport::readText(e.path()));
  auto& m = FubenModel::getInstance();
  Value maps = Value::array({Value::object({{"map_id", 102}}), Value::object({{"map_id", 103}})});
  Value nodes = Value::array();
  for (int i = 0; i < 8; ++i)
    nodes.push(Value::object({{"node_id", 1101 + i}, {"map_id", 103}, {"is_pass", i % 2}, {"pass_star", i % 4}}));
  nodes.push(Value::object({{"node_id", 1004}, {"map_id", 102}, {"is_pass", 1}, {"pass_star", 2}}));
  m.parseUserData(Value::object({{"data", Value::object({{"mapList", maps}, {"nodeList", nodes}})}}));
  m.mapId = 103;
  // The heads the slots show, in the store as the module's preload leaves them.
  if (auto t = atfTexture(benchsupport::packDir() / "atf_a/headImg/1.atf")) Fuben::assetManager().addTexture("heroImg1", t);
}

bool setUp(std::unique_ptr<platform::Renderer>& renderer) {
  if (!fs::exists(benchsupport::packDir() / "atf_a/fuben/fuben.atf") || !fs::exists(fixtures() / "tables")) return false;
  renderer = benchsupport::offscreenRenderer("1");
  if (!renderer) return false;
  platform::Clock::instance().useVirtual(0);
  platform::Loop::instance().resync();
  platform::fs::AppDir::setRoot(benchsupport::packDir());
  platform::text::Fonts::instance().registerGameFace();
  core::Global::STAGE = &platform::NativeStage::instance();
  auto page = atfTexture(benchsupport::packDir() / "atf_a/fuben/fuben.atf");
  if (!page) return false;
  Fuben::assetManager().addTextureAtlas(
      "fuben", std::make_shared<platform::TextureAtlas>(page, benchsupport::readText(benchsupport::packDir() / "atf_a/fuben/fuben.xml")));
  fillModel();
  return true;
}

void BM_FubenNpcMapFrames(benchmark::State& state) {
  std::unique_ptr<platform::Renderer> renderer;
  if (!setUp(renderer)) {
    state.SkipWithError("no renderer, resource pack or dungeon fixture");
    return;
  }
  auto stage = std::make_shared<platform::Stage>();
  auto map = std::make_shared<modules::fuben::NpcMap>();
  stage->addChild(map);
  map->setPosition(0, 120);
  map->open();
  pump(30);  // the words' atlas and the rings load
  std::vector<platform::Painter::Run> runs;
  using C = std::chrono::steady_clock;
  double mapFps = 0, directFps = 0, quads = 0;
  for (auto _ : state) {
    C::duration mapT{}, directT{};
    long q = 0;
    platform::Painter::recordRuns(&runs);
    for (int f = 0; f < kFrames; ++f) {
      runs.clear();
      const auto t0 = C::now();
      platform::Loop::instance().step(kFrameMs);
      renderer->renderFrame(*stage);
      benchmark::DoNotOptimize(renderer->pixel(0, 0));
      const auto t1 = C::now();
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
      mapT += t1 - t0;
      directT += t2 - t1;
    }
    platform::Painter::recordRuns(nullptr);
    mapFps = kFrames / std::chrono::duration<double>(mapT).count();
    directFps = kFrames / std::chrono::duration<double>(directT).count();
    quads = double(q) / kFrames;
  }
  state.counters["map_fps"] = mapFps;
  state.counters["direct_fps"] = directFps;
  state.counters["cost_ratio"] = mapFps > 0 ? directFps / mapFps : 0;  // target <= 1.3
  state.counters["quads_per_frame"] = quads;
  map->removeFromParent();
  map->dispose();
}
BENCHMARK(BM_FubenNpcMapFrames)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_FubenNpcMapPaging(benchmark::State& state) {
  std::unique_ptr<platform::Renderer> renderer;
  if (!setUp(renderer)) {
    state.SkipWithError("no renderer, resource pack or dungeon fixture");
    return;
  }
  auto stage = std::make_shared<platform::Stage>();
  auto map = std::make_shared<modules::fuben::NpcMap>();
  stage->addChild(map);
  auto& m = FubenModel::getInstance();
  for (auto _ : state) {
    double map20 = 0, map200 = 0, bare20 = 0, bare200 = 0;
    for (int i = 1; i <= kPagings; ++i) {
      m.mapId = i % 2 ? 102 : 103;
      map->open();
      pump(1);
      if (i == 20) map20 = residentMb();
      if (i == kPagings) map200 = residentMb();
    }
    // The same eight slots' images, made and disposed each time without a pool.
    auto& am = Fuben::assetManager();
    for (int i = 1; i <= kPagings; ++i) {
      auto holder = std::make_shared<platform::Sprite>();
      for (int s = 0; s < 8; ++s)
        for (const char* n : {"headBg", "heroImg1", "headBox", "star0", "star1", "word0", "saodan"})
          holder->addChild(std::make_shared<platform::Image>(am.getTexture(n)));
      stage->addChild(holder);
      pump(1);
      holder->removeFromParent();
      holder->dispose();
      if (i == 20) bare20 = residentMb();
      if (i == kPagings) bare200 = residentMb();
    }
    state.counters["paging_growth_mb"] = map200 - map20;
    state.counters["bare_growth_mb"] = bare200 - bare20;
    state.counters["growth_over_bare_mb"] = (map200 - map20) - (bare200 - bare20);  // target <= 0.5
  }
  map->removeFromParent();
  map->dispose();
}
BENCHMARK(BM_FubenNpcMapPaging)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
