// 200 identity replies to a live disciple host, each rebuilding its tab strip and opening a
// fresh status page over a master's status, against building the same six tabs and the same
// status view directly and destroying them, without modules or the bus. Fails when a reply costs
// more than 1.3 times the direct build, or when resident memory between the 20th and the 200th
// reply grows by more than the direct road's growth plus 1 MB. Nothing is drawn (see
// module_switch_memory.cpp for why).
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>

#include "core/Layer3DManager.h"
#include "core/Main3D.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "events/ModuleMsgEvent.h"
#include "modules/common/ButtomItem.h"
#include "modules/common/NavButtomGroup.h"
#include "modules/common/StudentServices.h"
#include "modules/common/WidgetTextures.h"
#include "modules/student/Student.h"
#include "modules/studentStatus/StudentStatus.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Loop.h"
#include "platform/value/Json.h"

namespace {

// The second field of statm is the resident set, counted in pages, so it is multiplied by the page
// size; with 4096-byte pages, 25600 pages give 100 MB. The first field is read only to get past
// it. If the file cannot be opened, the result is 0.
double residentMb() {
  std::ifstream in("/proc/self/statm");
  long pages = 0, resident = 0;
  in >> pages >> resident;
  return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

const char* kIdentity =
    R"({"data":{"user_status":3,"list":[{"role":"2","quality":"2","user_name":"乙","need_time":600},)"
    R"({"role":"3","quality":"1","user_name":"丙","need_time":300}]}})";
const char* kStatus =
    R"({"data":{"user_status":3,"grab_times":"1","max_grab_times":"5","rescue_times":"0","max_rescue_times":"3",)"
    R"("interflow_times":"0","max_interflow_times":"4","mp_exp":"10","max_mp_exp":"1000","exp_storehouse":"5",)"
    R"("list":[{"role":"2","quality":"2","user_name":"乙","need_time":600},)"
    R"({"role":"3","quality":"1","user_name":"丙","need_time":300}],"msgList":[[["甲","0"],["乙","1"]]]}})";

// Parses the text again on each call, so no reply shares a parsed tree with an earlier one, and
// the parsing counts towards the time of both roads.
platform::Value fresh(const char* json) { return platform::json::parse(json).value; }

// The time is a mean over all 200 replies, the first ones included, while the growth leaves out
// the first 20, during which the heap is still filling.
struct Road {
  double msPerReply = 0, growthMb = 0;
};

template <class F>
Road run(F once) {
  Road r;
  double at20 = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 200; ++i) {
    once();
    // One pass of the loop after each reply lets work queued there run within the same timed turn
    // instead of piling up over the 200.
    platform::Loop::instance().pass();
    // The index starts at 0, so 19 is the 20th reply. This reading falls inside the timed span,
    // but it does so once for either road.
    if (i == 19) at20 = residentMb();
  }
  const auto end = std::chrono::steady_clock::now();
  r.msPerReply = std::chrono::duration<double, std::milli>(end - start).count() / 200;
  r.growthMb = residentMb() - at20;
  return r;
}

void BM_IdentityReplies200(benchmark::State& state) {
  platform::Clock::instance().useReal();
  auto stage = std::make_shared<platform::Stage>();
  stage->addChild(std::make_shared<core::Main3D>());
  core::ModuleManager::reset();
  modules::student::Student::registerFactory();
  modules::studentStatus::StudentStatus::registerFactory();
  auto& scene = *core::Layer3DManager::getInstance().sceneLayer;
  Road host, direct;
  for (auto _ : state) {
    // The direct road runs before the student module is entered, so no live host answers or holds
    // anything while it is measured.
    direct = run([&] {
      auto nav = std::make_shared<modules::common::NavButtomGroup>(0);
      const char* ids[] = {"1", "2", "3", "7", "9", "8"};
      for (int i = 0; i < 6; ++i) {
        auto tex = modules::common::textureFrom(&modules::student::Student::assetManager(), ids[i]);
        auto b = std::make_shared<modules::common::ButtomItem>(tex, false);
        b->sname = ids[i];
        // Centres the tabs in six equal columns across a width of 640: the first lands at about
        // 53.3, the last at about 586.7, 106.7 apart.
        b->setPosition(640 * (i + 0.5) / 6, 775);
        nav->addBtn(b, tex, i == 0 ? 1 : 0);
      }
      scene.addChild(nav);
      nav->chickClick();
      auto page = std::make_shared<modules::studentStatus::StudentStatusUI>();
      scene.addChild(page);
      // The page is handed the inner data object, whereas the bus below gets the whole reply.
      page->setStatus(fresh(kStatus)["data"]);
      nav->distory();
      nav->removeFromParent(true);
      page->destroy();
    });
    // Entered once, outside the timed run, so the host road measures replies to a module that is
    // already open and not the cost of opening it.
    core::ModuleManager::enterModule(core::ModuleName::STUDENT);
    host = run([&] {
      core::MessageManager::dispatch(events::ModuleMsgEvent::STUDENT_ROLE, fresh(kIdentity));
      core::MessageManager::dispatch(events::ModuleMsgEvent::STUDENT_STATUS, fresh(kStatus));
    });
    // The lookup may give null, so it is checked before the module is destroyed.
    if (auto m = core::ModuleManager::getModule(core::ModuleName::STUDENT, false)) m->destroy();
  }
  const double ratio = direct.msPerReply > 0 ? host.msPerReply / direct.msPerReply : 0;
  state.counters["host_ms_per_reply"] = host.msPerReply;
  state.counters["direct_ms_per_reply"] = direct.msPerReply;
  state.counters["ratio"] = ratio;
  state.counters["host_rss_growth_MB"] = host.growthMb;
  state.counters["direct_rss_growth_MB"] = direct.growthMb;
  std::printf("host %.3f ms, direct %.3f ms, ratio %.2f; growth host %.2f MB, direct %.2f MB\n", host.msPerReply,
              direct.msPerReply, ratio, host.growthMb, direct.growthMb);
  if (ratio > 1.3) state.SkipWithError("a reply costs more than 1.3 times the direct build");
  // With a direct growth of 0.4 MB, the host may grow by up to 1.4 MB.
  if (host.growthMb > direct.growthMb + 1.0) state.SkipWithError("the host's memory grows by 1 MB more than the direct road's");
  core::ModuleManager::reset();
}
// A single iteration is enough, as it already holds 200 replies of each road.
BENCHMARK(BM_IdentityReplies200)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
