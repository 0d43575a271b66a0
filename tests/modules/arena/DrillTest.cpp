#include <gtest/gtest.h>

#include "ArenaFixture.h"
#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/RouteWait.h"
#include "events/ModuleMsgEvent.h"
#include "modules/biwuchang/model/BiwuchangModel.h"
#include "modules/biwuchang/view/CaoLianSai.h"
#include "modules/common/Alert.h"
#include "modules/home/FeatureHooks.h"
#include "platform/runtime/BootClock.h"
#include "platform/runtime/PollRegistry.h"
#include "support/runtime/Wait.h"
#include "support/screen/ScreenCheck.h"

namespace {

using core::ModuleManager;
using core::ModuleName;
using modules::common::Alert;
using platform::Value;

class ArenaDrillTest : public testsupport::ArenaTest {
 protected:
  // The clock source captures this object, so it must not outlive the test; TearDown takes it out
  // again.
  void SetUp() override {
    ArenaTest::SetUp();
    platform::setBootTimeSource([this] { return bootSeconds; });
  }
  // Hooks, route wait, clock source and model are static state that would leak into the next test.
  // The base teardown runs while the fake clock is still installed, and the source is dropped
  // right after it, before bootSeconds goes away.
  void TearDown() override {
    modules::home::FeatureHooks::reset();
    core::RouteWait::cancel();
    ArenaTest::TearDown();
    platform::setBootTimeSource({});
    modules::biwuchang::BiwuchangModel::getInstance().caolianJiangli = 0;
  }
  // Once six cards are there, the first list has been applied and drill() is no longer null. A
  // failed ASSERT returns from this helper only, so the calling test would still run on.
  void openDrill() {
    open(Value::object({{"from", "caolian"}}));
    ASSERT_TRUE(waitFor([&] { return drill() && drill()->box->cards().size() == 6; }));
  }
  // Null until the drill page has been made by its first selection, so cards() may be called only
  // after openDrill().
  std::shared_ptr<modules::biwuchang::CaoLianSai> drill() { return ui() ? ui()->caolian : nullptr; }
  const std::vector<std::shared_ptr<modules::biwuchang::CaoLianItem>>& cards() { return drill()->box->cards(); }
  // Finds the first Alert on the alert layer; children of another type are passed over by the
  // cast, and null means that no dialog is up.
  std::shared_ptr<Alert> alert() {
    auto layer = core::Layer3DManager::getInstance().alertLayer();
    for (int i = 0; layer && i < layer->numChildren(); ++i)
      if (auto a = std::dynamic_pointer_cast<Alert>(layer->getChildAt(i))) return a;
    return nullptr;
  }
  // Counts since the start of the test, so a test with several requests has to compare against an
  // earlier count.
  int sent(const std::string& id) { return static_cast<int>((*server)->log().requests(id).size()); }
  // The frames before the tap keep it apart from the tap that opened the dialog; those after it
  // let the press take effect.
  void answer(bool ok) {
    auto a = alert();
    ASSERT_TRUE(a);
    frames(10);
    tapOn(ok ? a->okBtn : a->cancelBtn);
    frames(10);
  }
  // The list stays that of the scenario, so a pushed payload differs from the opening one in its
  // countdown alone.
  Value payload(int needTime) {
    Value p = fixture("04015");
    p["data"].set("need_time", needTime);
    return p;
  }
  // The boot clock, in seconds.
  double bootSeconds = 1000;
};

TEST_F(ArenaDrillTest, TheCountdownRunsOnTheBootClockAndHidesAtNoWait) {
  openDrill();
  EXPECT_TRUE(drill()->cdText->visible());
  EXPECT_EQ(drill()->cdText->text(), "00:02:05");
  // The clock jumps a minute with a single frame drawn: 125 s less 60 leaves 65, shown as
  // 00:01:05. A countdown that added up frame times would still stand near 00:02:05.
  bootSeconds += 60;  // the device slept
  frame();
  EXPECT_EQ(drill()->cdText->text(), "00:01:05");
  // 130 s have now passed, five more than the wait, so the text must hide and not run below zero.
  bootSeconds += 70;
  frames(2);
  EXPECT_FALSE(drill()->cdText->visible()) << "over: the redraw stops";
  push("04015", payload(0));
  EXPECT_FALSE(drill()->cdText->visible());
}

TEST_F(ArenaDrillTest, ANewListCostsTenDuringTheCountdownAndIsFreeAfter) {
  openDrill();
  struct Case {
    const char* vouchers;
    bool sent;
  } cases[] = {{"4", true}, {"3", false}};
  // Requests seen so far; it grows in the paid case only, and the free request at the end is
  // counted from it.
  int before = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.vouchers);
    // The two currencies count together against the price of 10: 6 + 4 is just enough, 6 + 3 is
    // one short.
    pushRole(Value::object({{"yb", "6"}, {"vouchers", c.vouchers}}));
    // An error reply leaves the list and its countdown alone, so the next case is asked for the
    // price again.
    queue("04017", Value::object({{"err", "稍后"}}));
    tapOn(drill()->newListBtn);
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->label->text(), "是否花费10元宝再换一拨？");
    answer(true);
    if (c.sent) {
      ASSERT_TRUE(waitRequests("04017", ++before));
    } else {
      EXPECT_TRUE(toasted("元宝不足"));
      settle(10);
      EXPECT_EQ(sent("04017"), before);
    }
    frames(20);
  }
  // 200 s is past the 125 s wait. The role still holds only 9, so a request going out here shows
  // that no balance is checked any more.
  bootSeconds += 200;
  frames(2);
  tapOn(drill()->newListBtn);
  EXPECT_FALSE(alert());
  EXPECT_TRUE(waitRequests("04017", before + 1));
}

TEST_F(ArenaDrillTest, ANewListIsReadFromItsTopLevelAndARefusalChangesNothing) {
  openDrill();
  // Starts with the second entry of the scenario, so the first card must change from 7001 to 7002.
  Value list = Value::array({fixture("04015")["data"]["list"][1], fixture("04015")["data"]["list"][2]});
  // The fields stand beside each other here, while "04015" carries them inside "data".
  push("04017", Value::object({{"item_id", "3102"}, {"need_time", 0}, {"list", list}}));
  ASSERT_EQ(cards().size(), 2u);
  EXPECT_EQ(cards()[0]->roleId, 7002);
  EXPECT_EQ(drill()->packId.toText(), "3102");
  for (const Value& bad : {Value::object({{"err", "元宝不足"}}), Value::object({{"item_id", "3103"}}),
                           Value::object({{"list", "x"}, {"item_id", "3101"}})}) {
    push("04017", bad);
    EXPECT_EQ(cards().size(), 2u);
  }
  EXPECT_EQ(drill()->packId.toText(), "3101") << "a list of the wrong shape still keeps its other fields";
}

TEST_F(ArenaDrillTest, CardsShowBackFaceOrFaceWithFlagAndABeatenOneRefuses) {
  openDrill();
  struct Case {
    int index, status;
    bool back, face, flag;
  } cases[] = {{0, 0, true, false, false}, {1, 1, false, true, false}, {2, 2, false, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    const auto& card = cards()[c.index];
    EXPECT_EQ(card->status, c.status);
    EXPECT_EQ(card->back->visible(), c.back);
    EXPECT_EQ(card->face->visible(), c.face);
    // A flag that was not made, is off the display list or is hidden counts as not shown in all
    // three cases.
    EXPECT_EQ(card->winFlag && card->winFlag->parent() && card->winFlag->visible(), c.flag);
  }
  EXPECT_EQ(cards()[0]->roleId, 7001) << "the id to fight is pk_user_id";
  EXPECT_DOUBLE_EQ(cards()[0]->x(), 0);
  // Three cards make a row, so index 4 is the second card of the second row, one row step of 170
  // down.
  EXPECT_DOUBLE_EQ(cards()[4]->y(), 170);
  tapOn(cards()[2]);
  EXPECT_TRUE(toasted("已挑战过了"));
  settle(10);
  EXPECT_EQ(sent("04016"), 0);
}

TEST_F(ArenaDrillTest, TheBattleRequestLeavesAfterTheTurnOverWithPkUserId) {
  openDrill();
  queueRefusal("04016", "对手不在");
  auto card = cards()[0];
  // The height is taken before the turn, to prove afterwards that the face ended at full size.
  const double h = std::floor(card->face->height());
  tapOn(card);
  // Eight frames of 50 ms make 400 ms: the face is already up but the turn is not over. Four more
  // bring it to 600 ms, and by then the request must leave.
  frames(8, 50);
  testsupport::settleLine();
  EXPECT_EQ(sent("04016"), 0) << "still turning";
  EXPECT_TRUE(card->face->visible());
  frames(4, 50);
  ASSERT_TRUE(waitRequests("04016", 1));
  const Value req = (*server)->log().requests("04016").back().request;
  EXPECT_EQ(req["pk_user_id"].toInt(), 7001);
  EXPECT_FALSE(req.has("user_id"));
  EXPECT_NEAR(card->face->scaleX(), 1, 1e-6);
  EXPECT_NEAR(card->face->height(), h, 0.5);
  EXPECT_FALSE(card->back->visible());
  EXPECT_TRUE(waitFor([&] { return toasted("对手不在") && !barUp(); }));

  // No challenge left, no purchase and rule 14 refusing: the VIP prompt only.
  pushRole(Value::object({{"pk_times", "0"}, {"pk_buy_times", "0"}}));
  tapOn(cards()[1]);
  ASSERT_EQ(prompts.size(), 1u);
  EXPECT_EQ(prompts[0]["ts"].toText(), "VIP1可购买挑战次数\n\n是否前往升级VIP?");
  EXPECT_FALSE(alert());
}

TEST_F(ArenaDrillTest, APushedPackOpensOnceWithTheNextList) {
  openDrill();
  EXPECT_FALSE(drill()->infoBox) << "nothing pending";
  push("04024", Value::object({{"data", Value::object({{"item_id", "3102"}})}}));
  push("04015", payload(0));
  ASSERT_TRUE(drill()->infoBox);
  EXPECT_TRUE(drill()->infoBox->parent());
  EXPECT_EQ(drill()->infoBox->_nameText->text(), "竞技礼包");
  // The pushed pack takes the place of the list's own 3101.
  EXPECT_EQ(drill()->packId.toText(), "3102");
  EXPECT_EQ(modules::biwuchang::BiwuchangModel::getInstance().caolianJiangli, 0);
  // Taken away by hand, so that the next list would visibly put it back if the pending pack had
  // not been used up.
  core::Layer3DManager::getInstance().removeToAlertLayer(drill()->infoBox);
  push("04015", payload(0));
  EXPECT_FALSE(drill()->infoBox->parent()) << "popped once";
  // The picture opens the pack of the last payload.
  tapOn(drill()->packPic);
  ASSERT_TRUE(drill()->infoBox->parent());
  EXPECT_EQ(drill()->infoBox->_nameText->text(), "操练礼包");
}

// The pack store starts listening with the first drill list of the run, so this needs a process
// that has shown none: it is disabled here and run alone by its own CTest entry.
TEST_F(ArenaDrillTest, DISABLED_APushBeforeTheFirstListIsNotKept) {
  open();
  push("04024", Value::object({{"data", Value::object({{"item_id", "3102"}})}}));
  frames(25);
  tapOn(ui()->caolianBtn);
  ASSERT_TRUE(waitFor([&] { return drill() && drill()->box->cards().size() == 6; }));
  EXPECT_FALSE(drill()->infoBox && drill()->infoBox->parent());
  EXPECT_EQ(drill()->packId.toText(), "3101");
  // From the first list on, a push is kept for the next one.
  push("04024", Value::object({{"data", Value::object({{"item_id", "3102"}})}}));
  push("04015", payload(0));
  ASSERT_TRUE(drill()->infoBox);
  EXPECT_TRUE(drill()->infoBox->parent());
  EXPECT_EQ(drill()->packId.toText(), "3102");
}

TEST_F(ArenaDrillTest, TheDisciplesButtonNeedsACampAndCallsTheSectOnce) {
  openDrill();
  tapOn(drill()->studentBtn);
  EXPECT_TRUE(toasted("需要加入阵营才能操作"));
  EXPECT_EQ(ModuleManager::getCurrentModule()->Name(), ModuleName::BIWUCHANG);

  pushRole(Value::object({{"faction", "1"}}));
  frames(25);
  tapOn(drill()->studentBtn);
  // A wait left behind would call the sect hook when some later module shows.
  EXPECT_FALSE(core::RouteWait::pending()) << "no sect screen: nothing left waiting";

  int calls = 0;
  modules::home::FeatureHooks::sideGotoStudent = [&] { ++calls; };
  ModuleManager::registerModuleFactory(ModuleName::SIDE, [] {
    return core::Module::create<testsupport::ArenaRecordingModule>(ModuleName::SIDE);
  });
  frames(25);
  tapOn(drill()->studentBtn);
  ASSERT_TRUE(waitFor([&] { return !arena(); }));
  EXPECT_EQ(ModuleManager::getCurrentModule()->Name(), ModuleName::SIDE);
  EXPECT_EQ(calls, 1);
  // A second show of a module must not run the hook again, as the wait is used up by the first.
  core::MessageManager::dispatch(events::ModuleMsgEvent::MOD_SHOW);
  EXPECT_EQ(calls, 1);
  if (auto side = ModuleManager::getModule(ModuleName::SIDE, false)) side->destroy();
}

}  // namespace

// A drill list longer than two rows scrolls like the rival grid: a drag that began on a card turns
// nothing, and a card turning over stays made and turned while the grid scrolls away and back, so
// its battle is still asked when the turn ends.
TEST_F(ArenaDrillTest, ALongGridScrollsAndATurningCardOutlivesTheScroll) {
  openDrill();
  Value payload = fixture("04015");
  Value list = Value::array();
  // Fifteen clones of the face-down first entry fill five rows; the ids 9000 to 9014 tell which
  // entry a card shows.
  for (int i = 0; i < 15; ++i) {
    Value e = payload["data"]["list"][0].clone();
    e.set("pk_user_id", 9000 + i);
    list.push(e);
  }
  payload["data"].set("list", list);
  push("04015", payload);
  const auto& box = drill()->box;
  ASSERT_EQ(cards().size(), 9u) << "two rows in view and the row after them";
  EXPECT_NEAR(testsupport::stageBounds(*box).bottom(), 717, 0.5);
  auto card = cards()[0];
  ASSERT_TRUE(card->back->visible());
  const auto b = testsupport::stageBounds(*card);
  drag(b.x + 50, b.y + 60, b.y - 40);
  ASSERT_TRUE(waitFor([&] { return !box->isScrolling(); }));
  EXPECT_GT(box->verticalScrollPosition(), 0);
  settle(10);
  EXPECT_EQ(sent("04016"), 0) << "a drag is no tap";

  box->scrollToTop();
  // Fetched again because scrolling hands cards back to the pool and may give the first cell
  // another one.
  card = cards()[0];
  EXPECT_TRUE(card->back->visible()) << "not turned by the drag";
  queueRefusal("04016", "对手不在");
  tapOn(card);
  // Scrolls to the end while the card is in mid-turn. Its row leaves the view, yet it must not go
  // to the pool, or the battle request at the end of the turn would be lost or carry another
  // entry's id.
  box->setVerticalScrollPosition(box->maxVerticalScrollPosition());
  EXPECT_EQ(box->indexOf(card.get()), 0) << "kept while it turns";
  EXPECT_EQ(cards().back()->roleId, 9014);
  box->scrollToTop();
  frames(12, 50);
  ASSERT_TRUE(waitRequests("04016", 1));
  EXPECT_EQ((*server)->log().requests("04016").back().request["pk_user_id"].toInt(), 9000);
  EXPECT_TRUE(card->face->visible()) << "turned until the grid is refilled";
  EXPECT_TRUE(waitFor([&] { return toasted("对手不在"); }));
  push("04015", payload);
  EXPECT_TRUE(cards()[0]->back->visible());
}
