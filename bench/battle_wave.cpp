// A full wave of 2 x 9 fighters played by the real control loop on the virtual clock at 1/60 s a
// frame, every card acting once (near and far attacks, buff icons, full-anger halos), each frame
// rendered offscreen with a one-pixel read-back; against, in the same run, each frame's own quads
// (the painter records what it sent: textures, geometry, runs of one texture) drawn again straight
// through SDL_RenderGeometry, frames of the two ways alternating. own_ms is the client's own work
// per frame: the loop pass (control loop, tweens, clips) and the display-list walk and batching up
// to the submission, without the rasteriser's fill (which the read-back waits for).
// Targets on one rasteriser core: cost_ratio at most 1.3, own_ms at most 2.
//
// BM_BattleWaveDamage plays the same wave through the loop's own frame, which redraws only the
// damaged parts over the kept frame: pixels_per_frame is what it fills. Against, in the same run,
// a plain replay of the same parts: each frame, per part, its clip, the clear and the runs the
// painter sent for it straight through SDL_RenderGeometry, then the present, frames of the two
// ways alternating. The same rectangles filled from the same textures with the same quads is
// the same visible work; the client adds its loop pass, the measuring walk and the damage.
// Target: cost_ratio at most 1.3.
//
// BM_BattleWaveFrameGaps plays waves back to back for a minute of battle (3,600 frames) through
// the loop's frame alone, nothing read back or waited for between frames, as the picture writer
// sees it: the wall time from one frame's start to the next (the set-up between two waves is
// left out), median, 99th percentile and longest (offscreen each frame finishes its drawing
// before the next begins, so the rasteriser's work cannot pile up), and each frame's CPU time
// (every thread) beside it: the CPU median and longest over the same frames, and the longest wall
// gap's own CPU and the time the process's threads waited for a core in it (the run queue), which
// tell the client's work from the machine's.
// Target: gap_max_ms at most 3 x gap_median_ms.
#include <benchmark/benchmark.h>

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "BenchSupport.h"
#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "data/SkillDB.h"
#include "modules/fight/Fight.h"
#include "modules/fight/model/FightData.h"
#include "modules/fight/model/FightModel.h"
#include "modules/fight/objects/FightControl.h"
#include "modules/fight/objects/HeroLayer.h"
#include "platform/anim/Juggler.h"
#include "platform/display/Stage.h"
#include "platform/render/Painter.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Loop.h"
#include "platform/runtime/NativeStage.h"
#include "platform/texture/AtfContainer.h"
#include "platform/texture/TextureAtlas.h"
#include "platform/texture/TextureSource.h"

using namespace modules::fight;
namespace fs = std::filesystem;

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;
constexpr std::size_t kBattleFrames = 3600;

platform::TexturePtr atfTexture(const fs::path& p) {
  const std::string raw = benchsupport::readText(p);
  const auto bytes = platform::asBytes(raw);
  auto png = platform::atf::payload(bytes);
  return png ? platform::Texture::fromBytes(*png) : nullptr;
}

platform::Value entry(int heroId, int cls, double val, int buffId = 0) {
  return platform::Value::object({{"heroId", heroId}, {"class", cls}, {"val", val}, {"add", 1}, {"buffId", buffId}});
}

struct Wave {
  std::unique_ptr<platform::Renderer> renderer;
  platform::StagePtr stage = std::make_shared<platform::Stage>();
  std::shared_ptr<Fight> fight;

  bool build() {
    renderer = benchsupport::offscreenRenderer("1");
    if (!renderer) return false;
    const fs::path res = benchsupport::packDir();
    auto page = atfTexture(res / "atf_a/fight/fight.atf");
    if (!page) return false;
    auto atlas = std::make_shared<platform::TextureAtlas>(page, benchsupport::readText(res / "atf_a/fight/fight.xml"));
    auto& store = Fight::assetManager();
    store.addTextureAtlas("fight", atlas);
    for (int id : {101, 102, 201})
      if (auto t = atfTexture(res / ("atf_a/headImg/" + std::to_string(id) + ".atf")))
        store.addTexture("heroImg" + std::to_string(id), t);
    platform::Clock::instance().useVirtual(0);
    core::Global::STAGE = &platform::NativeStage::instance();
    fight = std::make_shared<Fight>();
    fight->ectInLayer = std::make_shared<platform::Sprite>();
    fight->batchBottomLayer = std::make_shared<platform::Sprite>();
    fight->heroLayer = std::make_shared<HeroLayer>();
    fight->ectOutLayer = std::make_shared<platform::Sprite>();
    for (const platform::DisplayObjectPtr& l :
         {platform::DisplayObjectPtr(fight->ectInLayer), platform::DisplayObjectPtr(fight->batchBottomLayer),
          platform::DisplayObjectPtr(fight->heroLayer), platform::DisplayObjectPtr(fight->ectOutLayer)})
      stage->addChild(l);
    for (int id : {1, 2}) {
      auto vo = std::make_shared<data::SkillVo>();
      vo->id = id;
      vo->atkType = id;
      data::SkillDB::getInstance().db[id] = vo;
    }
    return true;
  }

  // Every fighter acts once: near and far in turn, each action leaving icons, anger and a heal.
  void startWave() {
    auto& m = FightModel::getInstance();
    m.heroList.clear();
    auto actions = platform::Value::array();
    const int ids[] = {101, 102, 201};
    for (int slot = 1; slot <= 18; ++slot) {
      auto v = std::make_shared<HeroVo>();
      v->id = v->formationId = slot;
      v->camp = slot >= 10 ? 1 : 0;
      v->hp = v->maxHp = 10000;
      v->anger = 50;
      v->color = (slot - 1) % 4 + 1;
      v->position = (slot - 1) % 9 / 3 + 1;
      v->res = platform::Value(ids[slot % 3]);
      m.heroList.push_back(v);
      const int target = slot >= 10 ? slot - 9 : slot + 9;
      auto defend = platform::Value::array(
          {platform::Value::object({{"defendHero", target}, {"atkhp", 500}, {"curr_hp", 9500 - 100 * slot}})});
      auto buff = platform::Value::array({entry(target, 1, 0, 0), entry(target, 2, 0, 3), entry(slot, 6, 50),
                                          entry(target, 4, 100)});
      actions.push(platform::Value::object(
          {{"rounds", 1 + slot / 6},
           {"attack", platform::Value::object({{"attkHero", slot}, {"skill_id", slot % 2 + 1}, {"curr_anger", 100}})},
           {"defend", defend},
           {"buff", buff}}));
    }
    m.battleRound = actions;
    m.isSelectSkill = true;
    if (!Fight::fightCtrl) Fight::fightCtrl = std::make_shared<FightControl>();
    Fight::fightCtrl->start();
  }

  void endWave() {
    Fight::fightCtrl->stop();
    Fight::fightCtrl->clear();
  }

  void sync() { benchmark::DoNotOptimize(renderer->pixel(0, 0)); }
  // Waits until what was sent is drawn, the same way for both sides of a pair.
  void finish() {
    static const auto glFinish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    if (glFinish && renderer->driverName().rfind("opengl", 0) == 0)
      glFinish();
    else
      sync();
  }

  // The last wave frame's quads again, straight through SDL: the same textures, geometry and runs
  // of one texture as the painter sent, with none of the client's work in between.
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

  std::vector<platform::Painter::Run> runs;
};

void BM_BattleWave18Fighters(benchmark::State& state) {
  Wave wave;
  if (!wave.build()) {
    state.SkipWithError("no renderer or no resource pack");
    return;
  }
  using Clock = std::chrono::steady_clock;
  double waveFps = 0, directFps = 0, ownMs = 0, quadsPerFrame = 0;
  for (auto _ : state) {
    wave.startWave();
    Clock::duration waveT{}, directT{}, own{};
    long frames = 0, quads = 0;
    platform::Painter::recordRuns(&wave.runs);
    while (Fight::fightCtrl->currState() != FightControl::STATUS_OVER && frames < 5000) {
      wave.runs.clear();
      auto t0 = Clock::now();
      platform::Loop::instance().step(kFrameMs);
      wave.renderer->renderFrame(*wave.stage);
      auto t1 = Clock::now();
      wave.sync();
      auto t2 = Clock::now();
      const int q = wave.renderer->lastQuads();
      wave.directFrame();
      auto t3 = Clock::now();
      own += t1 - t0;
      waveT += t2 - t0;
      directT += t3 - t2;
      quads += q;
      ++frames;
    }
    platform::Painter::recordRuns(nullptr);
    wave.endWave();
    const double ws = std::chrono::duration<double>(waveT).count(), ds = std::chrono::duration<double>(directT).count();
    waveFps = ws > 0 ? frames / ws : 0;
    directFps = ds > 0 ? frames / ds : 0;
    ownMs = frames ? std::chrono::duration<double, std::milli>(own).count() / frames : 0;
    quadsPerFrame = frames ? double(quads) / frames : 0;
    state.counters["frames"] = double(frames);
  }
  state.counters["wave_fps"] = waveFps;
  state.counters["direct_fps"] = directFps;
  state.counters["cost_ratio"] = waveFps > 0 ? directFps / waveFps : 0;  // target <= 1.3
  state.counters["own_ms"] = ownMs;                                       // target <= 2
  state.counters["quads_per_frame"] = quadsPerFrame;
}
BENCHMARK(BM_BattleWave18Fighters)->Unit(benchmark::kMillisecond)->Iterations(1);

// The parts the latest frame drew, replayed plainly: for each its clip, the clear and its runs.
void replayParts(SDL_Renderer* r, const std::vector<platform::Rectangle>& parts,
                 const std::vector<platform::Painter::Run>& runs, std::uint64_t firstPart) {
  SDL_SetRenderTarget(r, nullptr);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const auto& p = parts[i];
    const SDL_Rect clip{int(p.x), int(p.y), int(p.width), int(p.height)};
    SDL_RenderSetClipRect(r, &clip);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderFillRect(r, &clip);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    for (const auto& run : runs)
      if (run.part == firstPart + i)
        SDL_RenderGeometry(r, run.texture, run.vertices.data(), int(run.vertices.size()), run.indices.data(),
                           int(run.indices.size()));
  }
  SDL_RenderSetClipRect(r, nullptr);
  SDL_RenderPresent(r);
}

void BM_BattleWaveDamage(benchmark::State& state) {
  Wave wave;
  if (!wave.build()) {
    state.SkipWithError("no renderer or no resource pack");
    return;
  }
  using Clock = std::chrono::steady_clock;
  double keptFps = 0, replayFps = 0, pixels = 0, parts = 0;
  for (auto _ : state) {
    wave.startWave();
    Clock::duration keptT{}, replayT{};
    long frames = 0, drawn = 0;
    double filled = 0, partCount = 0;
    platform::Painter::recordRuns(&wave.runs);
    auto& renderer = *wave.renderer;
    while (Fight::fightCtrl->currState() != FightControl::STATUS_OVER && frames < 5000) {
      wave.runs.clear();
      const auto before = renderer.framesDrawn();
      auto t0 = Clock::now();
      platform::Loop::instance().step(kFrameMs);
      renderer.frame(*wave.stage);
      wave.finish();
      auto t1 = Clock::now();
      keptT += t1 - t0;
      ++frames;
      if (renderer.framesDrawn() == before) continue;  // rested: nothing to replay
      ++drawn;
      filled += renderer.lastDamagedArea();
      partCount += double(renderer.lastDamage().size());
      const std::uint64_t first = platform::Painter::parts() - renderer.lastDamage().size() + 1;
      auto t2 = Clock::now();
      replayParts(renderer.sdl(), renderer.lastDamage(), wave.runs, first);
      wave.finish();
      replayT += Clock::now() - t2;
    }
    platform::Painter::recordRuns(nullptr);
    wave.endWave();
    const double ks = std::chrono::duration<double>(keptT).count(), rs = std::chrono::duration<double>(replayT).count();
    keptFps = ks > 0 ? frames / ks : 0;
    replayFps = rs > 0 ? frames / rs : 0;
    pixels = drawn ? filled / drawn : 0;
    parts = drawn ? partCount / drawn : 0;
    state.counters["frames"] = double(frames);
    state.counters["frames_drawn"] = double(drawn);
  }
  state.counters["kept_fps"] = keptFps;
  state.counters["replay_fps"] = replayFps;
  state.counters["cost_ratio"] = keptFps > 0 ? replayFps / keptFps : 0;  // target <= 1.3
  state.counters["pixels_per_frame"] = pixels;
  state.counters["whole_frame_pixels"] = double(wave.renderer->outputWidth()) * wave.renderer->outputHeight();
  state.counters["parts_per_frame"] = parts;
}
BENCHMARK(BM_BattleWaveDamage)->Unit(benchmark::kMillisecond)->Iterations(1);

// Time the process's threads have waited for a core (run queue), in ms: what a loaded machine adds
// to a frame's wall time beyond its CPU time. 0 where the kernel keeps no such count.
double queuedMs() {
  double ns = 0;
  if (DIR* d = opendir("/proc/self/task")) {
    while (const dirent* e = readdir(d)) {
      if (e->d_name[0] == '.') continue;
      std::ifstream in(std::string("/proc/self/task/") + e->d_name + "/schedstat");
      double run = 0, wait = 0;
      if (in >> run >> wait) ns += wait;
    }
    closedir(d);
  }
  return ns / 1e6;
}

double cpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct FrameGap {
  double wall = 0, cpu = 0, queued = 0;
  long frame = 0;  // within its wave
};

double medianOf(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
  return v[v.size() / 2];
}

void BM_BattleWaveFrameGaps(benchmark::State& state) {
  Wave wave;
  if (!wave.build()) {
    state.SkipWithError("no renderer or no resource pack");
    return;
  }
  using Clock = std::chrono::steady_clock;
  std::vector<FrameGap> gaps;
  gaps.reserve(kBattleFrames);
  for (auto _ : state) {
    gaps.clear();
    // Half a second of a wave first, untimed: the driver compiles its shaders on their first use
    // and this renderer has drawn nothing yet, which no battle in a running client meets.
    wave.startWave();
    for (int i = 0; i < 30; ++i) {
      platform::Loop::instance().step(kFrameMs);
      wave.renderer->frame(*wave.stage);
    }
    wave.endWave();
    // Waves back to back until a minute of battle (at 60 frames a second) is played.
    while (gaps.size() < kBattleFrames) {
      wave.startWave();
      // The set-up of a wave is no frame's, and neither is the reading of the run queue.
      double lastQueued = queuedMs();
      auto last = Clock::now();
      double lastCpu = cpuMs();
      for (long frames = 0; Fight::fightCtrl->currState() != FightControl::STATUS_OVER && frames < 5000 &&
                            gaps.size() < kBattleFrames;
           ++frames) {
        platform::Loop::instance().step(kFrameMs);
        wave.renderer->frame(*wave.stage);
        const auto now = Clock::now();
        const double cpu = cpuMs();
        const double queued = queuedMs();
        gaps.push_back({std::chrono::duration<double, std::milli>(now - last).count(), cpu - lastCpu,
                        queued - lastQueued, frames});
        if (std::getenv("JH_BENCH_TRACE") && gaps.back().wall > 25)
          std::fprintf(stderr, "gap %.1f ms (cpu %.1f ms, waited for a core %.1f ms) at frame %ld of a wave\n",
                       gaps.back().wall, gaps.back().cpu, gaps.back().queued, frames);
        lastQueued = queued;
        last = Clock::now();
        lastCpu = cpuMs();
      }
      wave.endWave();
    }
  }
  if (gaps.empty()) return;
  std::vector<double> walls, cpus;
  for (const FrameGap& g : gaps) {
    walls.push_back(g.wall);
    cpus.push_back(g.cpu);
  }
  const double median = medianOf(walls), cpuMedian = medianOf(cpus);
  const FrameGap& longest =
      *std::max_element(gaps.begin(), gaps.end(), [](const FrameGap& a, const FrameGap& b) { return a.wall < b.wall; });
  std::sort(walls.begin(), walls.end());
  state.counters["frames"] = double(gaps.size());
  state.counters["gap_median_ms"] = median;
  state.counters["gap_p99_ms"] = walls[walls.size() * 99 / 100];
  state.counters["gap_max_ms"] = longest.wall;                             // target <= 3 x the median
  state.counters["gap_max_to_median"] = median > 0 ? longest.wall / median : 0;  // target <= 3
  // The same frames in CPU time (every thread): a wall gap with no CPU gap under it is the
  // machine's, not the client's. The longest wall gap's own CPU and its wait for a core say which.
  const double cpuMax = *std::max_element(cpus.begin(), cpus.end());
  state.counters["cpu_median_ms"] = cpuMedian;
  state.counters["cpu_max_ms"] = cpuMax;
  state.counters["cpu_max_to_median"] = cpuMedian > 0 ? cpuMax / cpuMedian : 0;
  state.counters["gap_max_cpu_ms"] = longest.cpu;
  state.counters["gap_max_queued_ms"] = longest.queued;
  state.counters["gap_max_frame"] = double(longest.frame);
}
BENCHMARK(BM_BattleWaveFrameGaps)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
