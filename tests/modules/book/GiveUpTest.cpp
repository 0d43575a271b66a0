// The loading bar's give-up for the level-ups and the breakthrough, and replies and rows of the
// wrong shape: nothing crashes and no veil or HUD lock stays up.
#include <gtest/gtest.h>

#include "BookFixture.h"
#include "core/MessageManager.h"
#include "data/DataManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/bottommenu/BottomMenu.h"
#include "support/data/Json.h"

namespace {

using platform::Value;
using testsupport::J;

class BookGiveUp : public booktest::BookTest {
 protected:
  // Also false when there is no menu or HUD, so a check for false proves something only after the
  // lock has been seen to be true.
  bool hudLocked() { return menu && menu->_bottomUI && menu->_bottomUI->locked(); }
};

// Checks at 4 and 6 seconds bracket the five-second limit. The silence is queued before the tap,
// so the request meets it and no reply hides the bar early.
TEST_F(BookGiveUp, TheBarsOfALevelUpAndABreakthroughHideAfterFiveSecondsOfSilence) {
  openBook();
  queueSilence("03006");
  tapButton(book()->levelButton());
  ASSERT_TRUE(barUp());
  seconds(4);
  EXPECT_TRUE(barUp()) << "4 seconds in";
  seconds(2);
  EXPECT_FALSE(barUp());

  // A soul dialog whose request went unanswered closes on a later reply.
  queueSilence("03006");
  tapButton(book()->soulButton());
  tapButton(book()->soulBox()->okBtn);
  ASSERT_TRUE(barUp());
  seconds(6);
  EXPECT_FALSE(barUp());
  // The give-up takes down only the bar; the dialog and its lock wait for a reply. Even a late
  // error reply then closes the dialog and frees the overlay.
  EXPECT_TRUE(book()->soulBox());
  push("03006", J(R"({"err":"late"})"));
  ASSERT_TRUE(waitFor([&] { return !book()->soulBox(); }));
  EXPECT_FALSE(book()->overlay()->locked());

  tapButton(book()->backButton());
  ASSERT_TRUE(waitFor([&] { return visitUI() && visitUI()->stage(); }));
  openList();
  // An index, not a hero id: the rows run 105, 104, 12, 3, so index 3 is the fourth row.
  openBreak(3);  // hero "3", whose souls suffice
  queueSilence("03014");
  seconds(1);
  press(breakPage()->breakButton());
  release(0, 0);
  ASSERT_TRUE(barUp());
  seconds(4);
  EXPECT_TRUE(barUp());
  seconds(2);
  EXPECT_FALSE(barUp());
  EXPECT_TRUE(breakPage());
}

TEST_F(BookGiveUp, RepliesThatAreNoRecordChangeNothingAndLeaveNoLock) {
  openBook();
  tapButton(book()->soulButton());
  ASSERT_TRUE(book()->soulBox());
  EXPECT_TRUE(hudLocked());
  // Dispatched straight to the listeners, with a text where a record belongs. The dialog must
  // survive it and still close by its own button, taking the veil and the HUD lock with it.
  core::MessageManager::dispatch(events::ModuleMsgEvent::BOOK_LEVEL, Value("junk"));
  EXPECT_TRUE(book()->soulBox()) << "a reply of the wrong shape changes nothing";
  tapButton(book()->soulBox()->closeBtn);
  EXPECT_FALSE(book()->overlay()->locked());
  EXPECT_FALSE(book()->overlay()->getChildByName("lockVeil"));
  EXPECT_FALSE(hudLocked());
  tapButton(book()->backButton());
  ASSERT_TRUE(waitFor([&] { return visitUI() && visitUI()->stage(); }));

  openList();
  openBreak(0);
  core::MessageManager::dispatch(events::ModuleMsgEvent::HERO_BREAK, Value(7));
  EXPECT_TRUE(breakPage());
  EXPECT_FALSE(barUp());
}

TEST_F(BookGiveUp, RowsOfTheWrongShapeAreLeftOut) {
  // Roll 2 gives its heroes as an array instead of text, so just one page remains. Of roll 1's
  // awards, "7" has no colon and "3:abc" no number; 1:0.05 and 3:0.1 become the lines of +5% and
  // +10%.
  data::DataManager::setConfigData(
      data::DataManager::T_ROLL,
      J(R"([{"id":"1","hero_ids":"101;102;103;104;105;106","all_award":"1:0.05;7;3:abc;3:0.1"},{"id":"2","hero_ids":[1,2]}])"));
  data::DataManager::setConfigData(data::DataManager::T_BASE_ITEM,
                                   J(R"([{"id":"5201","type":"7","item_name":"无效元神"},{"id":"5202","type":"7","effect":"100"}])"));
  openBook();
  EXPECT_EQ(book()->pages().size(), 1u);
  tapButton(book()->prizeButton());
  EXPECT_EQ(book()->prizeBox()->lines(),
            (std::vector<std::string>{modules::heroBook::PrizeBox::HEADING, "气血 +5%", "攻击 +10%"}));
  tapButton(book()->prizeBox()->okBtn);
  tapButton(book()->soulButton());
  auto box = book()->soulBox();
  ASSERT_EQ(box->souls().size(), 2u);
  // The soul without an effect keeps its row and can be tapped, but adds 0, so the text stays at
  // 0/100.
  EXPECT_EQ(box->souls()[0].effect, 0) << "no effect: no experience";
  tapButton(box->souls()[0].box);
  EXPECT_EQ(box->expText(), "0/100");
  tapButton(box->cancelBtn);
  EXPECT_FALSE(book()->overlay()->locked());
  EXPECT_FALSE(hudLocked());
}

}  // namespace
