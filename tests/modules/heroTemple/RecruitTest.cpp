// The recruitment page: where it starts, the need area of the centred card, the recruit checks
// and dialogs, the visit, the replies and the ways back from its dialog pages.
#include <gtest/gtest.h>

#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/bottommenu/BottomUI.h"
#include "modules/common/WidgetTextures.h"
#include "modules/guide/GuideSteps.h"
#include "support/data/BusRecorder.h"
#include "support/data/Json.h"
#include "support/temple/TempleFixture.h"

namespace {

using core::MessageManager;
using core::ModuleManager;
using core::ModuleName;
using data::DataManager;
using events::ModuleMsgEvent;
using modules::heroVisit::HeroVisitUI;
using platform::Value;
using testsupport::BusRecorder;
using testsupport::J;

// Opens the recruitment page at a chosen role and position, presses its buttons and checks the
// dialogs, requests and page changes that follow. openWith sets the order: HUD, role push, stored
// position, then the temple, which reads them as it opens. Replies, refusals and silences are
// queued before the press that sends the request, and a BusRecorder is made before the step whose
// messages it counts. Since some steps replace the page, tests call visitUI again or keep the old
// pointer to compare.
class Recruit : public testsupport::TempleTest {
 protected:
  // Opens the temple with the role changed first (a role push) and a stored position.
  void openWith(const Value& role, const Value& pos = Value()) {
    showHud();
    if (role.isObject()) pushRole(role);
    // An undefined position leaves VisitPos untouched, which later checks tell apart from a
    // position cleared to null.
    if (!pos.isUndefined()) DataManager::setData("VisitPos", pos);
    openTemple();
    ASSERT_TRUE(visitUI());
  }
  std::string heroOf(const modules::heroVisit::HeroVisitBoxPtr& card) const {
    // A missing card gives an empty text, so a comparison fails instead of reading through null.
    return card ? card->_heroData["id"].toText() : std::string();
  }
  bool hudLocked() { return menu && menu->_bottomUI && menu->_bottomUI->locked(); }
  void press(const platform::DisplayObjectPtr& b) {
    seconds(1);  // past the buttons' press lock
    tapOn(b);
  }
};

TEST_F(Recruit, TheStartPageComesFromThePositionOrTheLevelAndSkipsEmptyGroups) {
  // Without a position the level's tens choose the group, and pages count from 0: level 25 means
  // group 2, page 1, while 9 stays on page 0. Page 0 with index 0 counts as no position, so level
  // 25 decides there as well, but page 2 with index 0 is kept. Page 6 does not exist, so that case
  // ends on the nearest lower page with cards.
  struct Case {
    const char* pos;
    int level;
    int page;
  } cases[] = {
      {"null", 25, 1},
      {"null", 9, 0},
      {"null", 19, 0},
      {"null", 30, 2},
      {"null", 39, 2},
      {R"({"page":0,"index":1})", 25, 0},
      {R"({"page":0,"index":0})", 25, 1},
      {R"({"page":2,"index":0})", 25, 2},
      {"null", 45, 2},                       // group 4 has no cards: the nearest lower one
      {R"({"page":6,"index":3})", 45, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.pos) + " at level " + std::to_string(c.level));
    // The list of heroes is made for the case's level, so both arguments agree on which groups are
    // open.
    EXPECT_EQ(HeroVisitUI::startPage(J(c.pos), c.level, DataManager::getCanShowVisitHero(Value(c.level))), c.page);
  }
  // Only a higher group has cards.
  Value only3 = Value::array();
  // The list is indexed by group number, so slot 3 is page 2. Level 9 finds nothing at or below
  // its own page and the search goes upward.
  only3.setAt(3, J(R"([{"recruitData":{},"heroData":{}}])"));
  EXPECT_EQ(HeroVisitUI::startPage(Value::null(), 9, only3), 2);
}

// Scale falls by d/600 and alpha by d/300 up to a distance of 150: 60 gives 0.9 and 0.8. Beyond
// 150 both stay at 0.75 and 0.5.
TEST_F(Recruit, TheCardLookFollowsItsDistanceFromTheCentre) {
  struct Case {
    double d, scale, alpha;
  } cases[] = {{0, 1, 1}, {60, 0.9, 0.8}, {150, 0.75, 0.5}, {151, 0.75, 0.5}, {400, 0.75, 0.5}};
  for (const auto& c : cases) {
    const auto [s, a] = HeroVisitUI::lookAt(c.d);
    EXPECT_DOUBLE_EQ(s, c.scale) << c.d;
    EXPECT_DOUBLE_EQ(a, c.alpha) << c.d;
  }
}

TEST_F(Recruit, Level25OpensGroupTwoWithBothArrowsAndTheTokenCard) {
  openWith(Value());
  const auto ui = visitUI();
  EXPECT_EQ(ui->pageIndex(), 1);
  ASSERT_EQ(ui->cards().size(), 3u);
  EXPECT_EQ(heroOf(ui->cards()[0]), "105");
  EXPECT_EQ(heroOf(ui->currentCard()), "105");
  EXPECT_EQ(ui->title()->texture(), modules::heroTemple::HeroTemple::assetManager().getTexture("title2"));
  EXPECT_TRUE(ui->leftArrow()->visible());
  EXPECT_TRUE(ui->rightArrow()->visible());
  // Both counts show the same need, as tokens and souls are added: 6 + 4 is just the 10 required.
  EXPECT_EQ(ui->tokenCountText()->text(), "6/10");
  EXPECT_EQ(ui->soulCountText()->text(), "4/10");
  EXPECT_EQ(ui->visitButton()->caption(), "拜访蓝侠");
  // A card that takes tokens leads to the pill exchange; a souls-only card puts the soul exchange
  // here.
  EXPECT_EQ(ui->swapButton()->sname, "expSwapBtn");
  EXPECT_EQ(ui->costText()->text(), "2000");
  // The card's look: centred at full size, its neighbour small and faint.
  EXPECT_DOUBLE_EQ(ui->cards()[0]->scaleX(), 1);
  EXPECT_DOUBLE_EQ(ui->cards()[1]->alpha(), 0.5);
}

TEST_F(Recruit, AStoredPositionOpensItsCardAndTheFirstCardWhenItCountsAsNone) {
  openWith(Value(), J(R"({"page":0,"index":1})"));
  EXPECT_EQ(visitUI()->pageIndex(), 0);
  // Index 1 counts in the order of the list, so it picks the second card and not the lower hero
  // id.
  EXPECT_EQ(heroOf(visitUI()->currentCard()), "102") << "group 1 lists 104, then 102";
  EXPECT_FALSE(visitUI()->leftArrow()->visible());
}

TEST_F(Recruit, WithOneGroupNeitherArrowShows) {
  openWith(J(R"({"level":"9"})"));
  EXPECT_EQ(visitUI()->pageIndex(), 0);
  EXPECT_EQ(visitUI()->cards().size(), 1u) << "the row of group 12 is not listed";
  // Both arrows are hidden because there is no page on either side.
  EXPECT_FALSE(visitUI()->leftArrow()->visible());
  EXPECT_FALSE(visitUI()->rightArrow()->visible());
}

TEST_F(Recruit, ArrowsMoveBetweenGroupsAndClearThePosition) {
  openWith(Value(), J(R"({"page":1,"index":2})"));
  EXPECT_EQ(heroOf(visitUI()->currentCard()), "103");
  press(visitUI()->rightArrow());
  const auto ui = visitUI();
  EXPECT_EQ(ui->pageIndex(), 2);
  // The arrow clears the stored place, so the new group opens at its first card instead of the old
  // index 2.
  EXPECT_TRUE(DataManager::getData("VisitPos").isNull());
  EXPECT_EQ(heroOf(ui->currentCard()), "107");
  EXPECT_FALSE(ui->rightArrow()->visible()) << "group 12 is no page";
  EXPECT_EQ(ui->visitButton()->_bg->texture(), modules::common::sharedTexture("globalBtn3"))
      << "the first card's level is above the role's";
  // A card above the role's level opens nothing.
  seconds(1);
  tapOn(ui->currentCard());
  EXPECT_TRUE(toasted("30级开放"));
  EXPECT_EQ(recording(ModuleName::HERO_INFO), nullptr);
  seconds(2);  // the first toast is gone
  press(ui->recruitButton());
  EXPECT_TRUE(toasted("30级开放"));
  // The level is checked before the dialog and the request, so nothing reaches the server.
  EXPECT_EQ(requestsOf("03007"), 0);
  press(ui->leftArrow());
  EXPECT_EQ(ui->pageIndex(), 1);
  // The way back ends on the first card and not on 103, where the test began, because the position
  // was cleared.
  EXPECT_EQ(heroOf(ui->currentCard()), "105");
}

TEST_F(Recruit, TokenCardChecksCountTokensAndSoulsTogether) {
  // 3 tokens and 4 souls make 7 of 10, which is refused. The push below brings 6 tokens and the
  // sum exactly to 10, which is enough.
  openWith(J(R"({"token1":"3"})"));
  const auto ui = visitUI();
  EXPECT_EQ(ui->tokenCountText()->text(), "3/10");
  EXPECT_EQ(ui->soulCountText()->text(), "4/10");
  press(ui->recruitButton());
  EXPECT_TRUE(toasted("侠客令及元神数量不足，拜访可获得侠客令"));
  EXPECT_FALSE(ui->dialog());

  pushRole(J(R"({"token1":"6"})"));
  // The role push updates the label on the open page without a rebuild.
  EXPECT_EQ(ui->tokenCountText()->text(), "6/10");
  press(ui->recruitButton());
  ASSERT_TRUE(ui->dialog());
  EXPECT_EQ(ui->dialog()->message->text(), "是否确认招募此侠士？（招募侠士优先消耗侠客令）");
  ASSERT_TRUE(ui->veil());
  EXPECT_DOUBLE_EQ(ui->veil()->alpha(), 0.7);
  EXPECT_TRUE(hudLocked());
  press(ui->dialog()->closeBtn);
  EXPECT_FALSE(ui->dialog());
  EXPECT_FALSE(ui->veil());
  EXPECT_FALSE(hudLocked());
  // Closing the question takes away the veil and the lock and sends nothing.
  EXPECT_EQ(requestsOf("03007"), 0);
}

TEST_F(Recruit, ConfirmingSendsTheRecruitAndTheReplyOpensTheShowcase) {
  openWith(Value());
  const auto ui = visitUI();
  press(ui->recruitButton());
  ASSERT_TRUE(ui->dialog());
  // Made before the press on OK, so the message set off by the reply cannot be missed.
  BusRecorder bus({ModuleMsgEvent::SCENE_FUN_OPEN});
  press(ui->dialog()->okBtn);
  EXPECT_FALSE(hudLocked());
  ASSERT_TRUE(waitFor([&] { return bus.count(ModuleMsgEvent::SCENE_FUN_OPEN) == 1; }));
  EXPECT_EQ(lastRequest("03007")["hero_id"].toText(), "105");
  const Value d = bus.events[0].second["data"];
  EXPECT_EQ(d["new_scene"].toText(), "105");
  // The text joins the move's name and its description with a line break.
  EXPECT_EQ(d["text"].toText(), "快刀\n对单体造成伤害");
  EXPECT_EQ(d["type"].toInt(), 1);
  EXPECT_FALSE(barUp());
  // The page is stored with the recruit, so the temple can come back to the same group after the
  // showcase.
  EXPECT_EQ(DataManager::getData("VisitPos")["page"].toInt(), 1);
}

TEST_F(Recruit, ARefusedRecruitOnlyGivesTouchesBackAndHidesTheBar) {
  openWith(Value());
  queueRefusal("03007");
  const auto ui = visitUI();
  press(ui->recruitButton());
  BusRecorder bus({ModuleMsgEvent::SCENE_FUN_OPEN, "03007"});
  press(ui->dialog()->okBtn);
  // Waiting for the refusal itself makes the zero count below mean something: the answer has
  // arrived and has opened nothing.
  ASSERT_TRUE(waitFor([&] { return bus.count("03007") == 1; }));
  EXPECT_EQ(bus.count(ModuleMsgEvent::SCENE_FUN_OPEN), 0);
  EXPECT_FALSE(barUp());
  EXPECT_TRUE(ui->touchable());
}

TEST_F(Recruit, InTheTourRecruitStepTheRecruitGoesOutWithoutADialog) {
  // The step is set before the temple opens and makes the recruit button skip its question.
  modules::guide::Guide16::step = 4;
  openWith(Value());
  press(visitUI()->recruitButton());
  EXPECT_FALSE(visitUI()->dialog());
  EXPECT_TRUE(visitUI()->veil()) << "the veil stays until the showcase replaces the page";
  ASSERT_TRUE(waitFor([&] { return requestsOf("03007") == 1; }));
}

TEST_F(Recruit, ThePageGoingWithItsDialogUpLeavesNoVeilOrLock) {
  openWith(Value());
  press(visitUI()->recruitButton());
  ASSERT_TRUE(visitUI()->dialog());
  ASSERT_TRUE(hudLocked());
  // The temple changes the page under the open dialog.
  MessageManager::dispatch(ModuleMsgEvent::CHILD_MOD_CHANGE, std::string(ModuleName::HERO_BREAK_LIST));
  ModuleManager::enterModule(ModuleName::HERO_BREAK_LIST);
  EXPECT_EQ(visitUI(), nullptr);
  // The lock belongs to the HUD and not to the page, so the page has to release it on its way out
  // even though the dialog was never answered.
  EXPECT_FALSE(hudLocked());
  EXPECT_FALSE(barUp());
}

TEST_F(Recruit, AVisitReplyWithoutARecordOpensAnEmptyVisitPage) {
  openWith(Value());
  // A text stands where the visit record would be. The page must still open, without a picture and
  // at its first phase.
  queue("03017", J(R"({"data":{"visit":"soon"}})"));
  press(visitUI()->visitButton());
  ASSERT_TRUE(waitFor([&] { return tokenUI() && tokenUI()->stage(); }));
  frames(5);
  EXPECT_FALSE(tokenUI()->picture(1));
  // The button spaces out two-character captions, so the expected text goes through the same
  // helper.
  EXPECT_EQ(tokenUI()->phaseButton()->caption(), modules::common::ButtomItem::spacedCaption("一顾"));
  EXPECT_FALSE(barUp());
}

TEST_F(Recruit, ASoulsOnlyCardHidesTheTokenPartsAndOffersTheSoulExchange) {
  openWith(Value(), J(R"({"page":1,"index":1})"));
  const auto ui = visitUI();
  EXPECT_EQ(heroOf(ui->currentCard()), "106");
  // Tokens and silver play no part on this card, so icons and numbers both go, and the soul count
  // carries the whole need.
  EXPECT_FALSE(ui->tokenIcon()->visible());
  EXPECT_FALSE(ui->tokenCountText()->visible());
  EXPECT_FALSE(ui->silverIcon()->visible());
  EXPECT_FALSE(ui->costText()->visible());
  EXPECT_EQ(ui->soulCountText()->text(), "3/10");
  // The visit button keeps its caption but wears the same look as on a card above the role's
  // level.
  EXPECT_EQ(ui->visitButton()->_bg->texture(), modules::common::sharedTexture("globalBtn3"));
  EXPECT_EQ(ui->visitButton()->caption(), "拜访紫侠");
  EXPECT_EQ(ui->swapButton()->sname, "soulSwapBtn");
  EXPECT_EQ(ui->visitCost(), 0) << "no cost written yet";
}

TEST_F(Recruit, AVisitNeedsTheShownCostInSilver) {
  // One silver short of the 2000 shown is refused on the client. Exactly 2000, pushed below, is
  // enough.
  openWith(J(R"({"money":"1999"})"));
  press(visitUI()->visitButton());
  EXPECT_TRUE(toasted("银币不足，典当可以兑换银币"));
  EXPECT_EQ(requestsOf("03017"), 0);
  pushRole(J(R"({"money":"2000"})"));
  BusRecorder bus({ModuleMsgEvent::CHILD_MOD_CHANGE});
  press(visitUI()->visitButton());
  ASSERT_TRUE(waitFor([&] { return tokenUI() && tokenUI()->stage(); }));
  EXPECT_EQ(lastRequest("03017")["hero_id"].toText(), "105");
  EXPECT_EQ(bus.count(ModuleMsgEvent::CHILD_MOD_CHANGE), 1);
  EXPECT_EQ(page(), ModuleName::GET_TOKEN);
  EXPECT_EQ(visitUI(), nullptr);
  // The position is stored before the page goes, so the way back can find the same group.
  EXPECT_EQ(DataManager::getData("VisitPos")["page"].toInt(), 1);
  EXPECT_FALSE(barUp());
}

TEST_F(Recruit, ARefusedVisitKeepsThePage) {
  openWith(Value());
  queueRefusal("03017");
  const auto ui = visitUI();
  press(ui->visitButton());
  ASSERT_TRUE(waitFor([&] { return !barUp(); }));
  // A few more frames give a wrong page change the time to show itself.
  frames(3);
  // The same object is still in place, so the page was not rebuilt behind the scenes.
  EXPECT_EQ(visitUI(), ui);
  EXPECT_EQ(page(), ModuleName::HERO_VISIT);
}

TEST_F(Recruit, ClosingTheHeroInformationRebuildsThePageAtItsCard) {
  openWith(Value(), J(R"({"page":1,"index":1})"));
  seconds(1);
  tapOn(visitUI()->currentCard());
  const auto info = recording(ModuleName::HERO_INFO);
  ASSERT_TRUE(info);
  ASSERT_EQ(info->openings.size(), 1u);
  EXPECT_EQ(info->openings[0]["choseHero"]["id"].toText(), "106");
  EXPECT_EQ(info->openings[0]["recruitData"]["hero_id"].toText(), "106");
  EXPECT_EQ(info->openings[0]["type"].toInt(), 1);
  // The page stays under the hero information but takes no touches until that is closed.
  EXPECT_FALSE(visitUI()->touchable());
  // Kept to tell the rebuilt page from this one, since both would show the same card.
  const auto old = visitUI();
  MessageManager::dispatch(ModuleMsgEvent::CHILD_MOD_CLOSE);
  ASSERT_TRUE(waitFor([&] { return visitUI() && visitUI() != old && visitUI()->stage(); }));
  EXPECT_EQ(info->destroyed, 1);
  EXPECT_EQ(heroOf(visitUI()->currentCard()), "106");
  EXPECT_TRUE(visitUI()->touchable());
}

TEST_F(Recruit, ClosingAnExchangeRebuildsThePageAtTheLastStoredPosition) {
  openWith(Value());
  press(visitUI()->swapButton());
  ASSERT_TRUE(waitFor([&] { return expUI() && expUI()->stage(); }));
  // With nothing stored, the rebuilt page falls back on the role's level: 25 gives page 1 and its
  // first card.
  EXPECT_TRUE(DataManager::getData("VisitPos").isUndefined()) << "opening an exchange stores nothing";
  const auto old = visitUI();
  press(expUI()->closeButton());
  ASSERT_TRUE(waitFor([&] { return visitUI() && visitUI() != old && visitUI()->stage(); }));
  EXPECT_EQ(expUI(), nullptr);
  EXPECT_EQ(visitUI()->pageIndex(), 1);
  EXPECT_EQ(heroOf(visitUI()->currentCard()), "105");
}

TEST_F(Recruit, TheBookButtonHandsThePageOverToTheBook) {
  openWith(Value());
  press(visitUI()->bookButton());
  ASSERT_TRUE(waitFor([&] { return recording(ModuleName::HERO_BOOK) != nullptr; }));
  EXPECT_EQ(page(), ModuleName::HERO_BOOK);
  EXPECT_EQ(visitUI(), nullptr);
  // The book takes over the temple's area, so the strip is hidden as well.
  EXPECT_FALSE(temple()->_heroTempleUI->stripShown());
}

TEST_F(Recruit, TheGiveUpHidesTheBarAndALateRecruitReplyStillCounts) {
  openWith(Value());
  // With no answer coming, the bar can go just through the time limit, checked at four and at six
  // seconds.
  queueSilence("03007");
  press(visitUI()->recruitButton());
  press(visitUI()->dialog()->okBtn);
  ASSERT_TRUE(barUp());
  seconds(4);
  EXPECT_TRUE(barUp());
  seconds(2);
  EXPECT_FALSE(barUp());
  BusRecorder bus({ModuleMsgEvent::SCENE_FUN_OPEN});
  // The reply comes by push long after the limit. Giving up ends the wait but not the handling of
  // the reply, so the showcase still opens.
  push("03007", J(R"({"data":{}})"));
  EXPECT_EQ(bus.count(ModuleMsgEvent::SCENE_FUN_OPEN), 1);
}

TEST_F(Recruit, TheVisitGivesUpAfterFiveSeconds) {
  openWith(Value());
  queueSilence("03017");
  press(visitUI()->visitButton());
  ASSERT_TRUE(barUp());
  // Six seconds are past the limit, and the bar must not stay up over a visit that is never
  // answered.
  seconds(6);
  EXPECT_FALSE(barUp());
}

}  // namespace
