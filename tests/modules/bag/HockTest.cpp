// The pawn exchange in scenario "bag" (two pawns left after three made, VIP 1 with a hint, level
// 30 on the middle "pawn_money" row): the figures, the refusals in their order, the request and
// "83004" on every send and way out, the role push, and the spot the tutorial points at.
#include <gtest/gtest.h>

#include "BagFixture.h"
#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/ModuleManager.h"
#include "support/display/RenderFixture.h"
#include "core/ModuleName.h"
#include "platform/input/TouchProcessor.h"
#include "events/ModuleMsgEvent.h"
#include "modules/bottommenu/BottomMenu.h"
#include "platform/value/Json.h"
#include "support/data/BusRecorder.h"
#include "support/home/StubModules.h"
#include "support/screen/ScreenCheck.h"

using core::ModuleManager;
using core::ModuleName;
using modules::hock::HockUI;
using platform::Value;
using testsupport::StubModules;

namespace {

// Reads the exchange through its own fields, on the same fixture and role as the bag tests.
class Hock : public testsupport::BagTest {
 protected:
  // A missing hint label and an empty one both give an empty string, so the table below does not
  // tell the two apart.
  std::string vipTips() const { return hock()->_vipTips ? hock()->_vipTips->text() : ""; }
  bool hudLocked() const {
    auto hud = modules::bottommenu::BottomMenu::current();
    return hud && hud->locked();
  }
  void pawn() {
    tapOn(hock()->_hockBtn);
    frame(400);
  }
};

// Each case lays a few role fields over the scenario's role, opens the exchange afresh and
// compares the four texts. The row for level 50 shows the fallback: no level matches, so the
// silver comes from row 3 of 3.
TEST_F(Hock, FiguresFromTheRoleAndTheTables) {
  struct Case {
    const char* what;
    Value role;
    const char* times;
    const char* cost;
    const char* silver;
    const char* tips;
  } cases[] = {
      {"the scenario: four pawns made, three rows: the last row's cost", Value::object(), "2", "20", "2000", ""},
      {"unlimited", Value::object({{"pawn_times", -1}}), "无限", "20", "2000", ""},
      {"the first pawn is free", Value::object({{"use_pawn_times", 0}}), "2", "免费", "2000", ""},
      {"a level without a row: the row whose id is the row count", Value::object({{"level", 50}}), "2", "20", "3000", ""},
      {"none left at VIP 1", Value::object({{"pawn_times", 0}}), "0", "20", "2000", "VIP2可增加典当次数"},
      {"none left at VIP 0: an empty hint", Value::object({{"pawn_times", 0}, {"vip_lv", 0}}), "0", "20", "2000", ""},
      {"none left at VIP 2: no row", Value::object({{"pawn_times", 0}, {"vip_lv", 2}}), "0", "20", "2000", ""},
  };
  const Value original = fixtureRole();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Storing changes just the fields given, so the original goes back first; otherwise the
    // pawn_times of 0 from one case would carry over into the next.
    storeRole(original);
    storeRole(c.role);
    openHock();
    ASSERT_TRUE(hock());
    EXPECT_EQ(hock()->_timesText->text(), c.times);
    EXPECT_EQ(hock()->_costText->text(), c.cost);
    EXPECT_EQ(hock()->_silverText->text(), c.silver);
    EXPECT_EQ(vipTips(), c.tips);
    EXPECT_TRUE(shows(*hock(), "典当"));
    ModuleManager::switchModule(ModuleName::HOME);
    frame();
  }
}

// Walks one open screen through both refusals and a free pawn by storing the role between the
// taps, so each tap must judge by the current role.
TEST_F(Hock, GoldIsTestedBeforeTheCountAndAPawnSendsAndSignals) {
  testsupport::BusRecorder rec({events::ModuleMsgEvent::MODULE_HOCK_TIPS_DESTROY});
  storeRole(Value::object({{"yb", 0}, {"vouchers", 10}, {"pawn_times", 0}}));
  openHock();
  pawn();
  // Both refusals apply here: a yb of 0 with 10 vouchers falls short of the cost of 20, and
  // pawn_times is 0. The single NO_GOLD toast shows that gold is tested first.
  EXPECT_EQ(toasts, std::vector<std::string>{HockUI::NO_GOLD});
  ASSERT_TRUE(hock()->_alert);
  EXPECT_TRUE(shows(*hock()->_alert, HockUI::ASK_RECHARGE));
  EXPECT_TRUE(hudLocked());
  tapOn(hock()->_alert->closeBtn);
  frame();
  EXPECT_FALSE(hock()->_alert);
  EXPECT_FALSE(hudLocked());
  // Closing the question must empty the overlay as well as drop the pointer.
  EXPECT_EQ(hock()->_overlay->numChildren(), 0);

  // gold enough, no pawns left
  storeRole(Value::object({{"yb", 100}}));
  pawn();
  EXPECT_EQ(toasts.back(), HockUI::NO_TIMES);
  // a free pawn passes with no gold at all
  storeRole(Value::object({{"yb", 0}, {"vouchers", 0}, {"pawn_times", 2}, {"use_pawn_times", 0}}));
  // The two refusals must not signal; the first signal comes with the pawn that is really sent.
  EXPECT_EQ(rec.count(events::ModuleMsgEvent::MODULE_HOCK_TIPS_DESTROY), 0);
  queueCanned("06050", "pawn");
  pawn();
  ASSERT_TRUE(waitRequests("06050", 1));
  EXPECT_EQ(platform::json::stringify(sent("06050")[0]), R"({"mod":6,"act":50})");
  EXPECT_EQ(rec.count(events::ModuleMsgEvent::MODULE_HOCK_TIPS_DESTROY), 1);
  // the push refreshes the figures but not the silver
  ASSERT_TRUE(pumpUntil([&] { return hock()->_timesText->text() == "1"; }));
  // The cost moves from free to 20 because the pushed role no longer has a use count of 0.
  EXPECT_EQ(hock()->_costText->text(), "20");
  EXPECT_EQ(hock()->_silverText->text(), "2000");
  // Still the two refusals: a successful pawn adds no toast.
  EXPECT_EQ(toasts.size(), 2u);
}

TEST_F(Hock, TheRechargeQuestionLeadsToRecharge) {
  storeRole(Value::object({{"yb", 0}, {"vouchers", 0}}));
  openHock();
  pawn();
  ASSERT_TRUE(hock()->_alert);
  tapOn(hock()->_alert->okBtn);
  frame();
  EXPECT_EQ(StubModules::openedNames(), std::vector<std::string>{ModuleName::RECHARGE});
  // The lock taken for the question has to be released on this way out too, or the HUD would stay
  // locked on the recharge screen.
  EXPECT_FALSE(hudLocked());
  EXPECT_FALSE(ModuleManager::getModule(ModuleName::HOCK, false));
}

// The tutorial waits for this signal, so leaving must send it exactly once whichever way is taken,
// and without any pawn request.
TEST_F(Hock, EveryWayOutSignalsTheTutorial) {
  struct Case {
    const char* what;
    int way;
    std::string opened;
  } cases[] = {{"close button", 0, ModuleName::HOME}, {"recharge button", 1, ModuleName::RECHARGE},
               {"another module", 2, ModuleName::HERO}};
  // HOME has to be a recording module here, or the close button's switch would not appear in
  // openedNames().
  StubModules::registerNames({ModuleName::HOME});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    openHock();
    StubModules::reset();
    // A new recorder for each way starts the count at 0, after the screen has opened.
    testsupport::BusRecorder rec({events::ModuleMsgEvent::MODULE_HOCK_TIPS_DESTROY});
    if (c.way == 0) {
      // The touch goes down on the close button and ends at the stage corner, so closing must not
      // depend on a release over the button.
      const auto b = hock()->_closeBtn->getBounds(stage.get());
      stage->touches().began(b.x + b.width / 2, b.y + b.height / 2);
    } else if (c.way == 1) {
      tapOn(hock()->_rechargeBtn);
    } else {
      ModuleManager::switchModule(ModuleName::HERO);
    }
    frame();
    // The touch is ended in any case, so that it does not stay down into the next way out.
    if (c.way == 0) stage->touches().ended(0, 0);
    frame();
    EXPECT_EQ(rec.count(events::ModuleMsgEvent::MODULE_HOCK_TIPS_DESTROY), 1);
    EXPECT_EQ(StubModules::openedNames().back(), c.opened);
    EXPECT_FALSE(ModuleManager::getModule(ModuleName::HOCK, false));
  }
  EXPECT_TRUE(sent("06050").empty());
}

TEST_F(Hock, ThePawnButtonStandsOverTheTutorialsArrow) {
  // the skin at the pack's size
  auto& am = core::Global::assetManager();
  // The name may already hold a picture of another size, so it is removed before the new one is
  // added.
  am.removeTexture("globalBtn1");
  am.addTexture("globalBtn1", testsupport::solidTexture(180, 70, 0x806040));
  openHock();
  const auto b = testsupport::stageBounds(*hock()->_hockBtn);
  // The button must span x 512, and its bottom edge must fall between 725 and 740. A layout change
  // that moves it out of that range leaves the arrow pointing at nothing.
  EXPECT_LE(b.x, 512);
  EXPECT_GE(b.x + b.width, 512);
  EXPECT_GE(b.y + b.height, 725);
  EXPECT_LE(b.y + b.height, 740);
  // The button takes the size of its skin unstretched, which the position checks above rely on.
  EXPECT_DOUBLE_EQ(b.width, 180);
  EXPECT_DOUBLE_EQ(b.height, 70);
}

}  // namespace
