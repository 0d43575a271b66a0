// The hero book on the temple: its pages and arrows, the complete roll, the hero card, the price
// toggle and the level-up requests, the reply, the pushes and the portrait pictures.
#include <gtest/gtest.h>

#include "BookFixture.h"
#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/MessageManager.h"
#include "core/ResourceManager.h"
#include "events/ModuleMsgEvent.h"
#include "data/DataManager.h"
#include "modules/common/GotoRechargeAlert.h"
#include "platform/value/Json.h"
#include "support/data/Json.h"

namespace {

using core::ModuleManager;
using core::ModuleName;
using modules::heroBook::HeroBookUI;
using modules::heroBook::PrizeBox;
using platform::Value;
using testsupport::J;

// Reads the page through its accessors and turns portraits into names that can be compared as
// text.
class BookPage : public booktest::BookTest {
 protected:
  // Finds each portrait's name by comparing its texture with those registered under "map". An
  // asterisk marks a veiled portrait; an empty name means that no such texture matched.
  std::vector<std::string> portraitTextures() const {
    std::vector<std::string> out;
    for (const auto& p : book()->portraits()) {
      std::string name;
      for (const auto& n : core::Global::assetManager().getTextureNames("map"))
        if (core::Global::assetManager().getTexture(n) == p.picture->texture()) name = n;
      out.push_back(name + (p.veil ? "*" : ""));
    }
    return out;
  }
  // False when there is no alert layer yet as well as when the named alert is not on it.
  bool onAlertLayer(const std::string& name) const {
    const auto& layer = core::Layer3DManager::getInstance().alertLayer();
    return layer && layer->getChildByName(name);
  }
};

// Walks roll 1 (6 of 6 owned), roll 2 (none owned) and roll 4 (2 owned), then back, so the glow,
// stamp, texts and arrows are checked both appearing and going away.
TEST_F(BookPage, RollsAreWalkedByTheirPagesSkippingGapsAndOnlyAFullRollIsComplete) {
  openBook();
  const auto ui = book();
  ASSERT_EQ(ui->pages().size(), 3u) << "rolls 1, 2 and 4";
  EXPECT_EQ(ui->currentPage(), 1);
  EXPECT_EQ(portraitTextures(), (std::vector<std::string>{"map101", "map102", "map103", "map104", "map105", "map106"}));
  EXPECT_EQ(ui->ownedText(), "侠客人数 6/6");
  EXPECT_TRUE(ui->complete());
  EXPECT_TRUE(ui->glow()->stage());
  EXPECT_TRUE(ui->stamp()->stage());
  EXPECT_FALSE(ui->arrowShown(ui->leftArrow()));
  ASSERT_TRUE(ui->arrowShown(ui->rightArrow()));

  // The glow fades out over a second and back.
  seconds(1);
  // One more frame lets the change made at the end of the second reach the display.
  frames(1);
  EXPECT_LT(ui->glow()->alpha(), 0.1);
  seconds(1);
  frames(1);
  EXPECT_GT(ui->glow()->alpha(), 0.9);

  tapButton(ui->rightArrow());
  EXPECT_EQ(ui->currentPage(), 2);
  // Heroes 107 and 108 are not owned and so are veiled. The other four slots are empty and show
  // picture 0, veiled too.
  EXPECT_EQ(portraitTextures(), (std::vector<std::string>{"map107*", "map108*", "map0*", "map0*", "map0*", "map0*"}));
  EXPECT_EQ(ui->ownedText(), "侠客人数 0/6");
  EXPECT_FALSE(ui->complete());
  EXPECT_FALSE(ui->glow()->stage());
  EXPECT_FALSE(ui->stamp()->stage());
  EXPECT_EQ(ui->levelText(), "--/--") << "no book row for roll 2";
  EXPECT_EQ(ui->attrText(0), "--");
  EXPECT_EQ(ui->stepText(0), "+20");
  // Without a book row the experience bar stands full, while the texts show dashes.
  EXPECT_DOUBLE_EQ(ui->bar()->shownWidth(), modules::common::ExpBox::FILL_W);

  tapButton(ui->rightArrow());
  EXPECT_EQ(ui->currentPage(), 4) << "roll 3 has no page";
  EXPECT_EQ(ui->ownedText(), "侠客人数 2/6");
  EXPECT_FALSE(ui->complete()) << "empty slots are never owned";
  EXPECT_FALSE(ui->arrowShown(ui->rightArrow()));
  tapButton(ui->leftArrow());
  EXPECT_EQ(ui->currentPage(), 2);
  tapButton(ui->leftArrow());
  EXPECT_EQ(ui->currentPage(), 1);
  EXPECT_EQ(ui->levelText(), "5/10");
  EXPECT_EQ(ui->expText(), "0/100");
  EXPECT_EQ(ui->attrText(0), "100") << "气血";
  EXPECT_EQ(ui->attrText(1), "5") << "身法";
  EXPECT_EQ(ui->attrText(2), "20") << "攻击";
  EXPECT_EQ(ui->stepText(3), "+2") << "防御";
}

TEST_F(BookPage, WithOnlyRollOneNeitherArrowShows) {
  // The table is replaced before the book opens, because the pages are worked out from it on
  // opening. Roll 2 carries the number 203 in place of text and gets no page.
  data::DataManager::setConfigData(data::DataManager::T_ROLL, J(R"([{"id":"1","hero_ids":"101;102"},{"id":"2","hero_ids":203}])"));
  openBook();
  const auto ui = book();
  EXPECT_EQ(ui->pages().size(), 1u) << "a roll whose hero_ids is no text has no page";
  EXPECT_FALSE(ui->arrowShown(ui->leftArrow()));
  EXPECT_FALSE(ui->arrowShown(ui->rightArrow()));
}

TEST_F(BookPage, ACardShowsWhilePressedAndGoesWhereverTheTouchEnds) {
  openBook();
  const auto ui = book();
  // A copy of the hero table from before any card is shown. The card displays levels of its own,
  // and the comparison at the end proves that it does not write them into the shared rows.
  const auto rows = data::DataManager::getConfigData(data::DataManager::T_HERO).clone();
  press(ui->portraits()[0].picture);
  ASSERT_TRUE(ui->card());
  EXPECT_TRUE(waitFor([&] { return ui->card()->drawn(); }));
  EXPECT_TRUE(ui->card()->visible());
  EXPECT_EQ(ui->card()->levelText(), "1") << "hero 101 has no recruit row";
  // The touch ends far from the portrait, and the card must still go.
  release(600, 100);
  EXPECT_FALSE(ui->card());

  press(ui->portraits()[2].picture);
  ASSERT_TRUE(ui->card());
  EXPECT_TRUE(waitFor([&] { return ui->card()->drawn(); }));
  EXPECT_EQ(ui->card()->levelText(), "20");
  release(320, 480);
  // The same holds for a release near the middle of the stage, where the card may be under the
  // finger.
  EXPECT_FALSE(ui->card());
  EXPECT_EQ(platform::json::stringify(data::DataManager::getConfigData(data::DataManager::T_HERO)), platform::json::stringify(rows))
      << "the hero rows are not written";

  tapButton(ui->rightArrow());
  // Index 4 on roll 2 is an empty slot: there is no hero to show, so the press opens nothing.
  press(ui->portraits()[4].picture);
  EXPECT_FALSE(ui->card()) << "an empty slot";
  release(320, 480);
}

}  // namespace

namespace {

// Follows the check box through both states and back, then sends a single level-up in silver (type
// 1) and a batch in gold (type 3 with its times).
TEST_F(BookPage, TheCheckBoxAloneDecidesTheTypeAndBatchesGoOutWhateverTheMoney) {
  openBook();
  const auto ui = book();
  EXPECT_EQ(ui->levelCaption(), "银币升级");
  EXPECT_EQ(ui->priceText(), "30000");
  tapButton(ui->choseBox()->_img);
  EXPECT_EQ(ui->levelCaption(), "元宝升级");
  EXPECT_EQ(ui->priceText(), "50");
  EXPECT_EQ(ui->priceIcon()->texture(), core::Global::assetManager().getTexture("gold"));
  tapButton(ui->choseBox()->_img);
  EXPECT_EQ(ui->levelCaption(), "银币升级");
  EXPECT_EQ(ui->priceText(), "30000");
  EXPECT_EQ(ui->priceIcon()->texture(), core::Global::assetManager().getTexture("silver"));

  tapButton(ui->levelButton());
  EXPECT_EQ(platform::json::stringify(lastRequest("03006")), R"({"mod":3,"act":6,"type":1,"roll_id":1})");
  // The wait indicator has to be gone before the next button is tried.
  ASSERT_TRUE(waitFor([&] { return !barUp(); }));

  // A role with no money at all: the batch is the server's to refuse.
  pushRole(J(R"({"money":"0","yb":"0","vouchers":"0"})"));
  // The box was left unticked above, so this tap selects gold for the batch.
  tapButton(ui->choseBox()->_img);
  tapButton(ui->moreButton());
  ASSERT_TRUE(ui->batchBox());
  EXPECT_TRUE(ui->overlay()->locked());
  tapButton(ui->batchBox()->ok1Btn);
  EXPECT_FALSE(ui->batchBox());
  EXPECT_FALSE(ui->overlay()->locked());
  // The second request in the log, sent although the role has nothing to pay with. The page does
  // not test the money itself.
  EXPECT_EQ(platform::json::stringify(request("03006", 2)), R"({"mod":3,"act":6,"type":3,"roll_id":1,"times":50})");
  ASSERT_TRUE(waitFor([&] { return !barUp(); }));

  tapButton(ui->moreButton());
  tapButton(ui->batchBox()->closeBtn);
  EXPECT_FALSE(ui->batchBox());
  EXPECT_FALSE(ui->overlay()->locked());
  // The count stays at 2: closing the batch dialog sends nothing.
  EXPECT_EQ(requestsOf("03006"), 2);
}

TEST_F(BookPage, TheGoldPriceReadsErrWithoutItsRowAndTheScrollBoxToasts) {
  // Leaves one row, of cost type 3, so the single gold level-up finds no price and shows "err".
  // The scroll count does not depend on this table.
  data::DataManager::setConfigData(data::DataManager::T_YB_COST, J(R"([{"cost_type":"3","times":"0","cost_yb":"5"}])"));
  openBook();
  const auto ui = book();
  tapButton(ui->choseBox()->_img);
  EXPECT_EQ(ui->priceText(), "err");
  EXPECT_EQ(ui->itemCountText(), "4");
  tapButton(ui->itemBox());
  EXPECT_TRUE(toasted(HeroBookUI::ITEM_TIP));
}

// The soul dialog closes on any reply, unlike the bag's use dialog, which stays open when refused.
// Just the refusal "need_yb" also raises the recharge alert.
TEST_F(BookPage, TheLevelReplyClosesTheSoulDialogAndOnlyNeedYbAsksForARecharge) {
  openBook();
  const auto ui = book();
  struct Case {
    const char* err;
    bool recharge;
  } cases[] = {{"need_yb", true}, {"其他", false}, {nullptr, false}};
  for (const auto& c : cases) {
    tapButton(ui->soulButton());
    ASSERT_TRUE(ui->soulBox());
    EXPECT_TRUE(ui->overlay()->locked());
    if (c.err) queueRefusal("03006", c.err);
    tapButton(ui->soulBox()->okBtn);
    ASSERT_TRUE(waitFor([&] { return !ui->soulBox(); })) << (c.err ? c.err : "success");
    EXPECT_FALSE(ui->overlay()->locked());
    EXPECT_FALSE(barUp());
    EXPECT_EQ(onAlertLayer(modules::common::GotoRechargeAlert::NAME), c.recharge) << (c.err ? c.err : "success");
    // The alert lies on a layer outside the page, so it has to be closed here or the next case
    // would find it still up.
    if (auto a = std::dynamic_pointer_cast<modules::common::GotoRechargeAlert>(
            core::Layer3DManager::getInstance().alertLayer()->getChildByName(modules::common::GotoRechargeAlert::NAME))) {
      seconds(1);
      press(a->closeBtn);
      release(0, 0);
      EXPECT_FALSE(onAlertLayer(modules::common::GotoRechargeAlert::NAME));
    }
  }
}

TEST_F(BookPage, ValuesFollowTheBookPushAndTheScrollCountTheBagPush) {
  openBook();
  const auto ui = book();
  tapButton(ui->levelButton());
  lastRequest("03006");
  ASSERT_TRUE(waitFor([&] { return !barUp(); }));
  EXPECT_EQ(ui->levelText(), "5/10") << "the reply alone changes nothing";
  // The figures arrive as text, and the page has to follow them while it is open: 5/10 becomes
  // 6/10 and the experience 20/140.
  push("08006", J(R"([{"type":1,"val":{"roll_id":"1","curr_level":"6","max_level":"10","curr_exp":"20","next_exp":"140","hp":"110","attk":"23","df":"12","agile":"6"}}])"));
  ASSERT_TRUE(waitFor([&] { return ui->levelText() == "6/10"; }));
  EXPECT_EQ(ui->expText(), "20/140");
  EXPECT_EQ(ui->attrText(0), "110");
  // The book push leaves the scroll count at 4. The bag push further down lowers it to 3 and
  // leaves the level alone, so each push touches its own part.
  EXPECT_EQ(ui->itemCountText(), "4");
  push("08004", J(R"([{"type":1,"val":{"id":"8103","item_id":"265","type":"1","num":"3","hero_id":"0"}}])"));
  ASSERT_TRUE(waitFor([&] { return ui->itemCountText() == "3"; }));
  EXPECT_EQ(ui->levelText(), "6/10");
}

// An award is a list of attribute and fraction pairs: "3:0.1" becomes 攻击 +10%, and 0.125 keeps its
// half as +12.5%. In the last row "1" has no fraction, "x" is no attribute and "abc" no number, so
// just "2:0.2" gives a line.
TEST_F(BookPage, TheBonusPanelListsTheRollsAwards) {
  struct Case {
    const char* award;
    std::vector<std::string> lines;
  } cases[] = {{"1:0.05;3:0.1", {"气血 +5%", "攻击 +10%"}},
               {"4:0.07", {"防御 +7%"}},
               {"2:0.125", {"身法 +12.5%"}},
               {"", {}},
               {"1;x:0.1;3:abc;2:0.2", {"身法 +20%"}}};
  for (const auto& c : cases) EXPECT_EQ(PrizeBox::awardLines(Value(c.award)), c.lines) << c.award;
  EXPECT_TRUE(PrizeBox::awardLines(Value()).empty());

  openBook();
  const auto ui = book();
  tapButton(ui->prizeButton());
  ASSERT_TRUE(ui->prizeBox());
  EXPECT_EQ(ui->prizeBox()->lines(), (std::vector<std::string>{PrizeBox::HEADING, "气血 +5%", "攻击 +10%"}));
  tapButton(ui->prizeBox()->okBtn);
  EXPECT_FALSE(ui->prizeBox());
  EXPECT_FALSE(ui->overlay()->locked());
  tapButton(ui->rightArrow());
  tapButton(ui->prizeButton());
  // The panel is made again for roll 2 and must list that roll's award, not the one shown before.
  EXPECT_EQ(ui->prizeBox()->lines(), (std::vector<std::string>{PrizeBox::HEADING, "防御 +7%"}));
  tapButton(ui->prizeBox()->closeBtn);
  EXPECT_FALSE(ui->prizeBox());
}

// Going back must destroy the book, not just hide it, and bring up the recruitment page again.
TEST_F(BookPage, BackReturnsToTheRecruitmentPage) {
  openBook();
  tapButton(book()->backButton());
  ASSERT_TRUE(waitFor([&] { return visitUI() && visitUI()->stage(); }));
  EXPECT_EQ(page(), ModuleName::HERO_VISIT);
  EXPECT_FALSE(ModuleManager::getModule(ModuleName::HERO_BOOK, false));
}

TEST_F(BookPage, PicturesComeAndGoWithTheBookAndAMissingOneStillBuildsACompletePage) {
  // The HUD is shown before counting, so that its own pictures are not mistaken for the book's.
  showHud();
  const std::size_t before = sharedTextures();
  openBook();
  EXPECT_EQ(sharedTextures(), before + book()->addedTextures().size());
  // Eleven matches the map pictures the fixture writes: 0, 101 to 108, 3 and 12.
  EXPECT_EQ(book()->addedTextures().size(), 11u);
  tapButton(book()->backButton());
  ASSERT_TRUE(waitFor([&] { return visitUI() && visitUI()->stage(); }));
  EXPECT_EQ(sharedTextures(), before);

  // Closed by the temple before any picture has arrived.
  tapOn(visitUI()->bookButton());
  ASSERT_TRUE(waitFor([&] { return book() != nullptr; }));
  // Holding the view keeps it alive after its module has gone, so that it can still be asked
  // whether it was built.
  auto early = book();
  EXPECT_FALSE(early->built());
  // As the temple changes its page.
  core::MessageManager::dispatch(events::ModuleMsgEvent::CHILD_MOD_CHANGE, Value(ModuleName::HERO_VISIT));
  ModuleManager::enterModule(ModuleName::HERO_VISIT);
  EXPECT_FALSE(ModuleManager::getModule(ModuleName::HERO_BOOK, false));
  ASSERT_TRUE(waitFor([&] { return visitUI() && visitUI()->stage(); }));
  // The pictures may still be loading after the book has closed. Once they are in, they must
  // neither build the page nor stay in the shared manager.
  waitFor([] { return core::ResourceManager::runningLoads() == 0 && core::ResourceManager::waitingLoads() == 0; });
  seconds(1);
  EXPECT_FALSE(early->built());
  EXPECT_EQ(sharedTextures(), before);

  // Removed before opening, so that the load of one portrait fails. Picture 0 stands in for it,
  // but ownership comes from the role's heroes, so the roll is still 6 of 6 and complete.
  dropPicture("Images/mapImg/103.jpg");
  openBook();
  const auto ui = book();
  EXPECT_EQ(ui->portraits()[2].picture->texture(), core::Global::assetManager().getTexture("map0"));
  EXPECT_FALSE(ui->portraits()[2].veil) << "hero 103 is owned";
  EXPECT_TRUE(ui->complete());
  EXPECT_EQ(ui->ownedText(), "侠客人数 6/6");
  EXPECT_TRUE(ui->glow()->stage());
  EXPECT_TRUE(ui->stamp()->stage());
  ASSERT_TRUE(ui->backButton());
  tapButton(ui->backButton());
  ASSERT_TRUE(waitFor([&] { return visitUI() && visitUI()->stage(); }));
  // The count returns to its start even when one of the loads has failed.
  EXPECT_EQ(sharedTextures(), before);
}

}  // namespace
