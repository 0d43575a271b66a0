// The role page of the hero page with 100 and with 2,000 formation heroes, and the arena's rival
// grid with lists of 100 and of 2,000 rivals, all in one run. A measured frame of the role page
// swipes its pictures one page on (a loop pass and a drawn stage, a one-pixel read-back at the
// end); one of the arena redraws the stage with its grid. Memory is the resident size once a
// screen is built and its pictures are in.
// Targets: frame cost at 2,000 within 1.3 times that at 100, and resident memory growing by less
// than 50 MB from 100 to 2,000, for each screen.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "BenchSupport.h"
#include "core/Layer3DManager.h"
#include "core/Main3D.h"
#include "core/MessageManager.h"
#include "core/net/NetRecvEvent.h"
#include "data/DataManager.h"
#include "modules/biwuchang/view/PaiMingSai.h"
#include "modules/role/ui/RoleUI.h"
#include "platform/display/Stage.h"
#include "platform/fs/AppDir.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Loop.h"
#include "platform/text/Fonts.h"

namespace fs = std::filesystem;
using platform::Value;

namespace {

constexpr int kFrames = 120;

double residentMb() {
  std::ifstream in("/proc/self/statm");
  long pages = 0, resident = 0;
  in >> pages >> resident;
  return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void storeHeroes(int n) {
  Value heroes = Value::array();
  for (int i = 0; i < n; ++i) {
    const int slot = i == 0 ? 22 : 11 + i % 3 + 10 * (i % 3);
    heroes.push(Value::object({{"id", 9001 + i}, {"hero_id", 101 + i % 7}, {"hero_ico", 101 + i % 7},
                               {"hero_name", "侠客" + std::to_string(i)}, {"hero_lv", 10 + i % 50}, {"rank", 1 + i % 4},
                               {"position", slot / 10}, {"f_position", slot}, {"is_fight", 1},
                               {"is_main", i == 0 ? 1 : 0}, {"action_skill", 11}}));
  }
  data::DataManager::setData("hero_data", Value::object({{"data", Value::object({{"hero", heroes}})}}));
  data::DataManager::setData("role_data", Value::object({{"id", 1}, {"max_fight_number", 5}, {"title", 1}}));
  data::DataManager::setData("bag_data", Value::array());
}

Value rivals(int n) {
  Value list = Value::array();
  for (int i = 0; i < n; ++i)
    list.push(Value::object({{"user_id", 5000 + i}, {"user_name", "对手" + std::to_string(i)}, {"level", 1 + i % 90},
                             {"role", 1 + i % 4}, {"quality", 1 + i % 5}, {"faction", i % 3 ? "1" : "2"},
                             {"rank", i + 1}, {"foe", i % 7 == 0 ? 1 : 0}}));
  return Value::object({{"data", Value::object({{"list", list}})}});
}

struct Screen {
  double frameMs = 0, rssMb = 0;
};

struct Bench {
  std::unique_ptr<platform::Renderer> renderer;
  platform::StagePtr stage = std::make_shared<platform::Stage>();

  bool build() {
    renderer = benchsupport::offscreenRenderer("2");
    if (!renderer) return false;
    platform::text::Fonts::instance().registerGameFace();
    if (fs::exists(benchsupport::packDir() / "Data/ResPath.xml")) platform::fs::AppDir::setRoot(benchsupport::packDir());
    platform::Clock::instance().useReal();
    stage->addChild(std::make_shared<core::Main3D>());
    return true;
  }

  void frame() {
    platform::Loop::instance().pass();
    renderer->renderFrame(*stage);
    benchmark::DoNotOptimize(renderer->pixel(0, 0));
  }

  void settle() {
    for (int i = 0; i < 30; ++i) frame();
  }

  Screen rolePage(int heroes) {
    storeHeroes(heroes);
    auto page = std::make_shared<modules::role::RoleUI>();
    core::Layer3DManager::getInstance().sceneLayer->addChild(page);
    settle();
    Screen s;
    s.rssMb = residentMb();
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) {
      page->_scroller->setHorizontalScrollPosition(modules::role::RoleUI::PAGE_W * (i % 8));
      frame();
    }
    s.frameMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / kFrames;
    page->destroy();
    platform::Loop::instance().pass();
    return s;
  }

  Screen arena(int rows) {
    storeHeroes(1);
    auto page = std::make_shared<modules::biwuchang::PaiMingSai>();
    core::Layer3DManager::getInstance().sceneLayer->addChild(page);
    core::MessageManager::dispatch(core::net::NetRecvEvent::BIWUCHANG_RIVAL_DATA, rivals(rows));
    settle();
    Screen s;
    s.rssMb = residentMb();
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) frame();
    s.frameMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / kFrames;
    page->destroy();
    platform::Loop::instance().pass();
    return s;
  }
};

// The machine may be shared: the two sizes run three times, in both orders, each frame cost the least of
// its three and the growth the greatest.
struct Pair {
  double smallMs = 1e9, largeMs = 1e9, growthMb = 0;
};

template <class Run>
Pair rounds(Run run) {
  Pair p;
  for (int i = 0; i < 3; ++i) {
    // In turn, so that neither size always runs after the other.
    Screen small, large;
    if (i % 2 == 0) {
      small = run(100);
      large = run(2000);
    } else {
      large = run(2000);
      small = run(100);
    }
    p.smallMs = std::min(p.smallMs, small.frameMs);
    p.largeMs = std::min(p.largeMs, large.frameMs);
    p.growthMb = std::max(p.growthMb, large.rssMb - small.rssMb);
  }
  return p;
}

void report(benchmark::State& state, const char* what, const Pair& p) {
  const double ratio = p.smallMs > 0 ? p.largeMs / p.smallMs : 0;
  state.counters["frame_ms_100"] = p.smallMs;
  state.counters["frame_ms_2000"] = p.largeMs;
  state.counters["frame_ratio"] = ratio;
  state.counters["rss_growth_MB"] = p.growthMb;
  std::printf("%s: frame %.3f ms at 100, %.3f ms at 2000 (ratio %.2f), memory growth %.1f MB\n", what, p.smallMs,
              p.largeMs, ratio, p.growthMb);
  if (ratio > 1.3) state.SkipWithError("a frame at 2,000 costs more than 1.3 times one at 100");
  else if (p.growthMb >= 50) state.SkipWithError("resident memory grew by 50 MB or more from 100 to 2,000");
}

// One renderer and one stage for the whole run.
Bench* shared() {
  static Bench b;
  static const bool ok = b.build();
  return ok ? &b : nullptr;
}

void BM_HeroPage100And2000(benchmark::State& state) {
  Bench* b = shared();
  if (!b) {
    state.SkipWithError("no renderer or no game face");
    return;
  }
  Pair p;
  for (auto _ : state) p = rounds([&](int n) { return b->rolePage(n); });
  report(state, "hero page", p);
}
BENCHMARK(BM_HeroPage100And2000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ArenaRivals100And2000(benchmark::State& state) {
  Bench* b = shared();
  if (!b) {
    state.SkipWithError("no renderer or no game face");
    return;
  }
  Pair p;
  for (auto _ : state) p = rounds([&](int n) { return b->arena(n); });
  report(state, "arena rivals", p);
}
BENCHMARK(BM_ArenaRivals100And2000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
