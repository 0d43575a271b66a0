// The contribution exchange: locked and open offers, the count dialog's bounds, the exchange
// sent or refused for want of points, the balance that follows the role push, and the lock the
// dialogs hold on the HUD.
#include <gtest/gtest.h>

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "modules/bottommenu/BottomMenu.h"
#include "modules/sideSwap/SideSwap.h"
#include "platform/value/Json.h"
#include "platform/input/TouchProcessor.h"
#include "support/net/Loopback.h"
#include "support/sect/SectFixture.h"

using core::ModuleManager;
using core::ModuleName;
using modules::bottommenu::BottomMenu;
using modules::sideSwap::SideSwap;
using modules::sideSwap::SideSwapUI;
using platform::Value;

namespace {

// Runs the exchange page for a role of camp 1. The points come from practice_gx in the role data,
// and each test picks an amount that puts the count at one of its bounds.
class ContributionExchange : public testsupport::SectTest {
 protected:
  void SetUp() override {
    SectTest::SetUp();
    if (HasFatalFailure()) return;
    SideSwap::registerFactory();
    setCamp(Value(1));
  }
  void TearDown() override {
    if (auto m = ModuleManager::getModule(ModuleName::SIDE_SWAP, false)) m->destroy();
    SectTest::TearDown();
  }
  void open(const Value& points) {
    // Set before the page is entered, so that its first drawing already shows this balance.
    data::DataManager::getData("role_data").set("practice_gx", points);
    fillArt();
    ModuleManager::enterModule(ModuleName::SIDE_SWAP);
    frame();
    ASSERT_TRUE(ui());
  }
  std::shared_ptr<SideSwapUI> ui() {
    auto m = std::dynamic_pointer_cast<SideSwap>(ModuleManager::getModule(ModuleName::SIDE_SWAP, false));
    return m ? m->view() : nullptr;
  }
  // Presses one after another, with 400 ms of frame time after each, so repeated presses count as
  // separate taps.
  void press(const modules::common::ButtomItemPtr& b, int times = 1) {
    for (int i = 0; i < times; ++i) {
      tapOn(b);
      frame(400);
    }
  }
  // Opens the count dialog of the offer (0-based row).
  void exchangeRow(int row) {
    tapOn(ui()->items()[row]->_choseBtn);
    frame(400);
  }
};

}  // namespace

TEST_F(ContributionExchange, OffersOpenFromTheirLevelInTableOrder) {
  open(Value("350"));
  ASSERT_EQ(ui()->items().size(), 4u);
  // Type 22 is an offer that can be exchanged, type 23 one that is still locked by its level.
  EXPECT_EQ(ui()->items()[0]->_type, 22);
  EXPECT_EQ(ui()->items()[1]->_type, 22) << "a level equal to the role's is open";
  EXPECT_EQ(ui()->items()[2]->_type, 23);
  EXPECT_EQ(ui()->pointsText()->text(), "350");
  exchangeRow(2);
  EXPECT_FALSE(ui()->swapBox()) << "a locked offer opens nothing";
  EXPECT_FALSE(BottomMenu::current()->locked());
}

// 50 points buy no piece at 100 each, yet the count never drops to 0. None of the four buttons
// moves it from 1, and the refusal comes only when the dialog is confirmed.
TEST_F(ContributionExchange, TooFewPointsKeepTheCountAtOneAndRefuse) {
  open(Value("50"));
  exchangeRow(0);  // 100 a piece
  auto box = ui()->swapBox();
  ASSERT_TRUE(box);
  EXPECT_TRUE(BottomMenu::current()->locked());
  for (const auto& b : {box->addBtn, box->maxBtn, box->reduceBtn, box->minBtn}) {
    press(b);
    EXPECT_EQ(box->_num, 1) << b->sname;
  }
  press(box->okBtn);
  EXPECT_FALSE(ui()->swapBox()) << "the dialog closes either way";
  EXPECT_FALSE(BottomMenu::current()->locked());
  // A short wait, so that a request sent in spite of the refusal would be counted.
  testnet::pumpFor(100);
  EXPECT_EQ(requestsOf("06088"), 0);
}

// 90 points at 30 a piece allow 3. Four presses on add would take the count from 1 to 5, but it
// stops at 3.
TEST_F(ContributionExchange, PointsForThreePiecesBoundTheCountAndSendIt) {
  open(Value("90"));
  exchangeRow(1);  // 30 a piece
  auto box = ui()->swapBox();
  ASSERT_TRUE(box);
  press(box->addBtn, 4);
  EXPECT_EQ(box->_num, 3);
  press(box->minBtn);
  EXPECT_EQ(box->_num, 1);
  press(box->maxBtn);
  // Reads the text as well as the number, since the player sees only the text.
  EXPECT_EQ(box->numText->text(), "3");
  press(box->okBtn);
  ASSERT_TRUE(waitRequests("06088", 1));
  const auto req = (*server)->log().requests("06088").front().request;
  EXPECT_EQ(req["item_id"].toText(), "2001");
  EXPECT_EQ(req["num"].toInt(), 3);
  EXPECT_FALSE(ui()->swapBox());
  // The new balance arrives with the role push and not from the dialog: 3 pieces at 30 use up the
  // 90 points, and the open page follows to 0.
  push("08002", platform::json::parse(R"({"id":"501","practice_gx":"0"})").value);
  frame();
  EXPECT_EQ(ui()->pointsText()->text(), "0");
}

// Without a price there is no highest count to work out. Adding twice goes from 1 to 3 with only
// 10 points, and the maximum button has nothing to jump to.
TEST_F(ContributionExchange, AnOfferWithoutAPricePerPieceCountsUpWithoutBound) {
  open(Value("10"));
  exchangeRow(3);
  auto box = ui()->swapBox();
  ASSERT_TRUE(box);
  press(box->addBtn, 2);
  EXPECT_EQ(box->_num, 3);
  press(box->maxBtn);
  EXPECT_EQ(box->_num, 3) << "the maximum leaves the count";
  press(box->closeBtn);
  EXPECT_FALSE(ui()->swapBox());
  EXPECT_FALSE(BottomMenu::current()->locked());
}

TEST_F(ContributionExchange, AnIconOpensTheInformationBoxAndCloseFreesTheHud) {
  open(Value("350"));
  tapOn(ui()->items()[0]->_itemBox);
  frame(400);
  ASSERT_TRUE(ui()->infoBox() && ui()->infoBox()->parent());
  EXPECT_TRUE(BottomMenu::current()->locked());
  tapOn(ui()->infoBox()->_closeBtn);
  // The box is taken off the page but the object is kept, so its parent is checked instead of the
  // pointer.
  EXPECT_FALSE(ui()->infoBox()->parent());
  EXPECT_FALSE(BottomMenu::current()->locked());
}

TEST_F(ContributionExchange, ADragEndingOverTheButtonOpensNothing) {
  open(Value("350"));
  const auto b = ui()->items()[0]->_choseBtn->getBounds(stage.get());
  const double x = b.x + b.width / 2, y = b.y + b.height / 2;
  // The touch starts 120 points below the button and moves up in six steps of 20, so it is
  // released exactly on the button's centre. It must count as scrolling and not as a tap.
  stage->touches().began(x, y + 120);
  frame();
  for (int i = 1; i <= 6; ++i) {
    stage->touches().moved(x, y + 120 - i * 20);
    frame();
  }
  stage->touches().ended(x, y);
  frame();
  EXPECT_FALSE(ui()->swapBox());
}

TEST_F(ContributionExchange, LeavingWithTheDialogOpenUnlocksTheHud) {
  open(Value("350"));
  exchangeRow(0);
  ASSERT_TRUE(BottomMenu::current()->locked());
  // Nobody closes the dialog here, so the page itself has to release its lock. If it did not, the
  // menu would stay locked after the page is gone.
  ModuleManager::getModule(ModuleName::SIDE_SWAP, false)->destroy();
  EXPECT_FALSE(BottomMenu::current()->locked());
}
