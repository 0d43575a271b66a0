// The encounter popup of a player cell on the real floor grid against the stand-in: what it shows
// of the player, the duel request with the status record, letting the player go, a refused duel
// through the real battle module, and what the grid makes of the duel's result.
#include <gtest/gtest.h>

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/Layer3DManager.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "events/ModuleMsgEvent.h"
#include "modules/fight/Fight.h"
#include "modules/fight/objects/FightControl.h"
#include "modules/fuben/model/FubenModel.h"
#include "support/display/RenderFixture.h"
#include "support/fuben/EncounterCells.h"
#include "support/fuben/GridHost.h"

using modules::fight::Fight;
using modules::fuben::FubenModel;
using platform::Value;
using testsupport::fuben::FloorCells;
namespace enc = testsupport::fuben::encounter;

namespace {

class EncounterDuelTest : public testsupport::fuben::GridHost {
 protected:
  void SetUp() override {
    GridHost::SetUp();
    // A fatal failure in the base SetUp() only returns from that function, so without this check
    // the setup would go on with a host that is not ready.
    if (HasFatalFailure()) return;
    setRole({{"curr_vit", 10}});
    enc::addPopupPlaceholders();
  }
  void TearDown() override {
    GridHost::TearDown();
    // fightCtrl is static and outlives the fixture, so it is released here to keep one test's
    // battle out of the next.
    Fight::fightCtrl.reset();
  }
  // Entry at 12, the revealed player at 7 (index 8).
  void loadPlayer(const Value& player) {
    load(FloorCells().at(12, 1).at(7, 0, 4, player, 1));
    cell(7).data.set("isLight", 2);
  }
  // Taps the player's cell; true when the popup came up.
  bool openPopup() {
    tapCell(7);
    // Being on the alert layer is not enough: the grid must also hold the popup, and the null test
    // has to come before isOpen().
    return popupShown() && grid->qiecuo() && grid->qiecuo()->isOpen();
  }
  bool popupShown() const { return core::Layer3DManager::getInstance().hasAlertName("gridqiecuo"); }
  bool barShown() const {
    auto bar = core::ModuleManager::getModule(core::ModuleName::LOADINGBAR, false);
    // The module may not exist yet, and a missing bar counts as not shown.
    return bar && bar->isShow();
  }
  static void hideBar() {
    if (auto bar = core::ModuleManager::getModule(core::ModuleName::LOADINGBAR, false)) bar->hide();
  }
  // In these tests 1 is a revealed cell still waiting and 2 a finished one.
  int status(int p) const { return record(p)["status"].toInt(); }
  FubenModel& model() const { return FubenModel::getInstance(); }
};

// The faction is text, as the payload carries it. Both "0" and an empty text expect no badge.
struct FactionCase {
  const char* faction;
  const char* badge;  // "" none
};

// The fixture already derives from the test base, so only the parameter interface is added;
// TestWithParam would bring in a second base.
class EncounterFactionTest : public EncounterDuelTest, public ::testing::WithParamInterface<FactionCase> {};

TEST_P(EncounterFactionTest, PopupShowsThePlayerAndTheBadgeOfItsFaction) {
  loadPlayer(enc::player(77, "铁手", 23, "1", GetParam().faction));
  ASSERT_TRUE(openPopup());
  auto popup = grid->qiecuo();
  ASSERT_TRUE(popup && popup->isOpen());
  EXPECT_EQ(popup->frame->titleLabel()->text(), "遭遇玩家");
  EXPECT_EQ(popup->nameText->text(), "铁手");
  EXPECT_EQ(popup->levelText->text(), "23 级");
  EXPECT_EQ(popup->hintText->text(), "『战胜玩家有可能抢到声望』");
  EXPECT_EQ(popup->duelBtn->_text->text(), "切 磋");
  EXPECT_EQ(popup->portrait->sourcePath().empty(), false) << "the portrait of role 1";
  // Reads the first character: the terminator of "" is zero, which selects the branch without a
  // badge.
  if (*GetParam().badge) {
    ASSERT_TRUE(popup->badge);
    EXPECT_EQ(popup->badge->name(), GetParam().badge);
  } else {
    EXPECT_FALSE(popup->badge);
  }
}

// A test name must be unique within its suite, and the bare prefix would say little, so the empty
// faction is called "none".
INSTANTIATE_TEST_SUITE_P(EncounterFactions, EncounterFactionTest,
                         ::testing::Values(FactionCase{"0", ""}, FactionCase{"1", "side1"}, FactionCase{"2", "side2"},
                                           FactionCase{"", ""}),
                         [](const auto& i) { return std::string("faction_") + (*i.param.faction ? i.param.faction : "none"); });

TEST_F(EncounterDuelTest, DuelCarriesTheStatusRecordLeavesAnEmptyOneAndClosesBehindTheBar) {
  loadPlayer(enc::player(77, "铁手", 23, "1", "1"));
  ASSERT_TRUE(openPopup());
  // Two entries are put in by hand so that the request can be checked for carrying the whole
  // record.
  model().gridStatusRecord.set("3", 2);
  model().gridStatusRecord.set("4", 1);
  tapOn(grid->qiecuo()->duelBtn);
  EXPECT_TRUE(barShown());
  EXPECT_FALSE(popupShown());
  // The grid keeps the closed popup, so qiecuo() can still be followed here and only isOpen()
  // turns false.
  EXPECT_FALSE(grid->qiecuo()->isOpen());
  // The model's record is already empty before the request is checked, yet the request below still
  // has both entries.
  EXPECT_EQ(model().gridStatusRecord.size(), 0u);
  ASSERT_TRUE(heard("04039"));
  const Value sent = requests("04039").back();
  EXPECT_EQ(sent["pk_user_id"].toInt(), 77);
  EXPECT_EQ(sent["grid_status"]["3"].toInt(), 2);
  EXPECT_EQ(sent["grid_status"]["4"].toInt(), 1);
  EXPECT_EQ(sent["grid_status"].size(), 2u);
  EXPECT_EQ(status(7), 1) << "the cell waits for the duel's result";
}

TEST_F(EncounterDuelTest, DuelWithAnEmptyRecordSendsAnEmptyObject) {
  loadPlayer(enc::player(77, "铁手", 23, "1", "0"));
  ASSERT_TRUE(openPopup());
  // Sets a record known to be empty. It must still go out as an object, neither left out nor
  // turned into an array.
  model().gridStatusRecord = Value::object();
  tapOn(grid->qiecuo()->duelBtn);
  ASSERT_TRUE(heard("04039"));
  const Value status = requests("04039").back()["grid_status"];
  EXPECT_TRUE(status.isObject());
  EXPECT_EQ(status.size(), 0u);
}

TEST_F(EncounterDuelTest, CloseLetsThePlayerGoMakesTheCellDoneAndItOpensNoMore) {
  loadPlayer(enc::player(77, "铁手", 23, "1", "1"));
  ASSERT_TRUE(openPopup());
  tapOn(grid->qiecuo()->closeBtn);
  EXPECT_FALSE(popupShown());
  EXPECT_EQ(status(7), 2);
  // Record keys count from 1, so position 7 is stored under "8".
  EXPECT_EQ(model().gridStatusRecord["8"].toInt(), 2);
  EXPECT_FALSE(cell(7).drop());
  EXPECT_TRUE(requests("04039").empty());
  // The status is 2 by now, so another tap on the same cell must do nothing.
  tapCell(7);
  EXPECT_FALSE(popupShown());
}

TEST_F(EncounterDuelTest, PlayerThatIsNotARecordOpensNothing) {
  loadPlayer(Value("铁手"));
  tapCell(7);
  EXPECT_FALSE(popupShown());
  // Counts the whole alert layer, so a popup under another name would be noticed too.
  EXPECT_EQ(core::Layer3DManager::getInstance().getAlertLayerChildNums(), 0);
}

TEST_F(EncounterDuelTest, RefusedDuelToastsHidesTheBarAndANewTapOpensThePopupAgain) {
  // With the real battle module registered, the refusal is handled there: it shows the toast and
  // takes the bar down.
  Fight::registerFactory();
  loadPlayer(enc::player(77, "铁手", 23, "1", "1"));
  ASSERT_TRUE(openPopup());
  (*server)->queueRefusal("04039", "对方正在战斗中");
  tapOn(grid->qiecuo()->duelBtn);
  ASSERT_TRUE(until([&] { return !barShown(); }));
  const auto t = toastTexts();
  EXPECT_NE(std::find(t.begin(), t.end(), "对方正在战斗中"), t.end());
  // A refusal leaves the cell waiting, which is what lets the next tap open the popup again.
  EXPECT_EQ(status(7), 1);
  EXPECT_TRUE(openPopup()) << "the same popup, built again";
  EXPECT_EQ(grid->qiecuo()->nameText->text(), "铁手");
}

TEST_F(EncounterDuelTest, WonDuelMakesTheCellDoneAndALostOneLeavesItRevealed) {
  loadPlayer(enc::player(77, "铁手", 23, "1", "1"));
  ASSERT_TRUE(openPopup());
  tapOn(grid->qiecuo()->duelBtn);
  // As the battle leaves it: the bar down and the result handed over.
  hideBar();
  // The first argument is the outcome: false is a lost duel, which must leave the status at 1.
  core::MessageManager::dispatch(events::ModuleMsgEvent::FUBEN_FIGHT_RESULT, false, Value::array(), 0, 0);
  EXPECT_EQ(status(7), 1);
  ASSERT_TRUE(openPopup()) << "a lost duel may be fought again";
  tapOn(grid->qiecuo()->duelBtn);
  // No battle module is registered in this test, so nothing else would take the bar down before
  // the second result.
  hideBar();
  core::MessageManager::dispatch(events::ModuleMsgEvent::FUBEN_FIGHT_RESULT, true, Value::array(), 0, 0);
  EXPECT_EQ(status(7), 2);
  EXPECT_EQ(model().gridStatusRecord["8"].toInt(), 2);
}

TEST_F(EncounterDuelTest, DisposingTheGridClosesAnOpenPopup) {
  loadPlayer(enc::player(77, "铁手", 23, "1", "1"));
  ASSERT_TRUE(openPopup());
  // This pointer keeps the popup alive after the grid is gone, so its state can still be read.
  auto popup = grid->qiecuo();
  grid->dispose();
  grid.reset();
  EXPECT_FALSE(popup->isOpen());
  EXPECT_FALSE(popupShown());
  EXPECT_EQ(popup->numChildren(), 0);
}

}  // namespace
