// The victory page's showing over the last wave's field: five items with two equipment bursts, the
// three stars and the rating animation, on the virtual clock at 1/60 s a frame and rendered
// offscreen with a one-pixel read-back; against, in the same run, each frame's own quads drawn
// again straight through SDL_RenderGeometry, frames of the two ways alternating. Then whole showings
// (shown, buttons, closed) are repeated and the resident memory is read after 3 and after 30.
// Targets: cost_ratio at most 1.3; growth_3_to_30_mb within 3 MB of the battle store's bare cycle
// (bench_fight_store_cycle) over the same count.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "BenchSupport.h"
#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "data/DataManager.h"
#include "modules/fight/Fight.h"
#include "modules/fight/model/FightModel.h"
#include "modules/fight/view/FightOverUI.h"
#include "modules/fight/view/victory/FightVictory.h"
#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "platform/render/Painter.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Loop.h"
#include "platform/texture/AtfContainer.h"
#include "platform/texture/TextureAtlas.h"
#include "platform/value/Json.h"
#include "support/memory/Rss.h"

using namespace modules::fight;
namespace fs = std::filesystem;
using platform::Value;

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;

// An .atf file is a container, so its payload is unwrapped before decoding; a file with another
// extension is decoded as it stands. An .atf without a usable payload gives null, which callers
// check before they register or show the texture.
platform::TexturePtr texture(const fs::path& p) {
  const std::string raw = benchsupport::readText(p);
  const auto bytes = platform::asBytes(raw);
  if (p.extension() == ".atf") {
    auto png = platform::atf::payload(bytes);
    return png ? platform::Texture::fromBytes(*png) : nullptr;
  }
  return platform::Texture::fromBytes(bytes);
}

// Registers the page image and its XML as one atlas under the given name. The image is tried
// first, so a picture that does not load returns false before the XML is read or the store is
// changed.
bool atlas(platform::assets::AssetManager& store, const std::string& name, const fs::path& image, const fs::path& xml) {
  auto page = texture(image);
  if (!page) return false;
  store.addTextureAtlas(name, std::make_shared<platform::TextureAtlas>(page, benchsupport::readText(xml)));
  return true;
}

// Item rows for "base_item". They carry the same five ids that award() lists, so an id added there
// needs a row here as well.
Value itemRows() {
  auto row = [](const char* id, const char* type) {
    return Value::object({{"id", id}, {"item_ico", id}, {"type", type}, {"rank", "2"}, {"equ_type", "1"}});
  };
  return Value::array({row("1001", "2"), row("1002", "2"), row("4001", "4"), row("239", "1"), row("2001", "3")});
}

Value award() {
  Value list = Value::array();
  for (const char* id : {"239", "1001", "4001", "1002", "2001"}) list.push(Value::object({{"id", id}, {"number", 1}}));
  return Value::object({{"star", 3}, {"level", "12"}, {"exp", "50"}, {"money", "100"}, {"ll", "20"},
                        {"popularity", "0"}, {"gx", "0"}, {"sq", "0"}, {"currExp", "60"}, {"sumExp", "100"},
                        {"nodeAward", list}, {"tipWords", Value::array()}});
}

// The renderer and the panel are null until build() has returned true, so no other method may be
// called before that. The recorded quads live here too, because directFrame() replays what the
// page's own frame left in them.
struct Scene {
  std::unique_ptr<platform::Renderer> renderer;
  platform::StagePtr stage = std::make_shared<platform::Stage>();
  std::shared_ptr<FightOverUI> panel;

  // Fills the stores, the item config and the clock before it constructs the panel, so all of them
  // are in place when the panel's code first runs. A missing atlas or panel background returns
  // false and leaves the stores partly filled; a missing field picture is tolerated.
  bool build() {
    renderer = benchsupport::offscreenRenderer("1");
    if (!renderer) return false;
    const fs::path res = benchsupport::packDir();
    auto& store = Fight::assetManager();
    auto& shared = core::Global::assetManager();
    if (!atlas(store, "fight", res / "atf_a/fight/fight.atf", res / "atf_a/fight/fight.xml")) return false;
    if (!atlas(shared, "global", res / "atf_a/common/global.atf", res / "atf_a/common/global.xml")) return false;
    if (!atlas(shared, "PropsBoxEct", res / "Resource/common/PropsBoxEct.png", res / "Resource/common/PropsBoxEct.xml"))
      return false;
    // The atlas and the parsed export JSON share one name, so a name in this list needs three
    // files side by side: .png, .xml and .ExportJson.
    for (const char* doc : {"fightvictory1", "fightvictory2", "fightvictory3", "EquipExplode", "UpgradeVipBtn"}) {
      const fs::path base = res / "Resource/fight" / doc;
      if (!atlas(store, doc, base.string() + ".png", base.string() + ".xml")) return false;
      store.addObject(doc, platform::json::parseOrUndefined(benchsupport::readText(base.string() + ".ExportJson")));
    }
    auto bg = texture(res / "Resource/fight/fightoverBg.png");
    if (!bg) return false;
    store.addTexture("fightoverBg", bg);
    // The last wave's field under the panel.
    if (auto field = texture(res / "Resource/fight/bg/0.jpg")) stage->addChild(std::make_shared<platform::Image>(field));
    data::DataManager::setConfigData("base_item", itemRows());
    // Time starts at 0 and moves by the steps the loops below pass in, so the animation's progress
    // does not depend on how fast the machine renders.
    platform::Clock::instance().useVirtual(0);
    panel = std::make_shared<FightOverUI>();
    stage->addChild(panel);
    return true;
  }

  // Sets the model before showing the panel. The result has to be written afresh for each showing,
  // because close() clears it.
  void show() {
    auto& m = FightModel::getInstance();
    m.from = FightModel::FROM_XIURU;
    m.battleResult = Value::object({{"victory", 1}});
    m.battleAward = award();
    m.isReplay = false;
    panel->show();
  }
  // The close button becoming visible marks the end of a showing. Both loops below poll this and
  // carry a frame cap in case it never appears.
  bool done() const { return panel->closeButton()->visible(); }
  void close() {
    panel->onExitFight();
    FightModel::getInstance().battleResult = Value();
  }
  // The pixel can be read only once the drawing before it has been carried out, so this pulls
  // queued rendering work into the timed span.
  void sync() { benchmark::DoNotOptimize(renderer->pixel(0, 0)); }

  // Replays the recorded quads without the display list. It ends with the same read-back as the
  // page's frame, so both timings include that cost.
  void directFrame() {
    SDL_Renderer* r = renderer->sdl();
    // Target, clip, colour and blend mode are renderer state that persists between calls, so they
    // are set again here instead of being inherited from the page's frame.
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

  // Holds one frame's quads: the painter appends while recording is on, and the benchmark clears
  // the list before each page frame.
  std::vector<platform::Painter::Run> runs;
};

void BM_VictoryPageShowing(benchmark::State& state) {
  Scene scene;
  if (!scene.build()) {
    state.SkipWithError("no renderer or no resource pack");
    return;
  }
  using Clock = std::chrono::steady_clock;
  // Each iteration overwrites these, so the counters report the last iteration and not an average.
  double pageFps = 0, directFps = 0, quadsPerFrame = 0;
  for (auto _ : state) {
    scene.show();
    Clock::duration pageT{}, directT{};
    long frames = 0, quads = 0;
    // Recording stays on while the page's frames are timed, so its cost is part of the page's
    // figure.
    platform::Painter::recordRuns(&scene.runs);
    // The cap of 2000 frames is about 33 s of virtual time at 16.67 ms a frame.
    while (!scene.done() && frames < 2000) {
      scene.runs.clear();
      auto t0 = Clock::now();
      platform::Loop::instance().step(kFrameMs);
      scene.renderer->renderFrame(*scene.stage);
      scene.sync();
      auto t1 = Clock::now();
      quads += scene.renderer->lastQuads();
      scene.directFrame();
      auto t2 = Clock::now();
      pageT += t1 - t0;
      directT += t2 - t1;
      ++frames;
    }
    // Recording stops here so that the frames rendered in the memory loop below are not added to
    // the list.
    platform::Painter::recordRuns(nullptr);
    scene.close();
    const double ps = std::chrono::duration<double>(pageT).count(), ds = std::chrono::duration<double>(directT).count();
    pageFps = ps > 0 ? frames / ps : 0;
    directFps = ds > 0 ? frames / ds : 0;
    quadsPerFrame = frames ? double(quads) / frames : 0;
    state.counters["frames"] = double(frames);
  }
  state.counters["page_ms"] = pageFps > 0 ? 1000 / pageFps : 0;
  state.counters["direct_ms"] = directFps > 0 ? 1000 / directFps : 0;
  // Both rates come from the same number of frames, so this equals page time over direct time.
  // With 5 ms for the page and 4 ms direct, the rates are 200 and 250, and the ratio is 1.25.
  state.counters["cost_ratio"] = pageFps > 0 ? directFps / pageFps : 0;  // target <= 1.3
  state.counters["quads_per_frame"] = quadsPerFrame;

  // Whole showings, unrendered but for their last frame.
  double rss3 = 0, rss30 = 0;
  // The first three showings take the one-time allocations, so the growth covers the 27 showings
  // after them.
  for (int i = 1; i <= 30; ++i) {
    scene.show();
    for (int f = 0; f < 2000 && !scene.done(); ++f) platform::Loop::instance().step(kFrameMs);
    scene.renderer->renderFrame(*scene.stage);
    scene.close();
    if (i == 3) rss3 = double(testsupport::residentBytes()) / testsupport::kMiB;
    if (i == 30) rss30 = double(testsupport::residentBytes()) / testsupport::kMiB;
  }
  state.counters["rss_after_3_mb"] = rss3;
  state.counters["rss_after_30_mb"] = rss30;
  state.counters["growth_3_to_30_mb"] = rss30 - rss3;
}
BENCHMARK(BM_VictoryPageShowing)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
