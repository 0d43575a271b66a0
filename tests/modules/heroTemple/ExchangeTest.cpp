// The soul and exp pill exchanges: which souls are listed and offered, the kept counts, the
// request texts, the reply and the bag push, and the pill rows' price and token.
#include <gtest/gtest.h>

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "modules/heroTemple/TempleState.h"
#include "support/data/BusRecorder.h"
#include "support/data/Json.h"
#include "support/temple/TempleFixture.h"

namespace {

using core::ModuleManager;
using core::ModuleName;
using modules::soulSwap::SoulSwapUI;
using platform::Value;
using testsupport::J;

// Goes through the soul and pill exchanges by touch and checks the rows, the offers and the texts
// of the requests. openSouls walks the real way in: it stores a position, opens the temple and
// presses the card's swap button. A test that needs another role, bag or reply raises the HUD and
// sets these up before calling it. pressRow then opens the panel of offers for one row, and the
// later steps read that panel through soulUI.
class TempleExchange : public testsupport::TempleTest {
 protected:
  // The soul exchange of group 2, entered as the recruitment page enters it.
  // Through the swap button of the souls-only card of group 2.
  void openSouls() {
    // Tests that push data first have already raised the HUD, and it is not raised twice.
    if (!menu) showHud();
    data::DataManager::setData("VisitPos", J(R"({"page":1,"index":1})"));
    openTemple();
    seconds(1);
    tapOn(visitUI()->swapButton());
    ASSERT_TRUE(waitFor([&] { return soulUI() && soulUI()->stage(); }));
    frames(2);
  }
  void pressRow(std::size_t i) {
    // The wait lets the lock after an earlier press run out; without it the tap could be ignored.
    seconds(1);
    tapOn(soulUI()->rows()[i]->_choseBtn);
  }
};

TEST_F(TempleExchange, SoulsAreListedAndOfferedByTheLevelsTheRoleReached) {
  // The three tables run side by side: entry 0 of each belongs to group 2, and each soul has its
  // level at the same place in the next table.
  SoulSwapUI::TYPES = {2};
  SoulSwapUI::SOUL_IDS = {{5105, 5106, 5103}};
  SoulSwapUI::SHOW_LEVEL = {{1, 30, 50}};
  struct Case {
    int level, end;
  } cases[] = {{0, 0}, {1, 1}, {29, 1}, {35, 2}, {50, 3}, {99, 3}};
  // The result is the number of levels reached: 35 reaches 1 and 30 but not 50, so the first two
  // souls are in. A level equal to the limit counts, as 50 gives 3.
  for (const auto& c : cases) EXPECT_EQ(SoulSwapUI::endIndex(2, c.level), c.end) << c.level;
  EXPECT_EQ(SoulSwapUI::endIndex(7, 99), 0) << "a group without an exchange";
  EXPECT_EQ(SoulSwapUI::itemIds({{501, 2}, {502, 0}}), "501:2;502:0");
  EXPECT_EQ(SoulSwapUI::itemIds({}), "");

  showHud();
  pushRole(J(R"({"level":"35"})"));
  // Queued before the temple opens, with the same levels as the table above.
  queue("03016", J(R"({"data":{"visit":false,"show_level":[[1,30,50]]}})"));
  openSouls();
  const auto ui = soulUI();
  ASSERT_EQ(ui->rows().size(), 2u);
  // The first row asks for 5105, so that soul is not offered against itself.
  pressRow(0);
  ASSERT_TRUE(ui->panelOpen());
  ASSERT_EQ(ui->offers().size(), 1u);
  EXPECT_EQ(ui->offers()[0].itemId, 5106) << "5103's level is above the role's";
  seconds(1);
  tapOn(ui->backButton());
  EXPECT_FALSE(ui->panelOpen());
  pressRow(1);
  ASSERT_TRUE(ui->panelOpen());
  // A row with nothing to give in exchange still opens its panel, just with an empty list.
  EXPECT_TRUE(ui->offers().empty());
}

TEST_F(TempleExchange, TapsOnAnOfferedSoulCountDownAndWrapToTheBagCount) {
  openSouls();
  const auto ui = soulUI();
  ASSERT_EQ(ui->rows().size(), 2u) << "level 25 reaches the first two of [1, 20, 50]";
  pressRow(0);
  ASSERT_EQ(ui->offers().size(), 1u);
  EXPECT_EQ(ui->offers()[0].bag, 3);
  EXPECT_EQ(ui->givenLine(), "兑换数量 0");
  const struct {
    int kept;
    const char* line;
  } steps[] = {{2, "兑换数量 1"}, {1, "兑换数量 2"}, {0, "兑换数量 3"}, {3, "兑换数量 0"}, {2, "兑换数量 1"}};
  // kept is what stays in the bag, and the line shows bag minus kept: 3 - 2 = 1 after the first
  // tap. The tap at 0 wraps back to 3, so nothing is given.
  for (const auto& s : steps) {
    seconds(1);
    tapOn(ui->offers()[0].box);
    EXPECT_EQ(ui->offers()[0].kept, s.kept);
    EXPECT_EQ(ui->givenLine(), s.line);
  }
  testsupport::BusRecorder bus({"03019"});
  seconds(1);
  tapOn(ui->okButton());
  ASSERT_TRUE(waitFor([&] { return bus.count("03019") == 1; }));
  const Value req = lastRequest("03019");
  // The five taps end with 2 kept, so one 5106 is given; item_id names the soul wanted by the
  // pressed row.
  EXPECT_EQ(req["item_ids"].toText(), "5106:1");
  EXPECT_EQ(req["item_id"].toInt(), 5105);
  EXPECT_FALSE(ui->panelOpen()) << "the reply closes the panel";
  EXPECT_FALSE(barUp());

  // The bag push redraws the rows.
  push("08004", J(R"([{"type":1,"val":{"id":"8001","item_id":"5105","type":"5","num":5}}])"));
  ASSERT_EQ(ui->rows().size(), 2u);
  EXPECT_EQ(ui->rows()[0]->_itemData["num"].toInt(), 5);
}

TEST_F(TempleExchange, TheRequestListsEveryOfferedSoulInOrder) {
  // Group 2 now stands second in TYPES, so the second entries of the other two tables apply. This
  // would fail if the group number were used as the index.
  SoulSwapUI::TYPES = {4, 2};
  SoulSwapUI::SOUL_IDS = {{1}, {5105, 501, 502}};
  SoulSwapUI::SHOW_LEVEL = {{1}, {1, 1, 1}};
  showHud();
  push("08004", J(R"([{"type":2,"val":{"id":"9501","item_id":"501","type":"5","num":2}},
                      {"type":2,"val":{"id":"9502","item_id":"502","type":"5","num":1}}])"));
  queue("03016", J(R"({"data":{"visit":false}})"));
  openSouls();
  pressRow(0);
  const auto ui = soulUI();
  ASSERT_EQ(ui->offers().size(), 2u);
  // Called directly, so no wait is needed between the two. They take 501 from 2 kept to 0, while
  // 502 is left alone.
  ui->tapOffer(0);
  ui->tapOffer(0);
  seconds(1);
  tapOn(ui->okButton());
  ASSERT_TRUE(waitFor([&] { return !lastRequest("03019").isUndefined(); }));
  // A soul that was not tapped is still sent, with a count of 0.
  EXPECT_EQ(lastRequest("03019")["item_ids"].toText(), "501:2;502:0");
}

TEST_F(TempleExchange, TheSoulExchangeClosesThroughTheTemple) {
  openSouls();
  seconds(1);
  tapOn(soulUI()->closeButton());
  ASSERT_TRUE(waitFor([&] { return visitUI() && visitUI()->stage(); }));
  // The exchange is gone once the recruitment page is back on the stage.
  EXPECT_EQ(soulUI(), nullptr);
}

TEST_F(TempleExchange, PillRowsShowThePriceAndSendTheirToken) {
  openTemple();
  // A failed ASSERT inside the lambda leaves just the lambda, and the test itself goes on.
  const auto open = [&] {
    ModuleManager::enterModule(ModuleName::EXP_SWAP);
    ASSERT_TRUE(waitFor([&] { return expUI() && expUI()->stage(); }));
    frames(2);
  };
  open();
  ASSERT_EQ(expUI()->rows().size(), 3u);
  for (const auto& row : expUI()->rows()) EXPECT_EQ(row->_itemData["needNum"].toInt(), 3);
  EXPECT_EQ(expUI()->rows()[2]->_itemData["id"].toInt(), 268);
  EXPECT_EQ(expUI()->rows()[2]->_itemData["img"].toText(), "plate3");
  seconds(1);
  testsupport::BusRecorder bus({"03015"});
  tapOn(expUI()->rows()[2]->_choseBtn);
  ASSERT_TRUE(waitFor([&] { return bus.count("03015") == 1; }));
  EXPECT_FALSE(barUp());
  // The token number is the row's place counted from 1, so the third row sends 3.
  EXPECT_EQ(lastRequest("03015")["token"].toInt(), 3) << platform::json::stringify(lastRequest("03015"));

  // The page is destroyed first so that open builds new rows, which take the price from the
  // changed table.
  ModuleManager::getModule(ModuleName::EXP_SWAP, false)->destroy();
  modules::heroTemple::TempleState::applyTables(J(R"({"swap_num":5})"));
  open();
  for (const auto& row : expUI()->rows()) EXPECT_EQ(row->_itemData["needNum"].toInt(), 5);
}

TEST_F(TempleExchange, APillPurchaseWithoutAReplyGivesUpAfterFiveSeconds) {
  openTemple();
  ModuleManager::enterModule(ModuleName::EXP_SWAP);
  ASSERT_TRUE(waitFor([&] { return expUI() && expUI()->stage(); }));
  queueSilence("03015");
  seconds(1);
  tapOn(expUI()->rows()[0]->_choseBtn);
  ASSERT_TRUE(barUp());
  // Four seconds are still within the limit and six are past it, so the bar must go somewhere
  // between the two checks.
  seconds(4);
  EXPECT_TRUE(barUp());
  seconds(2);
  EXPECT_FALSE(barUp());
}

}  // namespace
