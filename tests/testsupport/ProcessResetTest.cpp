// The reset before each test puts back what a test left that made a later one fail: each case
// leaves the state as the failing order did, the reset runs, and the state is as a fresh process has it.
#include <gtest/gtest.h>

#include <functional>

#include "core/ResourceManager.h"
#include "modules/activity/guangmingding/Failure.h"
#include "modules/activity/guangmingding/GuangMingDing.h"
#include "modules/activity/guangmingding/model/GMDModel.h"
#include "modules/activity/menu/ActivityMenu.h"
#include "modules/activity/shilianta/ShiLianTa.h"
#include "modules/activity/shilianta/model/ShiLianTaModel.h"
#include "support/assets/RecordingFetcher.h"
#include "support/runtime/ProcessReset.h"

namespace {

namespace gmd = modules::activity::guangmingding;
namespace slt = modules::activity::shilianta;

// One kind of leftover: leave makes the mess, and fresh tells whether the state is as a new
// process has it. The name goes into the trace of a failure.
struct Leftover {
  const char* name;
  std::function<void()> leave;
  std::function<bool()> fresh;
};

// The callback is empty because the case is about the slot a load holds, not about its answer.
void tempLoad(const std::string& path) {
  core::ResourceManager::loadTempRes(path, core::TempResCallback::anonymous([](const core::ResContent&, const platform::Value&) {}));
}

TEST(ProcessReset, PutsBackWhatAnEarlierTestLeft) {
  using core::ResourceManager;
  const Leftover cases[] = {
      {"temporary loads that never answer hold both slots and queue the next",
       [] {
         // Three paths are needed: the first two take both slots and the third has to wait, so the
         // running and the waiting count are both above zero.
         for (const char* p : {"Images/a.png", "Images/b.png", "Images/c.png"}) tempLoad(p);
       },
       [] { return ResourceManager::runningLoads() == 0 && ResourceManager::waitingLoads() == 0; }},
      {"the boss event's store with a load in flight",
       [] {
         auto& am = gmd::GuangMingDing::assetManager();
         am.enqueueWithName("Resource/activity/OverPanel.png", "OverPanel");
         am.loadQueue([](double) {});
       },
       [] {
         auto& am = gmd::GuangMingDing::assetManager();
         // The store must be idle and its queue empty as well, since an entry left in the queue
         // would go out with the next test's load.
         return !am.isLoading() && am.numQueuedAssets() == 0;
       }},
      {"the tower's store with a load in flight",
       [] {
         auto& am = slt::ShiLianTa::assetManager();
         am.enqueueWithName("Resource/activity/bg1.jpg", "bg1");
         am.loadQueue([](double) {});
       },
       [] { return !slt::ShiLianTa::assetManager().isLoading(); }},
      {"the boss event's end panel flags and model",
       [] {
         gmd::Failure::isPass = gmd::Failure::isAllPass = true;
         gmd::GMDModel::getInstance().reliveTime = 60;
         gmd::GMDModel::getInstance().dataInit1 = true;
       },
       [] {
         // All four values are checked together, so one that the reset forgets is enough to fail
         // the case.
         return !gmd::Failure::isPass && !gmd::Failure::isAllPass && gmd::GMDModel::getInstance().reliveTime == 0 &&
                !gmd::GMDModel::getInstance().dataInit1;
       }},
      {"the tower's run beyond what its own clear drops",
       [] {
         // The tower fixture's TearDown sets the last three of these back by hand. Here the
         // process reset has to do it, for tests that do not use that fixture.
         auto& m = slt::ShiLianTaModel::getInstance();
         m.dataInit1 = true;
         m.reliveTimes = 2;
         m.guwuAttack = 5;
         m.nextNodeId = 3;
       },
       [] {
         auto& m = slt::ShiLianTaModel::getInstance();
         // nextNodeId is tested for holding no value at all, so a node id of 0 would still count
         // as left over.
         return !m.dataInit1 && m.reliveTimes == 0 && m.guwuAttack == 0 && !m.nextNodeId;
       }},
      {"the activity menu's first tab",
       [] { modules::activity::menu::ActivityMenu::_initBtnName = "guangmingding"; },
       [] { return modules::activity::menu::ActivityMenu::_initBtnName == "shilianta"; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The fetcher goes in before leave, so the loads that leave starts end up there and stay open.
    testsupport::RecordingFetcher::install();
    c.leave();
    // Without this check a case whose leave changed nothing would pass and prove nothing. It is
    // fatal and ends the whole test, while the check after the reset lets the remaining cases run.
    ASSERT_FALSE(c.fresh()) << "the case leaves nothing to put back";
    testsupport::resetProcessState();
    EXPECT_TRUE(c.fresh());
  }
}

}  // namespace
