/*
 * Checks the rankings screen from request to teardown, driving it by taps, pushes and module
 * switches. The first suite uses the scenario's reply and covers tabs, the own row, scrolling, and
 * the view opened from a row by its button or its portrait. It also counts the "83003" signal: one
 * when a view opened by the button has shown, one when the screen is left. The second suite queues
 * its own replies with odd shapes, too many rows or missing places. Most tests open the screen
 * with openTop() and then compare rows, labels and request counts.
 */
#include <gtest/gtest.h>

#include "RankingsFixture.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "platform/input/TouchProcessor.h"
#include "platform/settings/Settings.h"
#include "support/home/StubModules.h"
#include "support/data/ScenarioStore.h"
#include "support/screen/ScreenCheck.h"

namespace testsupport {
namespace {

using core::ModuleManager;
using core::ModuleName;
using modules::top::TopUI;
using platform::Value;

class RankingsScreenTest : public RankingsTest {};

// One reply holds all three rankings, so the request count must still be 1 after every tab has
// been visited.
TEST_F(RankingsScreenTest, AsksOnceAndMarksTheOwnRowOfEachTab) {
  openTop();
  const auto asked = (*server)->log().requests("03030");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].request.get("type").toInt(), 1);
  // `val` is the role's own figure in the header, while `value` is the text drawn in the first
  // row. On page 0 these are 12 and 60, because the role is fourth and not first.
  struct Case {
    int page;
    std::size_t rows;
    const char *label, *val, *place, *ownId, *value;
  };
  // Places arrive as text or numbers; "4" and 4 are one place.
  const Case cases[] = {{0, 12, "等级:", "12", "4", "501", "60"},
                        {1, 5, "战力:", "3000", "2", "501", "9800"},
                        {2, 6, "声望:", "0", "6", "501", "900"}};
  // Page 0 is already selected by SetUp, so only the later cases tap a tab.
  for (const auto& c : cases) {
    if (c.page != 0) tapTab(c.page);
    SCOPED_TRACE(c.label);
    ASSERT_EQ(top()->rows().size(), c.rows);
    EXPECT_EQ(top()->selfName()->text(), "甲");
    EXPECT_EQ(top()->selfPro()->text(), c.label);
    EXPECT_EQ(top()->selfVal()->text(), c.val);
    EXPECT_EQ(top()->selfTop()->text(), c.place);
    // Counts the marked rows, since checking a single row would miss a second one marked by
    // mistake. The own row must match both the id and the place in the header.
    int marked = 0;
    for (const auto& row : top()->rows()) {
      EXPECT_EQ(row->_type, TopUI::LIST_TYPE[c.page]);
      if (row->_heroData["my"].toInt() == 1) {
        ++marked;
        EXPECT_EQ(row->_heroData["id"].toText(), c.ownId);
        EXPECT_EQ(row->_heroData["top"].toText(), c.place);
      } else {
        EXPECT_EQ(row->_heroData["my"].toInt(), 0);
      }
    }
    EXPECT_EQ(marked, 1);
    // The row fields of the kit, copied from the player's own.
    const Value first = top()->rows()[0]->_heroData;
    EXPECT_EQ(first["hero_ico"].toText(), first["role"].toText());
    EXPECT_EQ(first["hero_name"].toText(), first["user_name"].toText());
    auto value = top()->rows()[0]->_content->getChildByName("value");
    ASSERT_TRUE(value);
    EXPECT_EQ(std::dynamic_pointer_cast<platform::TextField>(value)->text(), c.value);
  }
  EXPECT_EQ(requestsOf("03030"), 1) << "tabs redraw from the kept reply";
}

TEST_F(RankingsScreenTest, TabsAndBackShowTheSameRowsFromTheTop) {
  openTop();
  const auto level = rowIds();
  // Scrolls away from the top first; without the check that the position really moved, the final
  // comparison with 0 would prove nothing.
  top()->list()->setVerticalScrollPosition(300);
  frame();
  ASSERT_GT(top()->list()->verticalScrollPosition(), 0);
  tapTab(2);
  EXPECT_EQ(top()->nav()->chickBtn->sname, "honorBtn");
  EXPECT_EQ(top()->rows().size(), 6u);
  tapTab(0);
  EXPECT_EQ(rowIds(), level);
  EXPECT_EQ(top()->list()->verticalScrollPosition(), 0);
  EXPECT_TRUE(top()->list()->isAttached(0));
  EXPECT_FALSE(top()->list()->isAttached(11)) << "rows out of the window are not drawn";
  EXPECT_EQ(requestsOf("03030"), 1);
}

TEST_F(RankingsScreenTest, ARolePushRefreshesTheResourceBarOnly) {
  openTop();
  const auto before = rowIds();
  Value role = fixtureRole();
  // The store is changed before the message goes out, because the message itself carries no data.
  role.set("yb", "4321");
  data::DataManager::setData("role_data", role);
  core::MessageManager::dispatch("role_data_change");
  EXPECT_EQ(top()->_topPro->ybText->text(), "4321");
  EXPECT_EQ(rowIds(), before);
  EXPECT_EQ(requestsOf("03030"), 1);
}

// The page survives the destroyed screen, but the reply does not: the second opening starts on
// page 1 and sends a second request.
TEST_F(RankingsScreenTest, ReopeningShowsTheTabShownLast) {
  openTop();
  tapTab(1);
  ModuleManager::switchModule(ModuleName::HOME);
  ASSERT_TRUE(pumpUntil([&] { return currentModule() == ModuleName::HOME; }));
  EXPECT_EQ(top(), nullptr);
  openTop();
  EXPECT_EQ(top()->nav()->chickBtn->sname, "powerBtn");
  EXPECT_EQ(top()->selfPro()->text(), "战力:");
  ASSERT_FALSE(top()->rows().empty());
  EXPECT_EQ(top()->rows()[0]->_type, 12);
  EXPECT_EQ(requestsOf("03030"), 2) << "asked once per opening";
}

TEST_F(RankingsScreenTest, LookSignalsWhenTheViewHasShownAndHidesTheListUntilItCloses) {
  openTop();
  // Index 3 is the role's own row, fourth in the level ranking, so the view must receive `my` as
  // 1.
  auto own = top()->rows()[3];
  ASSERT_EQ(own->_heroData["my"].toInt(), 1);
  tapOn(own->_choseBtn);
  frame(400);
  ASSERT_EQ(views().size(), 1u);
  EXPECT_EQ(views()[0]["id"].toText(), "501");
  EXPECT_EQ(views()[0]["my"].toInt(), 1);
  EXPECT_EQ(top()->_enterModName, ModuleName::OTHER);
  EXPECT_EQ(bus.count("83003"), 1);
  EXPECT_FALSE(top()->listShown());
  EXPECT_FALSE(top()->waitingForView());

  // Later shows of other modules signal nothing more.
  core::MessageManager::dispatch("mod_show");
  EXPECT_EQ(bus.count("83003"), 1);

  // Closing brings the list back and clears the entered name, but must not add a signal to the one
  // sent when the view showed.
  core::MessageManager::dispatch("other_close");
  frame();
  EXPECT_FALSE(viewOpen()) << "the screen destroys the view it entered";
  EXPECT_EQ(top()->_enterModName, "");
  EXPECT_TRUE(top()->listShown());
  EXPECT_EQ(bus.count("83003"), 1);
  EXPECT_EQ(currentModule(), ModuleName::TOP);

  // Any other row opens the view with `my` 0.
  tapOn(top()->rows()[0]->_choseBtn);
  frame(400);
  ASSERT_EQ(views().size(), 2u);
  EXPECT_EQ(views()[1]["id"].toText(), "601");
  EXPECT_EQ(views()[1]["my"].toInt(), 0);
  EXPECT_EQ(bus.count("83003"), 2);
}

// The portrait opens the same view as the button, yet the list stays visible throughout and
// neither opening nor closing signals.
TEST_F(RankingsScreenTest, AHeadTapOpensTheViewWithoutSignalAndKeepsTheList) {
  openTop();
  auto row = top()->rows()[1];
  ASSERT_TRUE(row->_head);
  tapOn(row->_head);
  frame(400);
  ASSERT_EQ(views().size(), 1u);
  EXPECT_EQ(views()[0]["id"].toText(), "602");
  EXPECT_EQ(views()[0]["my"].toInt(), 0);
  EXPECT_TRUE(viewOpen());
  EXPECT_EQ(bus.count("83003"), 0);
  EXPECT_TRUE(top()->listShown());
  core::MessageManager::dispatch("other_close");
  EXPECT_FALSE(viewOpen());
  EXPECT_TRUE(top()->listShown());
  EXPECT_EQ(bus.count("83003"), 0);
}

TEST_F(RankingsScreenTest, LeavingSignalsOnceAndClosesAnOpenView) {
  openTop();
  tapOn(top()->rows()[0]->_head);
  frame(400);
  ASSERT_TRUE(viewOpen());
  // The signal comes with the screen off the stage and not yet torn down.
  bool offStage = false, built = false;
  // Records the screen's state at the moment of the signal. Both flags start false, so a signal
  // that never comes fails the test too.
  auto probe = core::MsgFunc::anonymous([&](const platform::Args&) {
    built = top() && !top()->rows().empty();
    offStage = top() && !top()->stage();
  });
  core::MessageManager::addListener("83003", probe);
  ModuleManager::switchModule(ModuleName::HOME);
  ASSERT_TRUE(pumpUntil([&] { return currentModule() == ModuleName::HOME; }));
  frame();
  // The probe refers to local variables, so it must be removed before they go out of scope.
  core::MessageManager::removeListener("83003", probe);
  EXPECT_EQ(bus.count("83003"), 1);
  EXPECT_TRUE(built);
  EXPECT_TRUE(offStage);
  EXPECT_FALSE(viewOpen());
  EXPECT_EQ(top(), nullptr);
  // A view that shows after the screen left signals nothing.
  core::MessageManager::dispatch("mod_show");
  core::MessageManager::dispatch("other_close");
  EXPECT_EQ(bus.count("83003"), 1);
}

// Press and release happen at the same point on the button, so only the movement in between tells
// this drag from a tap.
TEST_F(RankingsScreenTest, ADragThatEndsOnAButtonOpensNothing) {
  openTop();
  const auto b = stageBounds(*top()->rows()[1]->_choseBtn);
  const double x = b.x + b.width / 2, y = b.y + b.height / 2;
  stage->touches().began(x, y);
  // Moves up in steps of 15 to a distance of 90, with a frame after each step so that the list can
  // react to the drag.
  for (int i = 1; i <= 6; ++i) {
    stage->touches().moved(x, y - 15 * i);
    frame();
  }
  stage->touches().moved(x, y);
  stage->touches().ended(x, y);
  seconds(1);
  EXPECT_TRUE(views().empty());
  EXPECT_EQ(bus.count("83003"), 0);
  EXPECT_TRUE(top()->listShown());
}

// Two signals are expected in all: the first when the looked-at view showed, the second when the
// screen was left.
TEST_F(RankingsScreenTest, LeavingWithALookedAtViewOpenClosesItAndSignalsOnceMore) {
  openTop();
  tapOn(top()->rows()[0]->_choseBtn);
  frame(400);
  ASSERT_TRUE(viewOpen());
  ASSERT_FALSE(top()->listShown());
  ASSERT_EQ(bus.count("83003"), 1);
  ModuleManager::switchModule(ModuleName::HOME);
  ASSERT_TRUE(pumpUntil([&] { return currentModule() == ModuleName::HOME; }));
  EXPECT_EQ(bus.count("83003"), 2);
  EXPECT_FALSE(ModuleManager::getModule(ModuleName::OTHER, false));
  // Reopened, the screen starts with its list and no view.
  openTop();
  EXPECT_TRUE(top()->listShown());
  EXPECT_EQ(top()->_enterModName, "");
  EXPECT_EQ(top()->rows().size(), 12u);
}

// A player's view still loading: entered, never shown.
class SlowView : public core::Module {
 public:
  SlowView() : core::Module(ModuleName::OTHER) {}
  // Keeps the arguments and does nothing more, so loading never proceeds to the point where the
  // view shows.
  void preResLoad(const Value& args) override { _moduleArgs = args; }
};

TEST_F(RankingsScreenTest, NoSignalBeforeTheViewHasShownNorAfterTheScreenLeft) {
  // Takes the place of the stub registered in SetUp, and has to be in force before the tap that
  // creates the view.
  ModuleManager::registerModuleFactory(ModuleName::OTHER, [] { return core::Module::create<SlowView>(); });
  openTop();
  tapOn(top()->rows()[0]->_choseBtn);
  frame(400);
  ASSERT_TRUE(ModuleManager::getModule(ModuleName::OTHER, false));
  // The list stays visible while the screen waits; it is hidden only when the view shows, together
  // with the signal.
  EXPECT_TRUE(top()->waitingForView());
  EXPECT_EQ(bus.count("83003"), 0);
  EXPECT_TRUE(top()->listShown());
  ModuleManager::switchModule(ModuleName::HOME);
  ASSERT_TRUE(pumpUntil([&] { return currentModule() == ModuleName::HOME; }));
  EXPECT_EQ(bus.count("83003"), 1) << "the module's own, on leaving";
  EXPECT_FALSE(ModuleManager::getModule(ModuleName::OTHER, false)) << "the entered view goes with the screen";
  core::MessageManager::dispatch("mod_show");
  EXPECT_EQ(bus.count("83003"), 1);
}

// The ranking tour's tip at (500, 270) points down at the first row's "查看".
TEST_F(RankingsScreenTest, TheFirstLookButtonLiesUnderTheTourTip) {
  openTop();
  auto btn = top()->rows()[0]->_choseBtn;
  const auto b = stageBounds(*btn);
  // The button's top edge may lie up to 15 below the tip, and its width must span x = 500. The tap
  // at y = 290 is therefore below the top edge wherever it falls in that range.
  EXPECT_GE(b.y, 270);
  EXPECT_LE(b.y, 285);
  EXPECT_LE(b.x, 500);
  EXPECT_GE(b.right(), 500);
  expectInside(btn, platform::Rectangle{0, 0, 640, 800});
  tap(500, 290);
  frame(400);
  ASSERT_EQ(views().size(), 1u);
  EXPECT_EQ(views()[0]["id"].toText(), "601");
  EXPECT_EQ(bus.count("83003"), 1);
}

TEST_F(RankingsScreenTest, TabsTappedBeforeTheReplyDrawTheTabThenSelected) {
  (*server)->queueSilence("03030");
  // The reply is silenced, so waiting for data would run into the timeout.
  openTop(false);
  tapTab(2);
  EXPECT_EQ(top()->nav()->chickBtn->sname, "honorBtn");
  EXPECT_TRUE(top()->rows().empty());
  EXPECT_EQ(top()->selfTop()->text(), "");
  // Delivers the withheld reply after the tab change. The six rows and place "6" belong to page 2,
  // which shows that the page is read on arrival and not when the request was sent.
  push("03030", scenarioReply("social", "03030"));
  frame();
  EXPECT_EQ(top()->rows().size(), 6u);
  EXPECT_EQ(top()->selfTop()->text(), "6");
  // Heard once: a later reply changes nothing.
  push("03030", Value::object({{"data", Value::array()}}));
  EXPECT_EQ(top()->rows().size(), 6u);
  EXPECT_EQ(requestsOf("03030"), 1);
}

TEST_F(RankingsScreenTest, PlayerNamesArePlainText) {
  openTop();
  tapTab(2);
  ASSERT_TRUE(top()->rows()[0]->_nameText);
  // The tags must remain in the text as characters and not be taken as formatting.
  EXPECT_EQ(top()->rows()[0]->_nameText->text(), "<b>侠</b>");
}

// Tests in this suite supply their own "03030" body, so the scenario's row counts and ids do not
// apply.
class RankingsShapeTest : public RankingsTest {};

TEST_F(RankingsShapeTest, RepliesOfTheWrongShapeKeepTheScreenUsable) {
  struct Case {
    const char* why;
    const char* data;
    // Expected row count and own place for each of the three pages. In the last case page 0 lists
    // five entries, of which only {"id":4,"top":1} is an object, so one row remains.
    std::size_t rows[3];
    const char* place[3];
  };
  const Case cases[] = {
      {"data an object", R"({"self":{"val":1,"top":1},"list":[]})", {0, 0, 0}, {"", "", ""}},
      {"data a text", R"("nope")", {0, 0, 0}, {"", "", ""}},
      {"one ranking only", R"([{"self":{"val":5,"top":2},"list":[{"id":1,"top":1},{"id":2,"top":2}]}])",
       {2, 0, 0}, {"2", "", ""}},
      {"empty list", R"([{"self":{"val":5,"top":9},"list":[]},{},{}])", {0, 0, 0}, {"9", "", ""}},
      {"list not a list, no self",
       R"([{"list":{"a":1}},{"self":{"top":3}},{"self":7,"list":[{"id":3}]}])", {0, 0, 1}, {"", "3", ""}},
      {"entries not objects", R"([{"self":{"top":1},"list":[1,"x",null,[],{"id":4,"top":1}]},[],"x"])",
       {1, 0, 0}, {"1", "", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // SetUp runs once for the whole test, so each case selects its starting page itself.
    TopUI::setPage(0);
    queueRankings(c.data);
    // The reply crosses a real socket: wait until the client has heard it, not for a time.
    BusRecorder replies({"03030"});
    // Opened without waiting for drawn data, since a malformed reply may leave none. The recorder
    // is created before this call so that it cannot miss the reply, and anew in each case so that
    // its count starts at zero.
    openTop(false);
    ASSERT_TRUE(pumpUntil([&] { return replies.count("03030") > 0; }));
    for (int page = 0; page < 3; ++page) {
      if (page != 0) tapTab(page);
      EXPECT_EQ(top()->rows().size(), c.rows[page]) << page;
      EXPECT_EQ(top()->selfTop()->text(), c.place[page]) << page;
      // The label depends on the page alone, so it must be right even where the reply has no
      // ranking for that page.
      EXPECT_EQ(top()->selfPro()->text(), std::string(TopUI::PRO[page]) + ":");
    }
    // Still usable: a tab back and the close.
    tapTab(0);
    ModuleManager::switchModule(ModuleName::HOME);
    ASSERT_TRUE(pumpUntil([&] { return currentModule() == ModuleName::HOME; }));
  }
  // The fixture's recorder counts across all cases: each leaves the screen once and opens no view,
  // so six cases give six signals.
  EXPECT_EQ(bus.count("83003"), static_cast<int>(std::size(cases)));
}

// A ranking longer than the list cap shows the cap's rows, the first ones in order.
TEST_F(RankingsShapeTest, ARankingPastTheListCapShowsItsHead) {
  // Set before the screen opens so that it applies to the reply. With a cap of 4, places 5 and 6
  // are cut, and the role's own place 6 goes with them.
  platform::Settings::instance().set("net.list_cap", 4);
  queueRankings(R"([{"self":{"top":6},"list":[{"id":1,"top":1},{"id":2,"top":2},{"id":3,"top":3},
                    {"id":4,"top":4},{"id":5,"top":5},{"id":6,"top":6}]},{},{}])");
  openTop();
  EXPECT_EQ(rowIds(), (std::vector<std::string>{"1", "2", "3", "4"}));
  for (const auto& r : top()->rows()) EXPECT_EQ(r->_heroData["my"].toInt(), 0) << "the own place was dropped";
  // The settings are one shared instance, so the cap would carry over into later tests.
  platform::Settings::instance().clear();
}

TEST_F(RankingsShapeTest, AnEntryWithoutAPlaceIsNeverTheOwnRow) {
  queueRankings(R"([{"self":{"val":5},"list":[{"id":1},{"id":2,"top":null}]},
                    {"self":{"top":"2"},"list":[{"id":3,"top":2},{"id":4,"top":" 2 "},{"id":5,"top":"02x"}]},{}])");
  openTop();
  // Neither the role nor these entries have a place. Two missing places must not count as equal,
  // or both rows would be marked.
  for (const auto& r : top()->rows()) EXPECT_EQ(r->_heroData["my"].toInt(), 0) << r->_heroData["id"].toText();
  tapTab(1);
  ASSERT_EQ(top()->rows().size(), 3u);
  // Here the role's place is the text "2" and the entry's is the number 2, which match. "02x" in
  // the last row starts with digits but is not a number, so it must not match.
  EXPECT_EQ(top()->rows()[0]->_heroData["my"].toInt(), 1);
  EXPECT_EQ(top()->rows()[2]->_heroData["my"].toInt(), 0);
}

}  // namespace
}  // namespace testsupport
