// The home screen with the HUD left idle for 10 s (600 frames of 1/60 s on the virtual clock),
// drawn as the loop draws it: the kept frame, only the damaged parts redrawn (the clouds' step,
// the waterfall, the glow by the events button). Offscreen, and in a window when a display
// exists. pixels_per_frame is what each drawn frame fills, against the whole output.
// Against, in the same run, a plain replay of the same parts: per part its clip, the clear and
// the runs the painter sent for it straight through SDL_RenderGeometry, then the present, frames
// of the two ways alternating. The same rectangles filled at the same rate from the same textures
// with the same quads is the same visible work; the client adds its loop pass (tweens, clips,
// timers), the measuring walk and the damage. Placeholder textures of the home screen's names at
// the pack's sizes, as the screen tests use; no server (nothing the screen shows idle needs one).
// BM_IdleStage* do the same with the stage screen (the dungeon's chapter map) on the generated
// pack, opened through its module from a bare home screen (bench/StageOnThePack.h), without the
// HUD; nothing on it moves once it has opened, so it draws no frame (cost_ratio 0, no replay).
// BM_IdleArena* idle on the arena's ranking tab reached as a player reaches it (bench/ClientRoad.h:
// the stand-in in this process, its arena scenario, login by taps, the arena building on home),
// the HUD beneath, each step drawn by the shell's own frame; against the same plain replay.
// Virtual time runs faster than the wall here, so the kept frame's redraw once a wall-clock
// second is not part of these figures (at most one frame a second).
// Targets: cost_ratio at most 1.3; core (the CPU of every thread per second idle) below 0.15
// for home offscreen on one rasteriser thread.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ClientRoad.h"
#include "StageOnThePack.h"
#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/Layer3DManager.h"
#include "core/Main3D.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "modules/biwuchang/BiWuChang.h"
#include "modules/biwuchang/view/BiwuchangUI.h"
#include "modules/biwuchang/view/PaiMingRank.h"
#include "modules/biwuchang/view/PaiMingSai.h"
#include "modules/bottommenu/BottomMenu.h"
#include "modules/common/GameText.h"
#include "modules/fight/Fight.h"
#include "modules/home/Home.h"
#include "modules/home/HomeUI.h"
#include "modules/start/ui/StartUI.h"
#include "platform/display/Stage.h"
#include "platform/render/Painter.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Loop.h"
#include "platform/runtime/NativeStage.h"
#include "support/assets/TempAppDir.h"
#include "support/data/ScenarioStore.h"
#include "support/display/RenderFixture.h"
#include "support/home/StubModules.h"
#include "support/text/TextFixtures.h"

using platform::Value;

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;

struct Tex {
  const char* name;
  int w, h;
  std::uint32_t rgb;
};
const Tex kTextures[] = {
    // The HUD.
    {"msgBg", 640, 40, 0x2A2A2A},
    {"bottomBg", 320, 110, 0x4A3420},
    {"bottomHome", 100, 90, 0x8A6A3A},
    {"bottomRole", 100, 90, 0x7A6A4A},
    {"bottomEquip", 100, 90, 0x6A5A5A},
    {"bottomBag", 100, 90, 0x5A6A4A},
    {"bg1", 120, 110, 0xA03020},
    {"bg2", 140, 120, 0x301010},
    {"bg3", 130, 90, 0x20A040},
    {"bg4", 130, 90, 0x2040A0},
    {"fightText", 80, 30, 0xE0C060},
    {"midLine", 120, 4, 0xC0A040},
    {"chatBtn1", 50, 36, 0x3A6A9A},
    {"chatBtn2", 50, 36, 0x2A4A6A},
    {"numBg", 30, 30, 0xD02020},
    {"xiaoquanquan", 24, 24, 0xE02020},
    {"head2", 90, 90, 0x9A7A5A},
    // The home screen.
    {"ui1", 90, 80, 0xA04040},
    {"ui2", 90, 80, 0x40A040},
    {"ui3", 90, 80, 0x4040A0},
    {"ui4", 90, 80, 0xA0A040},
    {"ui5", 90, 80, 0xA040A0},
    {"ui6", 90, 80, 0x40A0A0},
    {"ui7", 90, 80, 0x806040},
    {"ui8", 90, 80, 0x408060},
    {"proBgHome", 400, 120, 0x704020},
    {"dragon", 60, 120, 0xC08020},
    {"expBar", 300, 14, 0x20C020},
    {"activeBtn", 70, 70, 0xE0A020},
    {"lotteryBtn", 70, 70, 0xE02020},
    {"fristPayBtn", 70, 70, 0xE020E0},
    {"prizeBtn", 70, 70, 0xC0C0FF},
    {"heraldBg", 160, 40, 0x202020},
    {"gameSetBtn", 70, 70, 0x909090},
    {"ybBtn", 70, 70, 0xF0F000},
    {"mall", 70, 70, 0x00A0F0},
    {"wulin", 70, 70, 0x8080C0},
    {"shenbing", 70, 70, 0xC08080},
    {"bubble", 70, 70, 0xF0F0F0},
    {"vip_ico", 34, 26, 0xC0A020},
};

Value role() {
  return Value::object({{"user_name", "少侠"},
                        {"level", 12},
                        {"fighting", 3456},
                        {"vouchers", 7},
                        {"yb", 88},
                        {"money", 1000},
                        {"vip_lv", 3},
                        {"role", 2},
                        {"ui_scene", ""},
                        {"open_scene", ""},
                        {"sum_pay", 1},
                        {"herald", 0},
                        {"curr_ll", 1},
                        {"next_ll", 10},
                        {"curr_vit", 10},
                        {"max_vit", 20}});
}

struct Home {
  std::unique_ptr<platform::Renderer> renderer;
  platform::StagePtr stage = std::make_shared<platform::Stage>();
  std::shared_ptr<core::Main3D> root;
  std::shared_ptr<modules::home::HomeUI> ui;
  std::unique_ptr<testsupport::TempAppDir> fonts;

  bool build(bool window) {
    if (!std::getenv("LP_NUM_THREADS")) setenv("LP_NUM_THREADS", "1", 0);
    platform::Renderer::Options o;
    o.mode = window ? platform::Renderer::Mode::Window : platform::Renderer::Mode::Offscreen;
    renderer = platform::Renderer::create(o);
    if (!renderer) return false;
    platform::Clock::instance().useVirtual(0);
    core::Global::STAGE = &platform::NativeStage::instance();
    testsupport::registerGameFace();
    fonts = std::make_unique<testsupport::TempAppDir>("idle_screens_fonts");
    testsupport::writeBitmapFontFiles(*fonts, "outline");
    testsupport::writeBitmapFontFiles(*fonts, "vip");
    modules::common::GameText first(10, 10, "");  // the game's texts register their fonts
    auto& am = core::Global::assetManager();
    for (const auto& t : kTextures)
      if (!am.getTexture(t.name)) am.addTexture(t.name, testsupport::solidTexture(t.w, t.h, t.rgb));
    for (int i = 1; i <= 6; ++i)
      am.addTexture("monCard" + std::to_string(i),
                    testsupport::solidTexture(70, 70, 0x202080 + i * 0x100000));
    for (int i = 0; i <= 3; ++i)
      am.addTexture("taskBtn_" + std::to_string(i),
                    testsupport::solidTexture(70, 70, 0x208020 + i * 0x100000));
    for (int i = 1; i <= 8; ++i)
      am.addTexture("pk_role_" + std::to_string(i),
                    testsupport::solidTexture(100, 120, 0x802020 + i * 0x001000));
    modules::home::Home::assetManager().addTexture("bg_main", testsupport::solidTexture(640, 960, 0x3A6A4A));
    root = std::make_shared<core::Main3D>();
    stage->addChild(root);
    platform::Loop::instance().pass();
    modules::bottommenu::BottomMenu::registerFactory();
    if (!testsupport::fillStoreFromScenario("default")) return false;
    testsupport::StubModules::registerNames({"biwuchang.BiWuChang", "top.Top", "gem.Gem", "gameSet.GameSet",
                                             "recharge.Recharge", "card.Card", "task.Task",
                                             "roleInfo.RoleInfo"});
    data::DataManager::setData(
        "hero_data",
        Value::object(
            {{"data",
              Value::object(
                  {{"hero", Value::array({Value::object(
                                {{"id", 1}, {"is_main", 1}, {"curr_exp", 30}, {"next_exp", 0}})})}})}}));
    core::ModuleManager::enterModule(core::ModuleName::BOTTOMMENU);
    auto menu = std::dynamic_pointer_cast<modules::bottommenu::BottomMenu>(
        core::ModuleManager::getModule(core::ModuleName::BOTTOMMENU, false));
    if (!menu) return false;
    menu->show();
    data::DataManager::setData("role_data", role());
    ui = std::make_shared<modules::home::HomeUI>();
    core::Layer3DManager::getInstance().sceneLayer->addChild(ui);
    // Past the opening: what is left moves for ever.
    for (int i = 0; i < 120; ++i) frame();
    return true;
  }

  void frame() {
    platform::Loop::instance().step(kFrameMs);
    renderer->frame(*stage);
  }
};

// Waits until what was sent is drawn, the same way for both sides of a pair. Looked up for this
// renderer: an offscreen one and a window one load different GL libraries.
std::function<void()> finisher(platform::Renderer& renderer) {
  auto glFinish = renderer.driverName().rfind("opengl", 0) == 0
                      ? reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"))
                      : nullptr;
  if (glFinish) return glFinish;
  return [&renderer] { benchmark::DoNotOptimize(renderer.pixel(0, 0)); };
}

double processCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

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

// Some screen, idle for 10 s: each frame stepped and drawn as the loop draws it, and after each
// drawn one its parts replayed plainly; the figures go into the state's counters.
void measureIdle(benchmark::State& state, platform::Renderer& renderer, const std::function<void()>& frame,
                 const std::function<void()>& finish) {
  using Clock = std::chrono::steady_clock;
  double keptS = 0, replayS = 0, filled = 0, parts = 0, keptCpuMs = 0;
  long frames = 0, drawn = 0;
  std::vector<platform::Painter::Run> runs;
  for (auto _ : state) {
    Clock::duration keptT{}, replayT{};
    frames = drawn = 0;
    filled = parts = keptCpuMs = 0;
    platform::Painter::recordRuns(&runs);
    for (int i = 0; i < 600; ++i) {
      runs.clear();
      const auto before = renderer.framesDrawn();
      const auto t0 = Clock::now();
      const double c0 = processCpuMs();
      frame();
      finish();
      keptT += Clock::now() - t0;
      keptCpuMs += processCpuMs() - c0;
      ++frames;
      if (renderer.framesDrawn() == before) continue;  // rested: nothing to replay
      ++drawn;
      filled += renderer.lastDamagedArea();
      parts += double(renderer.lastDamage().size());
      const std::uint64_t first = platform::Painter::parts() - renderer.lastDamage().size() + 1;
      const auto t2 = Clock::now();
      replayParts(renderer.sdl(), renderer.lastDamage(), runs, first);
      finish();
      replayT += Clock::now() - t2;
    }
    platform::Painter::recordRuns(nullptr);
    keptS = std::chrono::duration<double>(keptT).count();
    replayS = std::chrono::duration<double>(replayT).count();
  }
  state.counters["frames"] = double(frames);
  state.counters["frames_drawn"] = double(drawn);
  state.counters["pixels_per_frame"] = drawn ? filled / drawn : 0;
  state.counters["whole_frame_pixels"] = double(renderer.outputWidth()) * renderer.outputHeight();
  state.counters["parts_per_frame"] = drawn ? parts / drawn : 0;
  state.counters["kept_ms"] = frames ? keptS * 1000 / frames : 0;
  state.counters["replay_ms"] = frames ? replayS * 1000 / frames : 0;
  state.counters["cost_ratio"] = replayS > 0 ? keptS / replayS : 0;  // target <= 1.3
  // The CPU (every thread) the kept frames took per second of idling: the share of a core.
  state.counters["core"] = frames ? keptCpuMs / (frames * kFrameMs) : 0;
}

void idleHome(benchmark::State& state, bool window) {
  if (window && !std::getenv("DISPLAY")) {
    state.SkipWithError("no display");
    return;
  }
  Home home;
  if (!home.build(window)) {
    state.SkipWithError("no renderer or no scenario");
    return;
  }
  measureIdle(
      state, *home.renderer, [&] { home.frame(); }, finisher(*home.renderer));
  if (home.ui) {
    home.ui->destroy();
    home.ui->removeFromParent();
  }
  home.stage->removeChildren(0, -1, true);
  core::ModuleManager::reset();
  data::DataManager::reset();
}

// The stage screen on the pack, opened through its module, past its opening.
void idleStage(benchmark::State& state, bool window) {
  if (window && !std::getenv("DISPLAY")) {
    state.SkipWithError("no display");
    return;
  }
  if (!std::getenv("LP_NUM_THREADS")) setenv("LP_NUM_THREADS", "1", 0);
  platform::Renderer::Options o;
  o.mode = window ? platform::Renderer::Mode::Window : platform::Renderer::Mode::Offscreen;
  auto renderer = platform::Renderer::create(o);
  if (!renderer) {
    state.SkipWithError("no renderer");
    return;
  }
  if (!benchsupport::setUpStageOnThePack()) {
    state.SkipWithError("no resource pack or dungeon fixture");
    return;
  }
  auto stage = std::make_shared<platform::Stage>();
  stage->addChild(std::make_shared<core::Main3D>());
  platform::Loop::instance().setRenderStep([&] { renderer->frame(*stage); });
  if (!benchsupport::openFromHome(core::ModuleName::FUBEN, core::ModuleName::FUBEN)) {
    state.SkipWithError("the stage screen did not open");
  } else {
    benchsupport::stageFrames(120);  // past the opening
    platform::Loop::instance().setRenderStep(nullptr);
    measureIdle(
        state, *renderer,
        [&] {
          platform::Loop::instance().step(kFrameMs);
          renderer->frame(*stage);
        },
        finisher(*renderer));
  }
  benchsupport::tearDownStageOnThePack();
  stage->removeChildren(0, -1, true);
}

// The arena's ranking tab as a player reaches it: logged in on the stand-in (its arena scenario
// gives the ranking and the rivals), the arena building tapped on home, past its opening. The
// shell's own frame draws each step, the HUD beneath.
void idleArena(benchmark::State& state, bool window) {
  if (window && !std::getenv("DISPLAY")) {
    state.SkipWithError("no display");
    return;
  }
  benchsupport::ClientRoad road("arena", window);
  if (!road.ok()) {
    state.SkipWithError("no resource pack, stand-in or renderer");
    return;
  }
  using modules::biwuchang::BiWuChang;
  const auto ranking = [] {
    auto a = std::dynamic_pointer_cast<BiWuChang>(
        core::ModuleManager::getModule(core::ModuleName::BIWUCHANG, false));
    auto p = a && a->ui() ? a->ui()->paiming : nullptr;
    return p && p->rivalBox->cards().size() == 7 && p->rankBox->slots[1];
  };
  if (!road.login() || !road.reach([] { return !modules::fight::Fight::assetManager().isLoading(); }) ||
      !road.tap(road.named("inter_1")) || !road.becomesCurrent(core::ModuleName::BIWUCHANG) ||
      !road.reach(ranking)) {
    state.SkipWithError("the arena's ranking did not open");
    return;
  }
  road.pumpFor(2000);  // past the opening
  measureIdle(
      state, road.renderer(), [] { platform::Loop::instance().step(kFrameMs); }, finisher(road.renderer()));
}

void BM_IdleHomeOffscreen(benchmark::State& state) { idleHome(state, false); }
void BM_IdleHomeWindow(benchmark::State& state) { idleHome(state, true); }
BENCHMARK(BM_IdleHomeOffscreen)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_IdleHomeWindow)->Unit(benchmark::kMillisecond)->Iterations(1);
void BM_IdleStageOffscreen(benchmark::State& state) { idleStage(state, false); }
void BM_IdleStageWindow(benchmark::State& state) { idleStage(state, true); }
BENCHMARK(BM_IdleStageOffscreen)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_IdleStageWindow)->Unit(benchmark::kMillisecond)->Iterations(1);
void BM_IdleArenaOffscreen(benchmark::State& state) { idleArena(state, false); }
void BM_IdleArenaWindow(benchmark::State& state) { idleArena(state, true); }
BENCHMARK(BM_IdleArenaOffscreen)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_IdleArenaWindow)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
