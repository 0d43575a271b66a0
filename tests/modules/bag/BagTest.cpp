// The bag in scenario "bag": the order in which a row's button decides what happens, the icon,
// the deal strip and sales, the scroll memory, the use replies, pushes while a dialog is open,
// the new-item badge and the rows built only when shown.
#include <gtest/gtest.h>

#include "BagFixture.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "platform/input/TouchProcessor.h"
#include "data/DataManager.h"
#include "events/DataEvent.h"
#include "events/ModuleMsgEvent.h"
#include "modules/bottommenu/BottomMenu.h"
#include "modules/common/ChoseBox.h"
#include "modules/home/FeatureHooks.h"
#include "modules/lottery/LotteryUI.h"
#include "platform/value/Json.h"
#include "support/data/BusRecorder.h"
#include "support/home/StubModules.h"

using core::ModuleManager;
using core::ModuleName;
using modules::bag::BagUI;
using platform::Value;
using testsupport::StubModules;

namespace {

// Adds shorthands over the bag fixture. The tests read the screen's own fields (_listArr, _useBox,
// _dealBtnGroup), so renaming one of those breaks the tests rather than the game.
class Bag : public testsupport::BagTest {
 protected:
  std::vector<int> rowIds() const { return ids(bag()->_listArr); }
  // Gives an empty string when nothing was sent, so a comparison with the expected JSON fails
  // plainly instead of calling back() on an empty vector.
  std::string lastUse() {
    const auto s = sent("06011");
    return s.empty() ? "" : platform::json::stringify(s.back());
  }
  // A missing HUD reads as unlocked, so EXPECT_FALSE(hudLocked()) does not by itself prove that
  // the HUD is there.
  bool hudLocked() const {
    auto hud = modules::bottommenu::BottomMenu::current();
    return hud && hud->locked();
  }
  // Scrolls first because a row outside the window is not built and has no box to tap. The ASSERTs
  // return from this helper alone; the calling test runs on after a failure.
  void tick(int bagId) {
    auto r = row(bagId);
    ASSERT_TRUE(r);
    bag()->_list->scrollToRow(bag()->_list->indexOf(r.get()));
    frame();
    auto* box = dynamic_cast<modules::common::ChoseBox*>(r->_choseBtn.get());
    ASSERT_TRUE(box);
    tapOn(box->_img);
    frame(400);
  }
  // Taps the deal button, which switches the strip to status 1 and the rows to SELL_TYPE. It needs
  // an open bag.
  void sellMode() {
    tapOn(bag()->_dealBtnGroup->_dealBtn);
    frame(400);
  }
};

// Each case opens a new bag, taps one row and checks all the possible outcomes, including those
// that must not happen: a module switched to, a dialog, or a request sent at once.
TEST_F(Bag, TheRowButtonDecidesInTheOrderOfItsTests) {
  struct Case {
    const char* what;
    int tab, bag;
    const char* opened;  // switched to, or nullptr
    int dialog;          // 0 none, else the dialog type
    const char* use;     // the use request sent at once, or nullptr
    int lotteryPage;
  } cases[] = {
      {"lottery ticket 266", 1, 7102, ModuleName::LOTTERY, 0, nullptr, 0},
      {"lottery ticket 267", 1, 7103, ModuleName::LOTTERY, 0, nullptr, 1},
      {"a prop used on a hero, one of it", 1, 7104, nullptr, 2, nullptr, 1},
      {"a stack of three", 1, 7106, nullptr, 1, nullptr, 1},
      {"a single prop", 1, 7105, nullptr, 0, R"({"mod":6,"act":11,"bag_id":7105,"number":"1","hero_id":0})", 1},
      {"equipment", 2, 8013, ModuleName::HERO, 0, nullptr, 1},
      {"material", 3, 7201, ModuleName::EQUIP, 0, nullptr, 1},
      {"gem", 4, 7301, ModuleName::GEM, 0, nullptr, 1},
      {"a gem of kind 9 goes to the workshop too", 4, 7302, ModuleName::GEM, 0, nullptr, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The page is static and outlives a case, so it is set again each time. Starting from 1 shows
    // that ticket 266 really writes 0, and that rows which are not tickets leave it alone.
    modules::lottery::LotteryUI::_page = 1;
    openBag();
    // Clears the recorder after the bag has opened, so that openedNames() holds just what the row
    // button caused.
    StubModules::reset();
    ASSERT_TRUE(bag());
    if (c.tab != 1) chooseTab(c.tab);
    tapRowButton(c.bag);
    frame();
    EXPECT_EQ(StubModules::openedNames(), c.opened ? std::vector<std::string>{c.opened} : std::vector<std::string>{});
    EXPECT_EQ(modules::lottery::LotteryUI::_page, c.lotteryPage);
    if (c.opened && std::string(c.opened) == ModuleName::EQUIP) {
      EXPECT_EQ(StubModules::opened.back().second.get("page").toInt(), 2); }
    // The bag may be gone once a row has switched modules, so the dialog is checked only while the
    // bag is still there.
    if (bag()) {
      EXPECT_EQ(static_cast<bool>(bag()->_useBox), c.dialog != 0);
      if (c.dialog) {
        EXPECT_EQ(bag()->_useBox->type(), c.dialog);
        EXPECT_TRUE(bag()->locked());
        EXPECT_TRUE(hudLocked());
      }
    }
    // Waiting for a count of 1 works because a single case in the table sends a use; a second such
    // case would need a higher count.
    if (c.use) {
      ASSERT_TRUE(waitRequests("06011", 1));
      EXPECT_EQ(lastUse(), c.use);
    }
    ModuleManager::switchModule(ModuleName::HOME);
    frame();
  }
  // Leaves time for a stray late request to arrive before the total is taken.
  seconds(1);
  EXPECT_EQ(sent("06011").size(), 1u) << "only the single prop was used";
}

// Prop 7104 is a single item but needs a hero, so it gets the hero dialog and not the immediate
// use that 7105 gets. The stack 7106 gets the batch dialog.
TEST_F(Bag, DialogsGetTheStackAndTheHeroesWithoutTheMainHero) {
  openBag();
  tapRowButton(7104);
  ASSERT_TRUE(bag()->_useBox);
  std::vector<int> heads;
  for (const auto& h : bag()->_useBox->_headBoxArr) heads.push_back(h->myData.get("id").toInt());
  // formation first, lowest level first; the bench last
  EXPECT_EQ(heads, (std::vector<int>{9002, 9003, 9004}));
  // The first head is chosen without a tap, so pressing use straight away would send hero 9002.
  EXPECT_EQ(bag()->_useBox->_heroId, 9002);
  EXPECT_TRUE(shows(*bag()->_useBox, "道具使用"));
  // Index 1 of the strip is hero 9003, and that id must appear in the request instead of the
  // preset 9002.
  tapOn(bag()->_useBox->_headBoxArr[1]);
  frame(400);
  tapOn(bag()->_useBox->_sureBtn);
  ASSERT_TRUE(waitRequests("06011", 1));
  EXPECT_EQ(lastUse(), R"({"mod":6,"act":11,"bag_id":7104,"number":"1","hero_id":9003})");
  // Closing must undo everything opening did: the dialog pointer, the lock on the bag, the lock on
  // the HUD and the children of the overlay. A lock left behind would block the screens after it.
  tapOn(bag()->_useBox->_closeBtn);
  frame();
  EXPECT_FALSE(bag()->_useBox);
  EXPECT_FALSE(bag()->locked());
  EXPECT_FALSE(hudLocked());
  EXPECT_EQ(bag()->_overlay->numChildren(), 0);

  // The count starts at the whole stack, here 3, and not at 1.
  tapRowButton(7106);
  ASSERT_TRUE(bag()->_useBox);
  EXPECT_TRUE(shows(*bag()->_useBox, "批量使用"));
  EXPECT_EQ(bag()->_useBox->_useNumText->text(), "3");
}

// Sends twice from one dialog. The refusal leaves it open with its locks, and the accepted retry
// closes it and releases the HUD.
TEST_F(Bag, AUseReplyWithErrKeepsTheDialogAndOneWithoutClosesIt) {
  openBag();
  tapRowButton(7106);
  // The canned answer has to be queued before the tap, because the tap sends the request.
  queueCanned("06011", "refused");
  tapOn(bag()->_useBox->_sureBtn);
  ASSERT_TRUE(waitRequests("06011", 1));
  EXPECT_EQ(lastUse(), R"({"mod":6,"act":11,"bag_id":7106,"number":"3","hero_id":0})");
  seconds(1);
  EXPECT_TRUE(bag()->_useBox);
  EXPECT_TRUE(hudLocked());
  // The listener must be gone after a refusal too; one left behind would also hear the reply to
  // the retry.
  EXPECT_FALSE(core::MessageManager::hasListener(events::ModuleMsgEvent::USE_ITEM));
  // lower the count and try again
  tapOn(bag()->_useBox->_reduceBtn);
  frame(400);
  queueCanned("06011", "batch");
  tapOn(bag()->_useBox->_sureBtn);
  ASSERT_TRUE(waitRequests("06011", 2));
  // One press on reduce takes the count from 3 to 2. With two used, the row must come down to 1.
  EXPECT_EQ(lastUse(), R"({"mod":6,"act":11,"bag_id":7106,"number":"2","hero_id":0})");
  ASSERT_TRUE(pumpUntil([&] { return !bag()->_useBox; }));
  EXPECT_FALSE(hudLocked());
  ASSERT_TRUE(pumpUntil([&] { return row(7106) && row(7106)->_itemData.get("num").toInt() == 1; }));
}

// The push rebuilds the list under the dialog. The dialog has to stay the same object, on the
// stage and with its own record, or the player would lose the choice being made.
TEST_F(Bag, APushWhileADialogIsOpenLeavesItInPlace) {
  openBag();
  tapRowButton(7106);
  auto dialog = bag()->_useBox;
  const Value record = dialog->_itemData;
  // An entry of type 3 carries a bare id and takes that item away, which is why row 7001 is gone
  // one frame later.
  push("08004", Value::array({Value::object({{"type", 3}, {"val", "7001"}})}));
  frame();
  EXPECT_FALSE(row(7001));
  EXPECT_EQ(bag()->_useBox, dialog);
  EXPECT_TRUE(dialog->stage());
  EXPECT_TRUE(dialog->_itemData.strictEquals(record));
  EXPECT_TRUE(bag()->locked());
}

// Sell mode belongs to the strip and not to the rows: rows rebuilt by a tab change or a sale must
// come up as SELL_TYPE again until the back button is pressed.
TEST_F(Bag, SellModeSurvivesTabsAndPushesAndSendsTheTickedIdsInListOrder) {
  openBag();
  tapOn(bag()->_dealBtnGroup->_sellBtn);  // not on the stage yet: nothing
  sellMode();
  EXPECT_EQ(bag()->_dealBtnGroup->_status, 1);
  for (const auto& r : bag()->_listArr) EXPECT_EQ(r->_type, BagUI::SELL_TYPE);
  tapOn(bag()->_dealBtnGroup->_sellBtn);
  frame(400);
  EXPECT_EQ(toasts, std::vector<std::string>{"请选择出售物品"});
  tick(7107);  // sell_price 0
  EXPECT_EQ(toasts.back(), "此物品不可出售");
  chooseTab(3);
  for (const auto& r : bag()->_listArr) EXPECT_EQ(r->_type, BagUI::SELL_TYPE);
  EXPECT_EQ(rowIds(), (std::vector<int>{7202, 7201}));
  // The rows are ticked as 7201, 7202 but listed as 7202, 7201. The request must follow the list,
  // so the expected ids are "7202,7201".
  tick(7201);
  tick(7202);
  queueCanned("06012", "sell");
  tapOn(bag()->_dealBtnGroup->_sellBtn);
  ASSERT_TRUE(waitRequests("06012", 1));
  EXPECT_EQ(platform::json::stringify(sent("06012")[0]), R"({"mod":6,"act":12,"bag_ids":"7202,7201"})");
  // Both materials are sold, which leaves the tab without rows. The strip keeps status 1, as a
  // sale does not end sell mode.
  ASSERT_TRUE(pumpUntil([&] { return bag()->_listArr.empty(); }));
  EXPECT_EQ(bag()->_dealBtnGroup->_status, 1);
  // an empty tab: no rows, the strip still there
  EXPECT_TRUE(bag()->_dealBtnGroup->stage());
  tapOn(bag()->_dealBtnGroup->_backBtn);
  frame(400);
  EXPECT_EQ(bag()->_dealBtnGroup->_status, 0);
}

TEST_F(Bag, TheScrollOffsetIsKeptAfterAUseAndResetBySaleAndTab) {
  openBag();
  // the fillers 7001-7030 stand below the props; scroll down to the last
  tapRowButton(7001);  // a stack of two: the batch dialog
  // Read after the tap, since tapRowButton does the scrolling.
  const double offset = bag()->_list->verticalScrollPosition();
  // An offset of 0 would make the equalities below pass without proving that anything was kept.
  ASSERT_GT(offset, 0);
  queueCanned("06011", "batch");
  tapOn(bag()->_useBox->_sureBtn);
  ASSERT_TRUE(pumpUntil([&] { return !bag()->_useBox; }));
  // SCROLL_POS is the remembered value and the list holds the one in effect. Both are compared, so
  // remembering without restoring would fail.
  EXPECT_DOUBLE_EQ(BagUI::SCROLL_POS, offset);
  EXPECT_DOUBLE_EQ(bag()->_list->verticalScrollPosition(), offset);
  chooseTab(2);
  EXPECT_EQ(BagUI::SCROLL_POS, 0);
  EXPECT_EQ(bag()->_list->verticalScrollPosition(), 0);
}

TEST_F(Bag, TheIconOpensTheDetailOrTheInformationWindow) {
  openBag();
  tapRowIcon(7106);
  ASSERT_TRUE(bag()->_infoBox);
  EXPECT_TRUE(bag()->_infoBox->stage());
  EXPECT_TRUE(bag()->locked());
  auto info = bag()->_infoBox;
  // The close event is dispatched by hand in place of a tap. The window leaves the stage but the
  // object is kept, and the next icon must show that same object.
  info->dispatchEventWith(modules::common::InfoBox::CLOSE);
  frame();
  EXPECT_FALSE(info->stage());
  EXPECT_FALSE(hudLocked());
  tapRowIcon(7105);
  EXPECT_EQ(bag()->_infoBox, info) << "made once";
  info->dispatchEventWith(modules::common::InfoBox::CLOSE);

  chooseTab(2);
  tapRowIcon(8013);
  ASSERT_TRUE(ModuleManager::getModule(ModuleName::EQUIP_INFO, false));
  // For equipment the bag stays open beneath the detail but takes no touches until CHILD_MOD_CLOSE
  // arrives.
  EXPECT_EQ(bag()->_enterModName, ModuleName::EQUIP_INFO);
  EXPECT_FALSE(bag()->touchable());
  core::MessageManager::dispatch(events::ModuleMsgEvent::CHILD_MOD_CLOSE);
  frame();
  EXPECT_FALSE(ModuleManager::getModule(ModuleName::EQUIP_INFO, false));
  EXPECT_TRUE(bag()->touchable());
}

TEST_F(Bag, OpeningClearsTheNewItemBadge) {
  // The recorder must exist before the bag opens, because the badge is cleared during opening.
  testsupport::BusRecorder rec({events::ModuleMsgEvent::BAG_NEW_ITEM});
  openBag();
  ASSERT_EQ(rec.count(events::ModuleMsgEvent::BAG_NEW_ITEM), 1);
  EXPECT_EQ(rec.events.back().second.toInt(), 0);
  // Pins the payload as a real number 0, not a value that merely converts to 0.
  EXPECT_TRUE(rec.events.back().second.isNumber());
}

// Uses 7105 because its button sends a request at once, so a touch wrongly taken for a tap shows
// up in the log.
TEST_F(Bag, ATouchThatEndsWhileTheListIsThrownDoesNothing) {
  openBag();
  auto r = row(7105);
  ASSERT_TRUE(r);
  const auto b = r->_choseBtn->getBounds(stage.get());
  const double x = b.x + b.width / 2, y = b.y + b.height / 2;
  stage->touches().began(x, y);
  // Drags up in six steps of 15, 90 in all, with a frame after each so that the list follows. The
  // finger then returns to its start, so the touch ends where an ordinary tap would.
  for (int i = 1; i <= 6; ++i) {
    stage->touches().moved(x, y - 15 * i);
    frame();
  }
  stage->touches().moved(x, y);
  stage->touches().ended(x, y);
  seconds(1);
  EXPECT_TRUE(sent("06011").empty());
}

TEST_F(Bag, ALongTabBuildsOnlyTheRowsInTheWindow) {
  Value bagList = Value::array();
  for (int i = 0; i < 500; ++i)
    bagList.push(Value::object({{"id", 20000 + i}, {"item_id", 302}, {"type", 1}, {"num", 1}, {"hero_id", 0}}));
  // The data has to be stored before the bag opens, since opening reads it into rows.
  data::DataManager::setData(events::DataEvent::BAG_DATA, bagList);
  openBag();
  ASSERT_EQ(bag()->_listArr.size(), 500u);
  int built = 0;
  for (const auto& r : bag()->_listArr) built += r->isBuilt();
  // Each of the 500 rows has an entry in _listArr, but its contents are made on showing. The lower
  // bound catches a list that builds nothing, which the upper bound alone would let through.
  EXPECT_GT(built, 0);
  EXPECT_LE(built, 6);
}

TEST_F(Bag, TheHeroBookTicketFollowsTheTemplesVisitPage) {
  for (const char* page : {"heroVisit.HeroVisit", "heroRoll.HeroRoll"}) {
    SCOPED_TRACE(page);
    const std::string p = page;
    // The lambda holds its own copy of the page name because the hook is static and outlives the
    // loop body.
    modules::home::FeatureHooks::heroTempleChildPage = [p] { return p; };
    openBag();
    StubModules::reset();
    tapRowButton(7101);
    frame();
    EXPECT_EQ(StubModules::openedNames(), std::vector<std::string>{ModuleName::HERO_TEMPLE});
    core::MessageManager::dispatch(events::ModuleMsgEvent::MOD_SHOW);
    frame();
    const bool book = p == "heroVisit.HeroVisit";
    // The ticket opens the temple first. The book follows on MOD_SHOW, and only if the temple's
    // child page is the visit page: two modules in that case, one for the roll page.
    EXPECT_EQ(StubModules::openedNames().size(), book ? 2u : 1u);
    if (book) {
      EXPECT_EQ(StubModules::openedNames().back(), ModuleName::HERO_BOOK);
    }
    seconds(1);
    EXPECT_TRUE(sent("06011").empty());
  }
}

}  // namespace

namespace {

// The scene list must be compared entry by entry; a plain text search for "7" would match inside
// "17" and let the gem through. The refusal is a toast, with the bag left open.
TEST_F(Bag, AGemBeforeTheWorkshopOpensIsRefused) {
  storeRole(Value::object({{"ui_scene", "1,2,3,4,5,6,17,8"}}));  // "17" is not "7"
  openBag();
  chooseTab(4);
  tapRowButton(7301);
  EXPECT_EQ(toasts, std::vector<std::string>{"功能未开启"});
  EXPECT_TRUE(StubModules::openedNames().empty());
  EXPECT_TRUE(bag());
}

}  // namespace
