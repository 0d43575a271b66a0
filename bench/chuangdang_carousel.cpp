// The stage carousel dragged across a map of 30 stages for 300 frames (seven cards with their
// pictures, frames, banners, names and stars, shifting as the finger passes 70 points), drawn
// through the display list, against the same frame's quads sent straight through
// SDL_RenderGeometry (one call per run of quads that share a texture, as the painter sent them).
// Each way draws its 300 frames in a row and one pixel read back ends them, so the figures are of
// the drawing, not of 300 waits for the GPU. Target: cost_ratio at most 1.3.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "BenchSupport.h"
#include "core/Global.h"
#include "data/DataManager.h"
#include "data/GatewayDB.h"
#include "data/MapDB.h"
#include "events/ModuleMsgEvent.h"
#include "core/MessageManager.h"
#include "modules/chuangdang/Chuangdang.h"
#include "modules/chuangdang/model/ChuangdangModel.h"
#include "modules/chuangdang/view/GatewayList.h"
#include "platform/display/Stage.h"
#include "platform/input/TouchProcessor.h"
#include "platform/render/Painter.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Loop.h"
#include "platform/runtime/NativeStage.h"
#include "platform/text/Fonts.h"
#include "platform/texture/TextureAtlas.h"

namespace fs = std::filesystem;
namespace cd = modules::chuangdang;
using platform::Value;

namespace {

// Drags the stage list back and forth with a synthetic finger and compares the time with a plain
// replay of the recorded geometry. Carousel::build fills the asset store, the tables and the
// model, then creates the list and sends it the message that opens the map.
// BM_CarouselDrag30Stages copies each frame's runs out of Carousel::runs as it drags, and
// directFrame draws those copies afterwards, so the textures they point to must outlive the drag.
constexpr double kFrameMs = 1000.0 / 60.0;
constexpr int kStages = 30, kFrames = 300;

// A file that reads as empty gives nullptr, which build turns into a failure instead of measuring
// without pictures.
platform::TexturePtr picture(const fs::path& p) {
  const std::string raw = benchsupport::readText(p);
  return raw.empty() ? nullptr : platform::Texture::fromBytes(platform::asBytes(raw));
}

struct Carousel {
  std::unique_ptr<platform::Renderer> renderer;
  platform::StagePtr stage = std::make_shared<platform::Stage>();
  std::shared_ptr<cd::GatewayList> list;
  std::vector<platform::Painter::Run> runs;

  // The order matters: pictures, tables and model are in place before the list is made, and the
  // list exists before the message is dispatched. Returns false without a renderer or one of the
  // three pictures, or when the list ends up with no middle card.
  bool build() {
    renderer = benchsupport::offscreenRenderer("1");
    if (!renderer) return false;
    const fs::path res = benchsupport::packDir();
    auto page = picture(res / "atf_a/chuangdang/chuangdang.png");
    if (!page) return false;
    auto& store = cd::Chuangdang::assetManager();
    store.addTextureAtlas("chuangdang",
                          std::make_shared<platform::TextureAtlas>(page, benchsupport::readText(res / "atf_a/chuangdang/chuangdang.xml")));
    auto stagePic = picture(res / "Images/mapImg/st101.jpg");
    auto block = picture(res / "Images/mapImg/block1.jpg");
    if (!stagePic || !block) return false;
    store.addTexture("ptnl_block1", block);
    store.addTexture("ptnl_block2", block);
    platform::Clock::instance().useVirtual(0);
    core::Global::STAGE = &platform::NativeStage::instance();
    data::DataManager::setData("role_data", Value::object({{"id", 501}, {"level", 50}, {"curr_vit", 100}}));
    auto map = std::make_shared<data::MapVo>();
    map->id = 1;
    map->name = "1.青石镇";
    map->perfectAward = "0";
    data::MapDB::getInstance().db[1] = map;
    auto& model = cd::ChuangdangModel::getInstance();
    model.openMapList = Value::array({Value::object({{"map_id", 1}, {"is_perfect", 0}, {"is_receive", 0}})});
    Value stages = Value::array();
    for (int i = 0; i < kStages; ++i) {
      auto vo = std::make_shared<data::GatewayVo>();
      vo->id = 100 + i;
      vo->mapId = 1;
      // Chains the stages by id: stage 0 (id 100) points to 101, and the last, id 129, gets 0 to
      // end the chain.
      vo->nextNodeId = i + 1 < kStages ? 101 + i : 0;
      vo->name = "第" + std::to_string(i + 1) + "关";
      vo->ico = "b" + std::to_string(i);
      vo->firstAward = vo->passAward = "0";
      data::GatewayDB::getInstance().db[vo->id] = vo;
      // One picture per stage, as the cards load them.
      store.addTexture("ptnl_" + vo->ico, stagePic);
      // Stars run 1, 2, 3, 1 and so on, so the cards in view differ in how many they show.
      stages.push(Value::object({{"map_id", 1}, {"node_id", vo->id}, {"is_pass", "1"}, {"pass_star", 1 + i % 3}}));
    }
    model.gatewayList = Value::object({{"1", stages}});
    model.dataInit = true;
    list = std::make_shared<cd::GatewayList>();
    list->setY(410);
    stage->addChild(list);
    // Node 100 is the first stage of the map filled in above.
    core::MessageManager::dispatch(events::ModuleMsgEvent::MAP_GATEWAY_LIST, 1,
                                   Value::object({{"nodeId", 100}}));
    return list->middle() != nullptr;
  }

  void sync() { benchmark::DoNotOptimize(renderer->pixel(0, 0)); }

  // Does no read-back itself; the caller syncs once after the whole row of frames. State is reset
  // first since the display list may have left its own target, clip or colour.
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
};

void BM_CarouselDrag30Stages(benchmark::State& state) {
  Carousel c;
  if (!c.build()) {
    state.SkipWithError("no renderer or no resource pack");
    return;
  }
  using Clock = std::chrono::steady_clock;
  double listFps = 0, directFps = 0, quadsPerFrame = 0, shifts = 0;
  long quadMismatch = 0;
  c.renderer->renderFrame(*c.stage);  // uploads the pictures
  // The speeds, quads and shifts are overwritten by each iteration, so the last one is reported,
  // while quadMismatch adds up over them all.
  for (auto _ : state) {
    Clock::duration listT{}, directT{};
    long quads = 0;
    int moved = 0;
    double x = 320;
    int dir = -1;
    auto& touches = c.stage->touches();
    touches.began(x, 300);
    std::vector<std::vector<platform::Painter::Run>> recorded(kFrames);
    platform::Painter::recordRuns(&c.runs);
    for (int f = 0; f < kFrames; ++f) {
      const int before = c.list->selection;
      // Left across the map and back, 9 points a frame.
      if (c.list->selection >= static_cast<int>(c.list->entries.size()) - 1) dir = 1;
      if (c.list->selection <= 0) dir = -1;
      // The finger is not held to the stage: forty frames leftward take x from 320 to -40. At 9
      // points a frame, 70 points are passed about every eight frames.
      x += 9 * dir;
      c.runs.clear();
      // Just the touch, the step and the render are timed; counting quads and copying runs stay
      // outside the clock.
      auto t0 = Clock::now();
      touches.moved(x, 300);
      platform::Loop::instance().step(kFrameMs);
      c.renderer->renderFrame(*c.stage);
      listT += Clock::now() - t0;
      int runQuads = 0;
      // A quad is two triangles, six indices, so a run of 24 indices counts as 4 quads. A total
      // unlike the renderer's means the replay would not draw the same frame.
      for (const auto& run : c.runs) runQuads += static_cast<int>(run.indices.size() / 6);
      if (runQuads != c.renderer->lastQuads()) ++quadMismatch;
      quads += c.renderer->lastQuads();
      // A copy is needed, as the next frame clears c.runs.
      recorded[f] = c.runs;
      moved += c.list->selection != before;
    }
    auto t0 = Clock::now();
    // Finishes the carousel's pending drawing before t1 and charges it to listT; otherwise that
    // work would spill into the baseline's time.
    c.sync();
    auto t1 = Clock::now();
    platform::Painter::recordRuns(nullptr);
    for (const auto& frameRuns : recorded) c.directFrame(frameRuns);
    c.sync();
    listT += t1 - t0;
    directT += Clock::now() - t1;
    // Lifts the finger so that the next iteration can begin a new touch; the list keeps the
    // selection it has reached.
    touches.ended(x, 300);
    const double ls = std::chrono::duration<double>(listT).count(), ds = std::chrono::duration<double>(directT).count();
    listFps = ls > 0 ? kFrames / ls : 0;
    directFps = ds > 0 ? kFrames / ds : 0;
    quadsPerFrame = double(quads) / kFrames;
    shifts = moved;
  }
  state.counters["carousel_fps"] = listFps;
  state.counters["direct_fps"] = directFps;
  // Frame rates are inverse to cost, hence direct over carousel: 300 frames in 0.39 s against 0.30
  // s are about 769 and 1000 fps, a ratio of 1.3.
  state.counters["cost_ratio"] = listFps > 0 ? directFps / listFps : 0;  // target <= 1.3
  state.counters["quads_per_frame"] = quadsPerFrame;
  state.counters["quad_mismatch_frames"] = double(quadMismatch);  // target 0
  state.counters["shifts"] = shifts;
  // A single differing frame marks the whole run as failed, since the two sides then did not draw
  // the same quads.
  if (quadMismatch) state.SkipWithError("the recorded runs differ from the renderer's quads");
}
BENCHMARK(BM_CarouselDrag30Stages)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
