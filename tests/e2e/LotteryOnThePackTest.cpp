// The lottery road by taps on the generated pack against the stand-in (scenario "mall"): home's
// lottery button, the limited-time board with its countdown, one draw that spins the frame and ends
// on the prize panel.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "modules/home/Home.h"
#include "modules/lottery/Lottery.h"
#include "modules/common/PublicMsgBox.h"
#include "platform/value/Json.h"
#include "support/pack/ClientOnThePack.h"
#include "support/screen/ScreenCheck.h"
#include "support/standin/StandinHarness.h"

using core::ModuleManager;
using core::ModuleName;
using platform::Value;

namespace {

// What the screen check finds on this road that waits for its mend (each names the fault).
const std::vector<testsupport::Allow> kScreenFaults = {
};


// Fixture for one draw made by taps. It keeps no pointer to the lottery view between steps: each
// look goes through the module manager again, so a view that is not there yet reads as null
// instead of as a stale address.
class LotteryOnThePack : public testsupport::ClientOnThePackTest {
 protected:
  LotteryOnThePack() : ClientOnThePackTest("mall") {}
  void SetUp() override {
    // A static member keeps its value from one test to the next, so it goes back to 1 before the
    // base SetUp runs.
    modules::lottery::LotteryUI::_page = 1;
    ClientOnThePackTest::SetUp();
  }
  bool step(const std::string& png, const std::vector<std::string>& textures, const std::vector<std::string>& texts,
            std::vector<platform::DisplayObjectPtr> uses = {}) {
    testsupport::ScreenStep s;
    s.uses = std::move(uses);
    s.module = ModuleName::LOTTERY;
    s.png = png;
    s.textures = textures;
    s.texts = texts;
    s.managers.push_back(&modules::lottery::Lottery::assetManager());
    return testsupport::screenStep(render_->renderer(), stage(), testsupport::allowing(s, kScreenFaults));
  }
  // Null while the module is not open. The raw pointer owns nothing, so use it at once and, inside
  // a wait, test it first.
  static modules::lottery::LotteryUI* lottery() {
    auto m = std::dynamic_pointer_cast<modules::lottery::Lottery>(ModuleManager::getModule(ModuleName::LOTTERY, false));
    return m ? m->view().get() : nullptr;
  }
};

}  // namespace

TEST_F(LotteryOnThePack, OneDrawByTaps) {
  loginByTaps();
  auto home = std::dynamic_pointer_cast<modules::home::Home>(ModuleManager::getModule(ModuleName::HOME, false));
  ASSERT_TRUE(home && home->view());
  pumpFor(200);
  ASSERT_TRUE(home->view()->control("lotteryBtn"));
  tap(home->view()->control("lotteryBtn"));
  ASSERT_TRUE(becomesCurrent(ModuleName::LOTTERY)) << current();
  ASSERT_TRUE(reach([] { return lottery() && lottery()->_cells.size() == 12; }));
  pumpFor(1200);
  EXPECT_TRUE(step("lottery_1_board.png", {"boardBg", "selectFrame"}, {"距活动结束:"}, lottery()->_drawBtns));

  const Value reply = Value::object(
      {{"data", Value::object({{"pos", 4}, {"list", Value::array({Value::object({{"item_id", "239"}, {"num", 2}})})}})}});
  standin_->server().queueReply("06030", platform::json::stringify(reply));
  tap(lottery()->_drawBtns[0]);
  ASSERT_TRUE(reach([] { return lottery()->spinning(); }));
  pumpFor(1000);
  ASSERT_TRUE(lottery()->spinning());
  EXPECT_TRUE(step("lottery_2_spin.png", {"boardBg", "selectFrame"}, {"距活动结束:"}));
  ASSERT_TRUE(reach([] { return !lottery()->spinning() && lottery()->_alert; }));
  EXPECT_EQ(lottery()->framePos(), 4);
  pumpFor(100);
  // The toast and the panel's title both read: the title is not under the toast.
  EXPECT_TRUE(step("lottery_3_prize.png", {}, {"物品已放入背包", "提示", "提 取"}, {lottery()->_alert->closeBtn}));
}
