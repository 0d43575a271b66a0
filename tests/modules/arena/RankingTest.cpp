/*
 * Exercises the ranking tab: the layout and pooling of rival cards, scrolling against tapping, the
 * rules before a battle request, the tour's question for a player id, and malformed replies. Lists
 * arrive either as the queued answer to a tab tap or as a direct push of the same reply id, and
 * both refill the one grid. A tap on a card ends in a toast, a prompt, a price dialog or a "04010"
 * request, so tests check the expected one and that the request log did not grow otherwise. Tour
 * questions are dispatched as messages and their answers read from guideAnswers.
 */
#include <gtest/gtest.h>

#include <set>

#include "ArenaFixture.h"
#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "events/ModuleMsgEvent.h"
#include "modules/biwuchang/view/RivalBox.h"
#include "modules/common/Alert.h"
#include "platform/input/TouchProcessor.h"
#include "support/screen/ScreenCheck.h"

namespace {

using core::ModuleManager;
using core::ModuleName;
using modules::common::Alert;
using platform::Value;

class ArenaRankingTest : public testsupport::ArenaTest {
 protected:
  // Returns with the scenario's seven rivals applied; a failed wait ends this helper only, not the
  // test that called it.
  void openWithRivals() {
    open();
    ASSERT_TRUE(waitFor([&] { return cards().size() == 7; }));
  }
  // A reference to the grid's live vector: its content changes with each refill or scroll, so a
  // test that needs a certain card later copies the pointer.
  const std::vector<std::shared_ptr<modules::biwuchang::RivalItem>>& cards() { return paiming()->rivalBox->cards(); }
  // Null when the alert layer holds no Alert, which is how tests tell that no price dialog is up.
  std::shared_ptr<Alert> alert() {
    auto layer = core::Layer3DManager::getInstance().alertLayer();
    for (int i = 0; layer && i < layer->numChildren(); ++i)
      if (auto a = std::dynamic_pointer_cast<Alert>(layer->getChildAt(i))) return a;
    return nullptr;
  }
  int battleRequests() { return static_cast<int>((*server)->log().requests("04010").size()); }
  // The first n entries of the scenario's list, wrapped as a "04013" body; n runs from 0, an empty
  // list, to 7.
  Value rivals(int n) {
    Value list = Value::array({});
    for (int i = 0; i < n; ++i) list.push(fixture("04013")["data"]["list"][i]);
    return Value::object({{"data", Value::object({{"list", list}})}});
  }
  void guide() { core::MessageManager::dispatch(events::ModuleMsgEvent::GUIDE_REQUEST_BIWUCHANG_PLAYERID); }
};

TEST_F(ArenaRankingTest, SevenRivalsLayOutInRowsOfThreeAndAShorterListPoolsTheRest) {
  openWithRivals();
  for (int i = 0; i < 7; ++i) {
    // Index 4 is column 1 of row 1, at (178, 170); index 6 starts the third row, at (0, 345).
    EXPECT_DOUBLE_EQ(cards()[i]->x(), (i % 3) * 178) << i;
    EXPECT_DOUBLE_EQ(cards()[i]->y(), (i / 3) * 175 - 5) << i;
  }
  const auto first = cards()[0];
  // Addresses of the seven cards, to prove later that the short list is shown on cards that
  // already existed.
  std::set<const void*> made;
  for (const auto& c : cards()) made.insert(c.get());
  EXPECT_EQ(first->roleId, 8001);
  ASSERT_TRUE(first->head);
  EXPECT_EQ(first->head->texture(), modules::biwuchang::BiWuChang::assetManager().getTexture("h1"));
  EXPECT_TRUE(cards()[2]->foe) << "the rival with foe 1";
  EXPECT_FALSE(first->foe);
  ASSERT_TRUE(cards()[1]->camp);
  EXPECT_EQ(cards()[1]->camp->name(), "side2");
  EXPECT_FALSE(cards()[2]->camp);
  EXPECT_EQ(first->nameText->text(), "燕南天");
  EXPECT_EQ(first->rankText->text(), "30");

  queue("04013", rivals(2));
  tapOn(ui()->paimingBtn);
  ASSERT_TRUE(waitRequests("04013", 2));
  ASSERT_TRUE(waitFor([&] { return cards().size() == 2; }));
  // Seven cards made and two in use leave five in the pool.
  EXPECT_EQ(paiming()->rivalBox->pooled(), 5u);
  settle(10);
  EXPECT_EQ(paiming()->rivalBox->grid()->numChildren(), 2);
  for (const auto& c : cards()) EXPECT_TRUE(made.count(c.get())) << "a pooled card, not a new one";
}

// A long list makes the cards of the rows in view and of the row after them only, and the cards
// of the rows a drag or a scroll brings in come out of the pool: however far the grid goes, the
// cards made stay those of five rows. The tour's first rival is the list's first, and asking for
// it brings the grid back to its top; a later short list pools the cards it does not need.
TEST_F(ArenaRankingTest, ALongListMakesOnlyTheCardsOnTheScreen) {
  openWithRivals();
  Value list = Value::array();
  for (int i = 0; i < 2500; ++i) {
    // Cycling through six entries leaves out the seventh, the player's own, and the ids from 20000
    // up tell the position in the list.
    Value e = fixture("04013")["data"]["list"][i % 6].clone();
    e.set("user_id", 20000 + i);
    list.push(e);
  }
  push("04013", Value::object({{"data", Value::object({{"list", list}})}}));
  const auto& box = paiming()->rivalBox;
  std::set<const void*> made;
  // Checks that the cards are those of the entries from "from" up to but not including "to", in
  // order and at their cells, and notes each address in "made". A failed ASSERT leaves the lambda
  // only.
  const auto shownAre = [&](int from, int to) {
    ASSERT_EQ(cards().size(), static_cast<std::size_t>(to - from));
    EXPECT_EQ(box->grid()->numChildren(), to - from);
    for (int i = from; i < to; ++i) {
      const auto& c = cards()[static_cast<std::size_t>(i - from)];
      EXPECT_EQ(c->roleId, 20000 + i) << i;
      EXPECT_DOUBLE_EQ(c->y(), modules::biwuchang::RivalBox::cellAt(i).y) << i;
      made.insert(c.get());
    }
  };
  // Two rows and the row after them; the third starts under the view.
  shownAre(0, 9);
  box->setVerticalScrollPosition(100);
  // Scrolled to 100, the view covers 100 to 421: the first row still reaches into it and the third
  // has come in at 345, so with the spare row there are twelve cards.
  shownAre(0, 12);
  box->setVerticalScrollPosition(175 * 400);
  // Row 400 starts 5 above the view's top and row 401 is 170 below it; row 402, at 345, is the
  // spare. Three cards a row makes entries 1200 to 1208.
  shownAre(1200, 1209);
  // A drag and its throw: every card that meets the view is there, and one row more at most.
  drag(320, 700, 420);
  ASSERT_TRUE(waitFor([&] { return !box->isScrolling(); }));
  const double p = box->verticalScrollPosition();
  EXPECT_GT(p, 175 * 400 + 200);
  // The throw ends at no fixed place, so the first shown index is read back from the card's id.
  const int from = cards().front()->roleId - 20000;
  shownAre(from, from + static_cast<int>(cards().size()));
  const auto view = testsupport::stageBounds(*box);
  for (const auto& c : {cards().front(), cards().back()}) {
    const auto b = testsupport::stageBounds(*c);
    // The first card must start at or above the view's top. The last may start at most one row
    // step of 175 above the bottom, as otherwise a further row would meet the view and be missing.
    EXPECT_TRUE(c == cards().front() ? b.y <= view.y : b.y >= view.bottom() - 175) << c->roleId;
  }
  EXPECT_LE(cards().size(), 12u);
  EXPECT_LE(made.size(), 15u) << "cards come from the pool as rows come in";
  // No card gets lost: whatever was made is either shown or waiting in the pool.
  EXPECT_EQ(made.size(), cards().size() + box->pooled());

  guide();
  ASSERT_FALSE(guideAnswers.empty());
  EXPECT_EQ(guideAnswers.back().toInt(), 20000);
  EXPECT_EQ(box->verticalScrollPosition(), 0) << "the tour rings the first cell";
  shownAre(0, 9);
  push("04013", rivals(2));
  ASSERT_EQ(cards().size(), 2u);
  // The two rivals take two of the cards made so far, and the rest go back to the pool.
  EXPECT_EQ(box->pooled(), made.size() - 2);
}

// Seven rivals: the third row lies under the view until a drag brings it up; a drag that began on a
// card is no tap, and the seventh rival then takes a tap (it is the player's own card).
TEST_F(ArenaRankingTest, TheSeventhRivalIsReachedByDraggingAndADragIsNoTap) {
  openWithRivals();
  const auto& box = paiming()->rivalBox;
  const auto seventh = cards()[6];
  const auto view = testsupport::stageBounds(*box);
  EXPECT_NEAR(view.y, 396, 0.5);
  EXPECT_NEAR(view.bottom(), 396 + 321, 0.5);
  // The third row starts 345 below the grid's top, past the view's height of 321.
  EXPECT_GE(testsupport::stageBounds(*seventh).y, view.bottom()) << "under the view at first";
  // Aimed at where the card lies, below the clipped view, so it must not count as a tap on the
  // card.
  tapOn(seventh);
  EXPECT_FALSE(toasted("不能挑战自己")) << "no tap reaches it there";
  const auto first = testsupport::stageBounds(*cards()[0]);
  const double x = first.x + 50, y = first.y + 60;
  // Finger travels from the first card, ended where the last move left it.
  struct Case {
    const char* what;
    std::vector<double> moves;
  } drags[] = {{"up and away", {-40, -120, -240}}, {"down and back to where it began", {40, 80, 40, 0}}};
  for (const auto& d : drags) {
    SCOPED_TRACE(d.what);
    box->scrollToTop();
    auto& touches = stage->touches();
    touches.began(x, y);
    for (double dy : d.moves) {
      touches.moved(x, y + dy);
      frame();
    }
    touches.ended(x, y + d.moves.back());
    frame();
    ASSERT_TRUE(waitFor([&] { return !box->isScrolling(); }));
    settle(10);
    EXPECT_EQ(battleRequests(), 0) << "a drag is no tap";
  }
  box->scrollToTop();
  // 300 up is more than the grid can scroll, so it comes to rest at its end.
  drag(x, y, y - 300);
  // A tap on a grid still moving only stops it.
  ASSERT_TRUE(waitFor([&] { return !box->isScrolling(); }));
  EXPECT_NEAR(box->verticalScrollPosition(), box->maxVerticalScrollPosition(), 0.5);
  const auto b = testsupport::stageBounds(*seventh);
  EXPECT_GE(b.y, view.y);
  EXPECT_LE(b.bottom(), view.bottom() + 0.5) << "whole in the view";
  tapOn(seventh);
  EXPECT_TRUE(toasted("不能挑战自己")) << "the fixture's seventh rival is the player";
  EXPECT_EQ(battleRequests(), 0);
}

TEST_F(ArenaRankingTest, TheOwnCardRefusesAndNothingIsSent) {
  openWithRivals();
  // The own entry (last of the fixture) moved into the first row, above the tabs.
  Value list = Value::array({fixture("04013")["data"]["list"][0], fixture("04013")["data"]["list"][6]});
  // With two entries the own card sits in the first row and can be tapped without scrolling.
  push("04013", Value::object({{"data", Value::object({{"list", list}})}}));
  ASSERT_EQ(cards().size(), 2u);
  tapOn(cards()[1]);
  EXPECT_TRUE(toasted("不能挑战自己"));
  settle(10);
  EXPECT_EQ(battleRequests(), 0);
}

TEST_F(ArenaRankingTest, NoChallengeLeftAndNoPurchasePointsAtVip) {
  openWithRivals();
  pushRole(Value::object({{"pk_times", "0"}, {"pk_buy_times", "0"}}));
  tapOn(cards()[1]);
  ASSERT_EQ(prompts.size(), 1u);
  EXPECT_EQ(prompts[0]["ts"].toText(), "VIP1可购买挑战次数\n\n是否前往升级VIP?");
  EXPECT_EQ(prompts[0]["url"].toText(), ModuleName::RECHARGE);
  settle(10);
  // The prompt stands alone: neither the price dialog nor a request may come with it.
  EXPECT_FALSE(alert());
  EXPECT_EQ(battleRequests(), 0);
}

TEST_F(ArenaRankingTest, ThePriceDialogChecksBothCurrenciesOnOk) {
  struct Case {
    const char* vouchers;
    bool sent;
  } cases[] = {{"5", true}, {"4", false}};
  openWithRivals();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.vouchers);
    // The price is 20. With 15.9 of one currency, 5 of the other is enough and 4 is not, since
    // 19.9 must not be rounded up to 20.
    pushRole(Value::object({{"pk_times", "0"}, {"pk_buy_times", "1"}, {"yb", "15.9"}, {"vouchers", c.vouchers}}));
    const int before = battleRequests();
    // A refusal keeps the arena open, so the next case can tap the same card.
    queueRefusal("04010", "稍后再试");
    tapOn(cards()[1]);
    EXPECT_TRUE(prompts.empty()) << "a purchase already made skips the VIP rule";
    auto dialog = alert();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->label->text(), "是否花费20元宝购买挑战次数？");
    frames(10);
    tapOn(dialog->okBtn);
    if (c.sent) {
      ASSERT_TRUE(waitRequests("04010", before + 1));
      EXPECT_EQ((*server)->log().requests("04010").back().request["pk_user_id"].toInt(), 8002);
      EXPECT_TRUE(waitFor([&] { return toasted("稍后再试") && !barUp(); }));
    } else {
      EXPECT_TRUE(toasted("元宝不足"));
      settle(10);
      EXPECT_EQ(battleRequests(), before);
    }
    frames(20);
  }
}

TEST_F(ArenaRankingTest, WithChallengesLeftATapStartsTheBattleAndARefusalLeavesTheArena) {
  openWithRivals();
  queueRefusal("04010", "对手正在战斗中");
  tapOn(cards()[0]);
  // Checked before waiting for the request, because a battle module made later could miss the
  // reply.
  EXPECT_TRUE(ModuleManager::getModule(ModuleName::FIGHT, false)) << "the battle module listens before the request";
  ASSERT_TRUE(waitRequests("04010", 1));
  EXPECT_EQ((*server)->log().requests("04010").back().request["pk_user_id"].toInt(), 8001);
  ASSERT_TRUE(waitFor([&] { return toasted("对手正在战斗中"); }));
  EXPECT_FALSE(barUp());
  EXPECT_EQ(ModuleManager::getCurrentModule()->Name(), ModuleName::BIWUCHANG);
  EXPECT_TRUE(ui()->parent());
  EXPECT_EQ(cards().size(), 7u);
}

TEST_F(ArenaRankingTest, TheFirstCardStandsUnderTheToursQuadAndTakesItsTap) {
  openWithRivals();
  const auto b = testsupport::stageBounds(*cards()[0]);
  EXPECT_NEAR(b.x, 88, 0.5);
  EXPECT_NEAR(b.y, 396, 0.5);
  EXPECT_NEAR(b.width, 115, 0.5);
  EXPECT_NEAR(b.height, 146, 0.5);
  const platform::Rectangle quad{90, 398, 107, 137};
  EXPECT_TRUE(b.x <= quad.x && b.y <= quad.y && b.x + b.width >= quad.x + quad.width &&
              b.y + b.height >= quad.y + quad.height);
  queueRefusal("04010", "稍后");
  // The tap goes to the quad's centre in stage coordinates, (143.5, 466.5), and not to the card
  // object, so it proves what really lies there.
  tap(quad.x + quad.width / 2, quad.y + quad.height / 2);
  ASSERT_TRUE(waitRequests("04010", 1));
  EXPECT_EQ((*server)->log().requests("04010").back().request["pk_user_id"].toInt(), 8001);
}

TEST_F(ArenaRankingTest, TheTourIsAnsweredAtOnceWhenCardsAreShownAlsoFromTheDrillTab) {
  openWithRivals();
  guide();
  ASSERT_EQ(guideAnswers.size(), 1u);
  EXPECT_EQ(guideAnswers[0].toInt(), 8001);
  // The ranking page is off the screen now but keeps its cards, so the answer still comes at once.
  tapOn(ui()->caolianBtn);
  guide();
  ASSERT_EQ(guideAnswers.size(), 2u);
  EXPECT_EQ(guideAnswers[1].toInt(), 8001);
}

TEST_F(ArenaRankingTest, ATourRequestBeforeTheFirstListIsAnsweredByIt) {
  (*server)->queueSilence("04013");
  open();
  ASSERT_TRUE(waitRequests("04013", 1));
  guide();
  guide();
  EXPECT_TRUE(guideAnswers.empty());
  // The late list answers the kept question inside the push, with its first rival.
  push("04013", fixture("04013"));
  ASSERT_EQ(guideAnswers.size(), 1u) << "two requests kept as one";
  EXPECT_EQ(guideAnswers[0].toInt(), 8001);
  // The question was used up by the list before, so another list adds no answer.
  push("04013", fixture("04013"));
  EXPECT_EQ(guideAnswers.size(), 1u);
}

TEST_F(ArenaRankingTest, AKeptTourRequestIsAnsweredWithZeroWhenTheNextListHasNoCard) {
  openWithRivals();
  struct Case {
    const char* what;
    Value reply;
  } cases[] = {
      {"empty", rivals(0)},
      {"refused", Value::object({{"err", "无"}})},
      {"text list", Value::object({{"data", Value::object({{"list", "x"}})}})},
  };
  // Requests for the rival list so far: the opening sent the first, and each case adds one by
  // tapping the tab.
  int n = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    guideAnswers.clear();
    // The tab's own request goes unanswered; the case's reply comes as the next "04013".
    (*server)->queueSilence("04013");
    tapOn(ui()->paimingBtn);
    ASSERT_TRUE(waitRequests("04013", ++n));
    // The tap has emptied the grid, so there is no first rival to name and the question is kept
    // for the next reply.
    guide();
    EXPECT_TRUE(guideAnswers.empty()) << "kept while the grid is empty";
    push("04013", c.reply);
    ASSERT_EQ(guideAnswers.size(), 1u);
    // The tour gets a 0 and not silence, even when the reply is a refusal or its list is a text.
    EXPECT_EQ(guideAnswers[0].toInt(), 0);
    settle(25);
  }
}

TEST_F(ArenaRankingTest, RepliesOfTheWrongShapeChangeNothing) {
  openWithRivals();
  // Copied by value, so the comparisons below demand the very same card objects in the same order,
  // not merely equal content.
  const auto shown = cards();
  const auto top = paiming()->rankBox->slots;
  for (const char* id : {"04012", "04013"})
    for (const Value& data : {Value("text"), Value::object({{"list", Value::object({})}}), Value()}) {
      push(id, Value::object({{"data", data}}));
      EXPECT_EQ(cards(), shown) << id;
      EXPECT_EQ(paiming()->rankBox->slots, top) << id;
    }
  // Entries that are not objects are skipped; parts without a picture are left out.
  Value odd = Value::array({"x", 3, Value::object({{"user_id", "abc"}, {"rank", "99"}, {"role", "9"}, {"quality", "9"}})});
  push("04013", Value::object({{"data", Value::object({{"list", odd}})}}));
  push("04012", Value::object({{"data", Value::object({{"list", odd}})}}));
  // Two of the three entries are no objects, which leaves the one with the id "abc".
  ASSERT_EQ(cards().size(), 1u);
  EXPECT_FALSE(cards()[0]->head);
  EXPECT_FALSE(cards()[0]->frame);
  ASSERT_TRUE(paiming()->rankBox->slots[1]);
  EXPECT_FALSE(paiming()->rankBox->slots[1]->rankNo);
  // This card has no usable id, so the tap must neither send a battle request nor leave the
  // loading bar up.
  tapOn(cards()[0]);
  settle(10);
  EXPECT_EQ(battleRequests(), 0);
  EXPECT_FALSE(barUp());
  guide();
  ASSERT_EQ(guideAnswers.size(), 1u);
  // A card is shown, so the answer comes at once, but with 0 because its id is not a number.
  EXPECT_EQ(guideAnswers[0].toInt(), 0);
}

}  // namespace
