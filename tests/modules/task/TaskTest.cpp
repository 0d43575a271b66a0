// The daily tasks: the sorted rows, the tiers and the prize box, finishing now with its VIP gate,
// the seventeen jumps with their gates and deep links, leaving, and replies of the wrong shape.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/RouteWait.h"
#include "data/DataManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/friend/SocialTestFixture.h"
#include "modules/home/FeatureHooks.h"
#include "modules/task/TaskJumps.h"
#include "platform/value/Json.h"
#include "platform/input/TouchProcessor.h"
#include "support/data/BusRecorder.h"
#include "support/net/Loopback.h"
#include "support/home/StubModules.h"
#include "support/screen/ScreenCheck.h"

namespace testsupport {
namespace {

using core::ModuleManager;
using core::ModuleName;
using events::ModuleMsgEvent;
using modules::task::TaskJumps;
using modules::task::TaskListBoxPtr;
using modules::task::TaskUI;
using platform::Value;

Value parse(const std::string& s) { return platform::json::parse(s).value; }

// Both amounts are multiplied by the completions still missing, chedule minus task_schedule. The
// first case misses 2, so 2 times 10 is 20 and 2 times 5 is 10. In the third the price "x" counts
// as 0, and "2.9" is cut to 2 before the multiplication, giving 4 and not the 5 that 5.8 would
// give.
TEST(TaskFinishText, MissingCompletionsTimesPriceAndPoints) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"task_schedule":3,"chedule":5,"cost_yb":10,"add_point":5})", "是否花费20元宝直接获得10点活跃点?"},
      {R"({"task_schedule":"0","chedule":"1","cost_yb":"7","add_point":"3"})", "是否花费7元宝直接获得3点活跃点?"},
      {R"({"task_schedule":"2","chedule":"4","cost_yb":"x","add_point":"2.9"})", "是否花费0元宝直接获得4点活跃点?"},
  };
  for (const auto& [task, text] : cases) EXPECT_EQ(TaskUI::finishText(parse(task)), text) << task;
}

TEST(TaskVipGate, HighestLevelAndLastTipsOfTheCode99RowsWithTips) {
  struct Case {
    const char* rows;
    int level;
    const char* tips;
  };
  // Level and tips may come from different rows: the first case takes level 3 from the second row
  // and the tips from the last, whose level is 2. A row without tips is passed over even when its
  // level is the highest, as the 5 in the second case, and the code matches as text or as a
  // number. A table that is not a list gives level 0 and no tips.
  const Case cases[] = {
      {R"([{"code":"99","vip_lv":"1","tips":"甲"},{"code":"99","vip_lv":"3","tips":"乙"},{"code":"99","vip_lv":"2","tips":"丙"}])",
       3, "丙"},
      {R"([{"code":"99","vip_lv":"5","tips":""},{"code":"98","vip_lv":"6","tips":"别"},{"code":99,"vip_lv":2,"tips":"丁"}])", 2,
       "丁"},
      {R"([{"code":"99","vip_lv":"4","tips":""}])", 0, ""},
      {"[]", 0, ""},
      {R"({"code":"99"})", 0, ""},
  };
  for (const auto& c : cases) {
    const auto gate = TaskUI::vipGate(parse(c.rows));
    EXPECT_EQ(gate.level, c.level) << c.rows;
    EXPECT_EQ(gate.tips, c.tips) << c.rows;
  }
}

class TaskScreenTest : public SocialTest {
 protected:
  // The row of that task, scrolled into the list's window.
  TaskListBoxPtr row(const std::string& taskId) {
    // The row is scrolled into the window and a frame is run before it is returned, so that a
    // following press at its place on the stage hits it. An unknown id gives null, which callers
    // must not press.
    for (const auto& r : taskUI()->rows()) {
      if (r->_listData["task_id"].toText() != taskId) continue;
      taskUI()->_list->scrollToRow(taskUI()->_list->indexOf(r.get()));
      frame();
      return r;
    }
    return nullptr;
  }
  // Opening the page sends 07050, so the reply has to be waiting by then.
  void openWith(const std::string& body) {
    (*server)->queueReply("07050", body);
    openTask();
  }
  int stamps() const {
    int n = 0;
    for (const auto& t : taskUI()->tiers()) n += t.stamp != nullptr;
    return n;
  }
  // The jump of a row of the screen, by its task id.
  void go(const std::string& taskId) {
    auto r = row(taskId);
    ASSERT_TRUE(r) << taskId;
    press(r->_goBtn);
  }
};

TEST_F(TaskScreenTest, AsksOnceAndSortsTheRowsOnTheirCompletionAsANumber) {
  // Completion arrives as "10", "9" and the number 2. Compared as numbers the order is c, b, a;
  // compared as text "10" would come first and put a at the top. Task b has 1 of 1 done and gets
  // the stamp, while a has 0 of 1 and keeps its finish button.
  openWith(R"({"data":{"list":[{"task_id":"a","task_complete":"10","task_schedule":"0","chedule":"1"},
    {"task_id":"b","task_complete":"9","task_schedule":"1","chedule":"1"},
    {"task_id":"c","task_complete":2,"task_schedule":"0","chedule":"1"}],"libaoList":[],"task_point":5}})");
  EXPECT_EQ(requestsOf("07050"), 1);
  ASSERT_EQ(taskUI()->rows().size(), 3u);
  const char* order[] = {"c", "b", "a"};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(taskUI()->rows()[i]->_listData["task_id"].toText(), order[i]);
    EXPECT_EQ(taskUI()->rows()[i]->y(), static_cast<double>(i) * modules::task::TaskListBox::ROW_H);
  }
  EXPECT_EQ(taskUI()->_pointText->text(), "5");
  EXPECT_EQ(taskUI()->_list->height(), TaskUI::LIST_H);
  auto done = row("b");
  EXPECT_TRUE(done->_doneStamp);
  EXPECT_FALSE(done->_finishBtn) << "a finished task has no finish-now";
  EXPECT_TRUE(row("a")->_finishBtn);
  EXPECT_FALSE(row("a")->_doneStamp);
}

TEST_F(TaskScreenTest, TheStampedCountChoosesThePrizeBoxTier) {
  struct Case {
    int points, stamped, shown;
  };
  // The box shows the first tier not yet reached, held at the last one. With tiers at 10, 30 and
  // 60, 0 points stamp none and show index 0, 30 points stamp two and show index 2, and 60 points
  // stamp all three but stay at 2.
  for (const Case c : {Case{0, 0, 0}, Case{30, 2, 2}, Case{60, 3, 2}}) {
    openWith(R"({"data":{"list":[],"libaoList":[{"need_point":"10","send_item":"6001:1","ui_item":"239:5;6001:1"},
      {"need_point":"30","send_item":"6002:1","ui_item":"239:10"},{"need_point":"60","send_item":"6003:1","ui_item":"1001:1"}],
      "task_point":)" + std::to_string(c.points) + "}}");
    ASSERT_EQ(taskUI()->tiers().size(), 3u);
    EXPECT_EQ(stamps(), c.stamped) << c.points;
    EXPECT_EQ(taskUI()->_prizeBox->index(), c.shown) << c.points;
    for (std::size_t i = 0; i < 3; ++i)
      EXPECT_EQ(taskUI()->tiers()[i].icon->x(), static_cast<double>(i) * TaskUI::TIER_GAP);
    // Leaving for home ends this page. Opening it again then makes a new one that asks for the
    // next case's reply, where a switch to the module already shown would do nothing.
    ModuleManager::switchModule(ModuleName::HOME);
  }
}

TEST_F(TaskScreenTest, ATierTapSignalsAndFillsTheBoxOnCopiesOfTheItemRows) {
  openTask();
  // The tap below goes to tier 0, so the box has to start on another tier for the change to be
  // seen.
  ASSERT_EQ(taskUI()->_prizeBox->index(), 1) << "20 points: the first tier reached";
  BusRecorder rec({ModuleMsgEvent::MODULE_TASK_TIPS_DESTROY});
  press(taskUI()->tiers()[0].icon);
  EXPECT_EQ(rec.count(ModuleMsgEvent::MODULE_TASK_TIPS_DESTROY), 1);
  EXPECT_EQ(taskUI()->_prizeBox->index(), 0);
  const auto& items = taskUI()->_prizeBox->items();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0]->_itemData["id"].toText(), "239");
  EXPECT_EQ(items[0]->_itemData["num"].toInt(), 5);
  // The amount 5 belongs to this prize and not to the item. Written into the shared config row, it
  // would appear wherever item 239 is looked up later.
  EXPECT_TRUE(data::DataManager::getConfigDataById(data::DataManager::T_BASE_ITEM, Value("239"))["num"].isNullish())
      << "the cached row is never written";
  EXPECT_EQ(stageBounds(*taskUI()->_prizeBox->marker()).x, stageBounds(*taskUI()->tiers()[0].icon).x + 25);
}

TEST_F(TaskScreenTest, AnItemOfThePrizeBoxShowsItsTipWhilePressed) {
  openTask();
  auto item = taskUI()->_prizeBox->items().at(0);
  const auto b = stageBounds(*item);
  // Beginning and end of the touch are sent apart, with a frame after each, because the tip exists
  // just between them. A full press would leave nothing to look at.
  stage->touches().began(b.x + 10, b.y + 10);
  frame();
  ASSERT_TRUE(taskUI()->_tip);
  stage->touches().ended(b.x + 10, b.y + 10);
  frame();
  EXPECT_FALSE(taskUI()->_tip);
}

TEST_F(TaskScreenTest, FinishingNowAsksThePriceAndRedrawsTheRowOnSuccess) {
  openTask();
  auto r = row("103");
  ASSERT_TRUE(r && r->_finishBtn);
  // The position is noted before the finish, to show later that the completed row is redrawn in
  // place and not sorted again.
  const int index = taskUI()->_list->indexOf(r.get());
  press(r->_finishBtn);
  ASSERT_TRUE(taskUI()->_alert);
  // Task 103 stands at 3 of 5, so two completions are missing: 2 times 10 is the price of 20 and 2
  // times 5 the 10 points.
  EXPECT_EQ(taskUI()->_alert->message->text(), "是否花费20元宝直接获得10点活跃点?");
  EXPECT_TRUE(taskUI()->locked());
  EXPECT_TRUE(ui().locked());
  (*server)->queueReply("07051", R"({"data":{"task_point":30}})");
  BusRecorder rec({"07051"});
  press(taskUI()->_alert->okBtn);
  // Confirming lifts the lock at once, before the reply is in, so the player is not held while the
  // request is under way.
  EXPECT_FALSE(ui().locked());
  ASSERT_TRUE(pumpUntil([&] { return rec.count("07051") > 0; }));
  EXPECT_EQ(sent(7, 51).at(0)["task_id"].toText(), "103");
  EXPECT_EQ(r->_progress->text(), "次数：5/5");
  EXPECT_FALSE(r->_finishBtn);
  EXPECT_TRUE(r->_doneStamp);
  // The points come from the reply, which says 30. The tier strip is not drawn again by it, so the
  // stamp count stays at the 1 it had with 20 points.
  EXPECT_EQ(taskUI()->_pointText->text(), "30");
  EXPECT_EQ(stamps(), 1) << "the strip stays as drawn";
  EXPECT_EQ(taskUI()->_list->indexOf(r.get()), index) << "the order stays";
}

TEST_F(TaskScreenTest, ARefusedFinishChangesNothing) {
  openTask();
  auto r = row("103");
  press(r->_finishBtn);
  (*server)->queueRefusal("07051", "元宝不足");
  BusRecorder rec({"07051"});
  press(taskUI()->_alert->okBtn);
  // The event is sent for a refusal too, so the test can wait for it before checking that row,
  // points and button are as they were.
  ASSERT_TRUE(pumpUntil([&] { return rec.count("07051") > 0; }));
  frame();
  EXPECT_TRUE(r->_finishBtn);
  EXPECT_EQ(r->_progress->text(), "次数：3/5");
  EXPECT_EQ(taskUI()->_pointText->text(), "20");
  // The task page adds no toast of its own to a refusal.
  EXPECT_TRUE(toasts.empty());
}

TEST_F(TaskScreenTest, CancelSendsNothingAndUnlocks) {
  openTask();
  press(row("103")->_finishBtn);
  press(taskUI()->_alert->closeBtn);
  EXPECT_FALSE(taskUI()->locked());
  EXPECT_FALSE(ui().locked());
  // Nothing should be sent, so there is no event to wait for. The short pump gives a wrongly sent
  // request time to reach the server before the check.
  testnet::pumpFor(30);
  EXPECT_TRUE(sent(7, 51).empty());
}

TEST_F(TaskScreenTest, TheVipGateOfFinishingNow) {
  struct Case {
    const char* vip;
    bool offered;
  };
  // The page stays open through all the cases: the gate is read when the button is pressed, so
  // changing the role's level is enough. The limit is 2, and the toast names it.
  openTask();
  for (const Case c : {Case{"2", true}, Case{"1", false}, Case{"5", true}, Case{"0", false}}) {
    toasts.clear();
    setRole(Value::object({{"vip_lv", c.vip}}));
    press(row("103")->_finishBtn);
    EXPECT_EQ(static_cast<bool>(taskUI()->_alert), c.offered) << c.vip;
    if (c.offered) {
      EXPECT_TRUE(toasts.empty());
      // An open dialog locks the page, so it has to be closed before the next case can press the
      // button.
      press(taskUI()->_alert->closeBtn);
    } else {
      EXPECT_EQ(toasts, std::vector<std::string>{"VIP2可直接完成任务"}) << c.vip;
    }
  }
  // Without a code-99 row carrying tips finishing is always offered.
  data::DataManager::setConfigData(data::DataManager::T_VIP_TIMES,
                                   parse(R"([{"code":"99","vip_lv":"9","tips":""},{"code":"3","vip_lv":"9","tips":"x"}])"));
  // The role is still at VIP 0 from the last case. Neither row may ask for level 9: the first has
  // no tips and the second has another code. So the dialog must open.
  press(row("103")->_finishBtn);
  EXPECT_TRUE(taskUI()->_alert);
}

TEST_F(TaskScreenTest, LeavingWithTheDialogOpenSignalsAndUnlocks) {
  openTask();
  BusRecorder rec({ModuleMsgEvent::MODULE_TASK_TIPS_DESTROY});
  press(row("103")->_finishBtn);
  ASSERT_TRUE(ui().locked());
  // The lock is held outside the page and would outlast it, leaving the home screen dead to
  // touches. Leaving therefore has to release it, as well as signal once that the tips go.
  ModuleManager::switchModule(ModuleName::HOME);
  frame();
  EXPECT_FALSE(ModuleManager::getModule(ModuleName::TASK, false));
  EXPECT_EQ(rec.count(ModuleMsgEvent::MODULE_TASK_TIPS_DESTROY), 1);
  EXPECT_FALSE(ui().locked());
}

TEST_F(TaskScreenTest, TheCloseButtonGoesHomeOnTheTouchsBeginning) {
  openTask();
  BusRecorder rec({ModuleMsgEvent::MODULE_TASK_TIPS_DESTROY});
  const auto b = stageBounds(*taskUI()->_closeBtn);
  stage->touches().began(b.x + b.width / 2, b.y + b.height / 2);
  frame();
  EXPECT_EQ(currentModule(), ModuleName::HOME) << "on the touch's beginning";
  // The page is already gone when the finger lifts. The end of the touch must find nothing to act
  // on, so the signal count stays at 1.
  stage->touches().ended(b.x + b.width / 2, b.y + b.height / 2);
  frame();
  EXPECT_FALSE(ModuleManager::getModule(ModuleName::TASK, false));
  EXPECT_EQ(rec.count(ModuleMsgEvent::MODULE_TASK_TIPS_DESTROY), 1);
}

TEST_F(TaskScreenTest, TheTierStripStandsAboveTheTourTip) {
  openTask();
  // The two start values lie far outside the stage, so the first icon replaces both. Together the
  // icons must reach across x 300, and none may go below y 310.
  double left = 1e9, right = -1e9;
  for (const auto& t : taskUI()->tiers()) {
    const auto b = stageBounds(*t.icon);
    EXPECT_LE(b.bottom(), 310);
    left = std::min(left, b.x);
    right = std::max(right, b.right());
  }
  EXPECT_LE(left, 300);
  EXPECT_GE(right, 300);
}

TEST_F(TaskScreenTest, RepliesOfTheWrongShapeShowThatPartEmpty) {
  // The list is an object and gives no rows. The second tier is the number 3 and is skipped. The
  // points are the text "20", which counts as 0, so even the tier at 10 gets no stamp.
  openWith(R"({"data":{"list":{"a":1},"libaoList":[{"need_point":"10","send_item":"6001:1","ui_item":"239:1"},3],"task_point":"20"}})");
  EXPECT_TRUE(taskUI()->rows().empty());
  EXPECT_EQ(taskUI()->tiers().size(), 1u) << "a tier that is not an object is skipped";
  EXPECT_EQ(taskUI()->_pointText->text(), "0") << "points that are not a number count as 0";
  EXPECT_EQ(stamps(), 0);
  ModuleManager::switchModule(ModuleName::HOME);
  openWith(R"({"data":{"list":[7,{"task_id":"x","task_schedule":"0","chedule":"1","jump_scene":"1"}],"libaoList":"none"}})");
  EXPECT_EQ(taskUI()->rows().size(), 1u);
  EXPECT_TRUE(taskUI()->tiers().empty());
  // With no tier to point at, the marker is hidden instead of standing at a stale or default
  // place.
  EXPECT_FALSE(taskUI()->_prizeBox->marker()->visible());
  ModuleManager::switchModule(ModuleName::HOME);
  openWith(R"({"data":5})");
  EXPECT_TRUE(taskUI()->rows().empty());
  EXPECT_EQ(taskUI()->_pointText->text(), "0");
}

// The whole table through TaskJumps, from a stub home between cases (a switch to the current
// module does nothing).
class TaskJumpTest : public TaskScreenTest {
 protected:
  void SetUp() override {
    TaskScreenTest::SetUp();
    // A fatal failure in the base SetUp ends just that function, so it has to be asked for here.
    // Otherwise the switch would run on a half-built fixture.
    if (HasFatalFailure()) return;
    ModuleManager::switchModule(ModuleName::HOME);
    frame();
  }
  // The order matters: home comes first, so that the jump is a real switch, and the records are
  // cleared after it, so that they hold what this jump did and nothing earlier. The default lists
  // open all the gates the destinations ask for.
  void jump(const Value& scene, const std::string& ui = "1,2,3,4,5,6", const std::string& open = "10,14") {
    ModuleManager::switchModule(ModuleName::HOME);
    frame();
    StubModules::reset();
    toasts.clear();
    TaskJumps::go(scene, Value::object({{"ui_scene", ui}, {"open_scene", open}}));
    frame();
  }
  std::string last() const { return StubModules::opened.empty() ? std::string() : StubModules::opened.back().first; }
};

TEST_F(TaskJumpTest, EachDestinationOpensItsModule) {
  struct Case {
    const char* scene;
    const char* module;
  };
  const Case cases[] = {{"1", ModuleName::FUBEN},       {"4", ModuleName::BIWUCHANG}, {"7", ModuleName::HERO_TEMPLE},
                        {"11", ModuleName::HERO},       {"14", ModuleName::HOCK},     {"15", ModuleName::ROLE_INFO},
                        {"16", ModuleName::FUBEN},      {"17", ModuleName::LOTTERY}};
  for (const auto& c : cases) {
    jump(Value(c.scene));
    EXPECT_EQ(last(), c.module) << c.scene;
    EXPECT_TRUE(toasts.empty()) << c.scene;
  }
  // Both scenes lead to the same module and differ in the page argument handed to it: 9 opens page
  // 0 and 10 opens page 1.
  for (const auto& [scene, page] : {std::pair{"9", 0}, std::pair{"10", 1}}) {
    jump(Value(scene));
    ASSERT_EQ(last(), ModuleName::EQUIP) << scene;
    EXPECT_EQ(StubModules::opened.back().second["page"].toInt(), page);
  }
  // Set to 0 first, so that the 1 found afterwards must come from this jump.
  modules::home::FeatureHooks::buddhistPage = 0;
  jump(Value("2"));
  EXPECT_EQ(last(), ModuleName::BUDDHIST);
  EXPECT_EQ(modules::home::FeatureHooks::buddhistPage, 1);
  jump(Value("6"));
  EXPECT_EQ(currentModule(), ModuleName::FRIEND);
  EXPECT_EQ(modules::friend_::FriendUI::PAGE, 1);
  jump(Value("13"));
  EXPECT_EQ(last(), ModuleName::HERO);
  // The jump has two steps. The module opens now, and the rest of the link stays pending until its
  // page is there.
  EXPECT_TRUE(core::RouteWait::pending()) << "waits for the role page";
  jump(Value("8"));
  EXPECT_EQ(last(), ModuleName::HERO_TEMPLE);
  EXPECT_TRUE(core::RouteWait::pending()) << "waits for the visit page";
}

TEST_F(TaskJumpTest, OtherValuesLeadNowhere) {
  // The scene has to match as exact text. The number 3 leads nowhere although the text "3" is a
  // destination, and so do "03" and " 3". None of them brings a toast, unlike a closed gate.
  for (const Value& v : {Value(3.0), Value("18"), Value(""), Value("03"), Value(" 3"), Value()}) {
    jump(v);
    EXPECT_EQ(currentModule(), ModuleName::HOME) << v.toText();
    EXPECT_TRUE(StubModules::opened.empty()) << v.toText();
    EXPECT_TRUE(toasts.empty()) << v.toText();
  }
}

TEST_F(TaskJumpTest, GatesRefuseWithTheirToastAndStay) {
  struct Case {
    const char* scene;
    const char* ui;
    const char* open;
    const char* toast;
  };
  // The lists are compared by whole entries, not by searching the text: "16" and "66" do not open
  // what needs 6, and for scene 13 the "100" does not stand in for the 10 that the default list
  // has.
  const Case cases[] = {
      {"3", "16", "10", "功能未开启"},  {"5", "1,2", "10", "功能未开启"},   {"12", "66", "10", "功能未开启"},
      {"2", "13,6", "10", "功能未开启"}, {"7", "15,6", "10", "功能未开启"}, {"8", "1,2,6", "10", "功能未开启"},
      {"14", "44", "10", "功能未开启"},  {"13", "1,2,3,4,5,6", "1,14,100", "招式领悟功能未开放"},
  };
  for (const auto& c : cases) {
    jump(Value(c.scene), c.ui, c.open);
    EXPECT_EQ(toasts, std::vector<std::string>{c.toast}) << c.scene << " " << c.ui;
    EXPECT_EQ(currentModule(), ModuleName::HOME) << c.scene;
    EXPECT_TRUE(StubModules::opened.empty()) << c.scene;
    // A refused link must leave nothing waiting, or a later page could set off its second step.
    EXPECT_FALSE(core::RouteWait::pending()) << c.scene;
  }
}

TEST_F(TaskJumpTest, TheSectLinksOpenTheHostThenItsPage) {
  jump(Value("3"), "1,2,6");
  // The host loads before its page can open, so the second step comes some time after the jump and
  // has to be pumped for.
  ASSERT_TRUE(pumpUntil([&] { return ModuleManager::getModule(ModuleName::STUDENT, false) != nullptr; }));
  EXPECT_EQ(currentModule(), ModuleName::SIDE);
  EXPECT_FALSE(core::RouteWait::pending());
  for (const auto& [scene, page] : {std::pair{"5", ModuleName::SIDE_SWAP}, std::pair{"12", ModuleName::SIDE_LEARN}}) {
    jump(Value(scene), "1,2,6");
    // The copy page = page is needed because a lambda could not capture a structured binding
    // directly before C++20. The name is searched for in the whole list, so the host may open
    // other pages around it.
    ASSERT_TRUE(pumpUntil([&, page = page] {
      const auto names = StubModules::openedNames();
      return std::find(names.begin(), names.end(), page) != names.end();
    })) << scene;
    EXPECT_FALSE(core::RouteWait::pending()) << scene;
  }
}

// A sect host whose resources never finish loading: its switch is still under way.
class HeldSide : public core::Module {
 public:
  HeldSide() : core::Module(ModuleName::SIDE) {}
  // Keeps the arguments but does not call the base, so no loading starts and the link waiting for
  // this host stays pending.
  void preResLoad(const Value& args) override { _moduleArgs = args; }
};

TEST_F(TaskJumpTest, ASectLinkOvertakenByAnotherSwitchCallsNothingLater) {
  // Replaces the real host for this test. The real factory is registered again further down,
  // before the second switch to the same module.
  ModuleManager::registerModuleFactory(ModuleName::SIDE, [] { return core::Module::create<HeldSide>(); });
  jump(Value("3"), "1,2,6");
  ASSERT_TRUE(core::RouteWait::pending());
  // Going elsewhere while the host is still loading cancels the waiting step.
  ModuleManager::switchModule(ModuleName::FUBEN);
  frame();
  EXPECT_FALSE(core::RouteWait::pending());
  modules::side::Side::registerFactory();
  // Now the real host opens, but by a plain switch. Had the old link survived, it would open the
  // disciples page here; the pump below gives it time to do so.
  ModuleManager::switchModule(ModuleName::SIDE);
  frame();
  testnet::pumpFor(50);
  EXPECT_FALSE(ModuleManager::getModule(ModuleName::STUDENT, false)) << "no disciples page from the old link";
}

TEST_F(TaskJumpTest, TheBookLinkLapsesWhenTheTempleOpensItsTokenPage) {
  modules::home::FeatureHooks::heroTempleChildPage = [] { return std::string("getToken.GetToken"); };
  BusRecorder rec({ModuleMsgEvent::CHILD_MOD_CHANGE});
  jump(Value("8"), "5");
  ASSERT_EQ(last(), ModuleName::HERO_TEMPLE);
  ASSERT_TRUE(core::RouteWait::pending());
  // Sent by hand, as the signal the waiting link listens for. The link then looks at the temple's
  // child page: on the token page it ends without changing the page or opening the book.
  core::MessageManager::dispatch(ModuleMsgEvent::MOD_SHOW);
  EXPECT_FALSE(core::RouteWait::pending());
  EXPECT_EQ(rec.count(ModuleMsgEvent::CHILD_MOD_CHANGE), 0);
  EXPECT_EQ(last(), ModuleName::HERO_TEMPLE) << "no book";
  // On the visit page the same link opens the book.
  modules::home::FeatureHooks::heroTempleChildPage = [] { return std::string("heroVisit.HeroVisit"); };
  jump(Value("8"), "5");
  core::MessageManager::dispatch(ModuleMsgEvent::MOD_SHOW);
  // The recorder has run since before the first jump, where it counted 0, so this 1 belongs to the
  // second link alone.
  EXPECT_EQ(rec.count(ModuleMsgEvent::CHILD_MOD_CHANGE), 1);
  EXPECT_EQ(last(), ModuleName::HERO_BOOK);
}

TEST_F(TaskScreenTest, ARowsGoButtonAndIconBothJump) {
  // The role's list leaves out 4, so the jumps of rows 101 and 117 pass while that of row 114
  // meets a closed gate. It has to be set before the rows are pressed.
  setRole(Value::object({{"ui_scene", "1,2,6"}}));
  openTask();
  press(row("101")->_icon);
  EXPECT_EQ(currentModule(), ModuleName::FUBEN);
  // The jump has left the task page, so it is opened again and the row looked up anew; the old row
  // belonged to the page that is gone.
  openTask();
  press(row("117")->_goBtn);
  EXPECT_EQ(currentModule(), ModuleName::LOTTERY);
  openTask();
  press(row("114")->_goBtn);
  EXPECT_EQ(toasts, std::vector<std::string>{"功能未开启"});
  // A refused jump leaves the player on the task page, not at home.
  EXPECT_EQ(currentModule(), ModuleName::TASK);
}

}  // namespace
}  // namespace testsupport
