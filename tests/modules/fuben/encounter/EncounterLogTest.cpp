// The dungeon log page as the dungeon module shows it against the stand-in: rows of "04040", the
// replies of the wrong shape, one revenge per tap behind the loading bar, the refusal, a revenge
// battle through the real battle module and back to the page, and the close button.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/CustomAssetManager.h"
#include "core/Layer3DManager.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "modules/fight/Fight.h"
#include "modules/fight/model/FightModel.h"
#include "modules/fight/objects/FightControl.h"
#include "modules/fight/view/FightOverUI.h"
#include "modules/fight/view/FightUI.h"
#include "modules/fuben/view/grid/GridLogItem.h"
#include "modules/fuben/view/grid/GridLogPage.h"
#include "platform/value/Json.h"
#include "support/fight/FightFixture.h"
#include "support/fuben/EncounterCells.h"
#include "support/fuben/FubenBench.h"

using modules::fight::Fight;
using modules::fuben::GridLogItem;
using modules::fuben::GridLogPage;
using platform::Value;
namespace enc = testsupport::fuben::encounter;

namespace {

class EncounterLogTest : public testsupport::fuben::FubenBench {
 protected:
  void SetUp() override {
    FubenBench::SetUp();
    if (HasFatalFailure()) return;
    enc::addPopupPlaceholders();
    core::MessageManager::addListener("04040", onLogReply_, 0);
    ASSERT_TRUE(visit());
  }
  void TearDown() override {
    // The listener captures this fixture, so it has to leave the message bus before the fixture is
    // destroyed.
    core::MessageManager::removeListener("04040", onLogReply_);
    FubenBench::TearDown();
    Fight::fightCtrl.reset();
  }
  // Opens the log with this reply queued; true once the page has been given it.
  bool openLog(const Value& reply) {
    queue("04040", platform::json::stringify(reply));
    // Taken just before the page is asked for, so replies to earlier openings do not count. On a
    // second call seen is at least 1 and the wait is for one more.
    const int seen = logReplies;
    module()->openGridLog();
    if (!until([&] { return logReplies > seen; })) return false;
    // The counter moves while the reply is being handed out; two more frames give the list time to
    // set up its rows.
    frames(2);
    return page() != nullptr;
  }
  std::shared_ptr<GridLogPage> page() const { return ui() ? ui()->logPage() : nullptr; }
  // Reads through page() without a test, so it may only be called while the page exists. A
  // renderer of another type comes back as null.
  std::shared_ptr<GridLogItem> row(int i) const {
    return std::dynamic_pointer_cast<GridLogItem>(page()->list()->rendererAt(i));
  }
  bool barShown() const {
    auto bar = core::ModuleManager::getModule(core::ModuleName::LOADINGBAR, false);
    return bar && bar->isShow();
  }
  int logReplies = 0;
  // Kept as a member because the same function object must be passed when adding and when removing
  // the listener.
  core::MsgFunc onLogReply_ = core::MsgFunc::anonymous([this](const platform::Args&) { ++logReplies; });
  // The last argument marks a revenge already taken: 0 leaves entry 501 open, 1 makes 502 an
  // avenged one.
  Value twoEntries() const {
    return Value::array({enc::logEntry(501, 77, "铁手", "铁手在副本中击败了你", 0),
                         enc::logEntry(502, 78, "冷血", "你击败了冷血", 1)});
  }
};

TEST_F(EncounterLogTest, RowsFollowTheReplyAndAnAvengedEntryShowsTheMarkInPlaceOfTheButton) {
  ASSERT_TRUE(openLog(enc::logReply(twoEntries())));
  auto p = page();
  ASSERT_TRUE(p && p->stage());
  EXPECT_EQ(p->title()->caption->text(), "武林日志");
  ASSERT_EQ(p->list()->length(), 2);
  // Row 0 is the open entry and row 1 the avenged one; each shows either the button or the mark,
  // not both.
  auto open = row(0), avenged = row(1);
  ASSERT_TRUE(open && avenged);
  EXPECT_EQ(open->nameText->text(), "铁手");
  EXPECT_EQ(open->msgText->text(), "铁手在副本中击败了你");
  EXPECT_EQ(open->timeText->text(), "12-28 10:00");
  EXPECT_EQ(open->head->_type, 7);
  EXPECT_TRUE(open->revengeBtn->visible());
  EXPECT_FALSE(open->revengeMark->visible());
  EXPECT_EQ(open->revengeBtn->_text->text(), "复 仇");
  EXPECT_FALSE(avenged->revengeBtn->visible());
  EXPECT_TRUE(avenged->revengeMark->visible());
  EXPECT_EQ(avenged->nameText->text(), "冷血");
}

// The list is JSON text and is parsed in the test. ENTRY is only a keyword, replaced there by an
// array that needs the log entry helper.
struct ShapeCase {
  const char* name;
  const char* list;  // JSON of data.list; "" leaves it out
  int rows;
};

class EncounterLogShapeTest : public EncounterLogTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(EncounterLogShapeTest, ListOfTheWrongShapeShowsWhatIsARecordUnderTheTitle) {
  // Rows first, so an empty reply must empty the list.
  ASSERT_TRUE(openLog(enc::logReply(twoEntries())));
  ASSERT_EQ(page()->list()->length(), 2);
  const std::string list = GetParam().list;
  // An empty Value stands for a reply without a list, which differs from the empty array of the
  // first case.
  Value v = list.empty() ? Value() : platform::json::parse(list).value;
  // Of the two elements only the second is a record, so one row is expected: the text is skipped
  // and does not spoil the entry after it.
  if (!list.empty() && list.find("ENTRY") != std::string::npos)
    v = Value::array({Value("一段文字"), enc::logEntry(503, 79, "无情", "无情路过", 0)});
  ASSERT_TRUE(openLog(enc::logReply(v)));
  EXPECT_EQ(page()->list()->length(), GetParam().rows);
  // The title must stay on stage whatever the list held, so a bad reply does not take the page
  // down.
  EXPECT_TRUE(page()->title()->stage());
}

INSTANTIATE_TEST_SUITE_P(EncounterLogShapes, EncounterLogShapeTest,
                         ::testing::Values(ShapeCase{"empty", "[]", 0}, ShapeCase{"without_list", "", 0},
                                           ShapeCase{"a_text", "\"abc\"", 0}, ShapeCase{"holding_a_text", "\"ENTRY\"", 1}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(EncounterLogTest, TwoTapsSendOneRevengeAndTheRefusalToastsDropsTheBarAndFreesTheButton) {
  Fight::registerFactory();
  ASSERT_TRUE(openLog(enc::logReply(twoEntries())));
  // The answer is held back, then comes as a refusal.
  (*server)->queueSilence("04041");
  tapOn(row(0)->revengeBtn);
  ASSERT_TRUE(heard("04041"));
  EXPECT_TRUE(barShown());
  EXPECT_TRUE(page()->revengePending());
  // The frames step the clock in milliseconds, so the second tap comes 400 ms after the first
  // while the answer is still held back.
  frame(400);
  tapOn(row(0)->revengeBtn);
  frame(100);
  auto sent = requests("04041");
  // Another 100 ms have passed in which a second request could have been heard, so one entry means
  // the second tap was dropped.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["pk_user_id"].toInt(), 77);
  EXPECT_EQ(sent[0]["id"].toInt(), 501);
  // The first request was met with silence, so the refusal is pushed by hand. It has to clear the
  // bar and the pending flag together.
  push("04041", Value::object({{"err", "对方不在线"}}));
  ASSERT_TRUE(until([&] { return !barShown(); }));
  const auto t = toastTexts();
  EXPECT_NE(std::find(t.begin(), t.end(), "对方不在线"), t.end());
  EXPECT_FALSE(page()->revengePending());
  frame(400);
  (*server)->queueRefusal("04041", "对方不在线");
  tapOn(row(0)->revengeBtn);
  // The count covers the whole test: the first tap's request is one and this is the second.
  ASSERT_TRUE(heard("04041", 2)) << "after the refusal a new tap asks again";
}

TEST_F(EncounterLogTest, RevengeBattleReturnsToThePageFilledFromANewLogReply) {
  Fight::registerFactory();
  ASSERT_TRUE(openLog(enc::logReply(twoEntries())));
  // Opening the page has already asked for the log, so the later check adds to this number instead
  // of using a fixed total.
  const auto asked = requests("04040").size();
  // The battle reply names the dungeon log as its origin, which is what leads the player back to
  // this page after the result panel.
  queue("04041", platform::json::stringify(testsupport::BattleFixtures::withAward(modules::fight::FightModel::FROM_FUBEN_LOG)));
  Value after = Value::array({enc::logEntry(501, 77, "铁手", "铁手在副本中击败了你", 1)});
  // Two equal replies are queued because the return asks twice, once from the module's show and
  // once from openGridLog.
  queue("04040", platform::json::stringify(enc::logReply(after)));
  queue("04040", platform::json::stringify(enc::logReply(after)));
  tapOn(row(0)->revengeBtn);
  // Looked up again on every call, since the battle module may not exist until the revenge reply
  // has come.
  auto fight = [] { return std::dynamic_pointer_cast<Fight>(core::ModuleManager::getModule(core::ModuleName::FIGHT, false)); };
  // Waits until the close button can really be tapped: the panel sits on the alert layer and its
  // button is visible and on stage. Each test guards the pointer used by the next.
  ASSERT_TRUE(until([&] {
    auto f = fight();
    if (!f || !f->isShow() || !f->fightUI) return false;
    auto p = f->fightUI->fightOverUI();
    return p && p->parent() == layers.alertLayer().get() && p->closeButton()->visible() && p->closeButton()->stage();
  })) << "no result panel";
  EXPECT_FALSE(module()->isShow()) << "the dungeon hides while the battle plays";
  tapOn(fight()->fightUI->fightOverUI()->closeButton());
  ASSERT_TRUE(until([&] { return module()->isShow() && !fight()->isShow(); }));
  EXPECT_EQ(enter(), "log");
  ASSERT_TRUE(heard("04040", static_cast<int>(asked) + 2)) << "the show and openGridLog each ask";
  // One row can only come from the new replies, because the page held two before the battle.
  ASSERT_TRUE(until([&] { return page() && page()->list()->length() == 1; }));
  frames(2);
  EXPECT_TRUE(page()->stage());
  ASSERT_TRUE(row(0));
  EXPECT_TRUE(row(0)->revengeMark->visible());
}

TEST_F(EncounterLogTest, CloseGoesBackToTheFloorAndDisposesThePage) {
  ASSERT_TRUE(openLog(enc::logReply(twoEntries())));
  // Held here so that the page can still be asked for its stage after the dungeon has let it go.
  auto p = page();
  tapOn(p->closeBtn());
  EXPECT_EQ(enter(), "gobackGrid");
  EXPECT_FALSE(page());
  EXPECT_FALSE(p->stage());
}

}  // namespace
