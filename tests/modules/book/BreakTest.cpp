// The breakthrough list and page: which heroes get rows and in what order, pushes, taps and
// drags on "突破", the two ways back, the terms and rates, the replies and the body picture.
#include <gtest/gtest.h>

#include "BookFixture.h"
#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/bottommenu/BottomUI.h"
#include "modules/role/ui/TempleLinks.h"
#include "platform/input/TouchProcessor.h"
#include "platform/value/Json.h"
#include "support/data/Json.h"
#include "core/ResourceManager.h"
#include "support/display/RenderFixture.h"

namespace {

using core::ModuleManager;
using core::ModuleName;
using modules::heroBreakList::HeroBreakListUI;
using modules::heroBreakShow::HeroBreakShowUI;
using platform::Value;
using testsupport::J;

TEST(BookBreakRates, TheRateAfterABreakthroughIsCutToTenthsOnTheWrittenDigits) {
  const std::string g005 = "0.05", g02 = "0.2", g0 = "0", gx = "x";
  struct Case {
    const char* rate;
    const std::string* gain;
    const char* want;
  } cases[] = {{"1.0", &g005, "1"},  {"1.35", &g02, "1.5"}, {"0.7", &g02, "0.9"},
               {"1.1", nullptr, "--"}, {"2", &g0, "2"},      {"1", &gx, "--"}};
  for (const auto& c : cases) EXPECT_EQ(HeroBreakShowUI::nextRate(Value(c.rate), c.gain), c.want) << c.rate;

  // Splitting at ';' gives six pieces. "bad" and the empty piece between the two semicolons have
  // no colon and are dropped, which leaves hp, attk, item_id and number. An undefined value and an
  // empty text both give an empty map.
  const auto terms = HeroBreakShowUI::parseTerms(Value("hp:0.2;bad;attk:0.05;;item_id:5201;number:2"));
  EXPECT_EQ(terms.size(), 4u) << "the entry without ':' is skipped";
  EXPECT_EQ(terms.at("number"), "2");
  EXPECT_TRUE(HeroBreakShowUI::parseTerms(Value()).empty());
  EXPECT_TRUE(HeroBreakShowUI::parseTerms(Value("")).empty());
}

class BookBreak : public booktest::BookTest {
 protected:
  // Reads the hero ids from the rows as shown, so a position in the result is also a valid index
  // into list()->rows().
  std::vector<std::string> rowHeroes() const {
    std::vector<std::string> out;
    for (const auto& r : list()->rows()) out.push_back(r->_heroData["hero_id"].toText());
    return out;
  }
  // For a hero without a row the result equals the number of rows, one past the last index.
  // Callers use it to index rows() directly, so they must name a hero that the list shows.
  std::size_t rowOf(const std::string& heroId) const {
    const auto ids = rowHeroes();
    return static_cast<std::size_t>(std::find(ids.begin(), ids.end(), heroId) - ids.begin());
  }
};

// The ids compare as text, not as numbers, which is why "12" stands before "3". Being a fighter
// outranks the id: by text alone "104" would stand before "105".
TEST_F(BookBreak, RowsLeaveOutTheMainHeroAndClosedTemplatesAndPutFightersFirst) {
  openList();
  EXPECT_EQ(rowHeroes(), (std::vector<std::string>{"105", "104", "12", "3"}))
      << "101 is the main hero, 20's template allows no breakthrough; '12' sorts before '3'";
  // The list has to filter and order a copy. Hero 101, who gets no row, must still be the first
  // entry of the shared store afterwards, since other code reads the same list.
  EXPECT_EQ(data::DataManager::heroList().at(0)["hero_id"].toText(), "101") << "the store's own list is sorted";
}

TEST_F(BookBreak, APushRedrawsRowsInPlaceAndANewHeroWaitsForTheNextOpening) {
  openList();
  // The row is kept from before the push, so the later comparison tells a redraw in place from a
  // rebuilt row with the same content.
  const auto row = list()->rows()[rowOf("3")];
  // One push carries both kinds of change: a new fighting value for hero "3", who has a row, and a
  // record for hero 102, who has none. Waiting for the first to show proves the push was handled,
  // so the unchanged count of four then means that 102 was left out, not that it was still on its
  // way.
  push("08003", J(R"([{"type":1,"val":{"id":"9002","hero_id":"3","hero_name":"风清扬","is_fight":"0","is_main":"0","fighting":"4321"}},
                      {"type":2,"val":{"id":"9010","hero_id":"102","hero_name":"任盈盈","is_fight":"0","is_main":"0","fighting":"100"}}])"));
  ASSERT_TRUE(waitFor([&] { return row->_heroData["fighting"].toText() == "4321"; }));
  EXPECT_EQ(list()->rows()[rowOf("3")], row) << "the same row";
  EXPECT_EQ(list()->rows().size(), 4u);
}

TEST_F(BookBreak, ADragThatEndsOnTheButtonOpensNothing) {
  // Enough rows to scroll.
  for (int i = 0; i < 8; ++i) {
    // Each copy of record 9002 gets an id of its own, 9100 to 9107, so that it is stored beside
    // the others and not over them. Eight copies and the four usual rows make the twelve checked
    // below.
    Value h = data::DataManager::getHeroDataById(Value("9002")).clone();
    h.set("id", std::to_string(9100 + i));
    data::DataManager::setHeroDataById(h["id"], h, false);
  }
  openList();
  ASSERT_EQ(list()->rows().size(), 12u);
  const auto btn = list()->rows()[0]->_choseBtn;
  const auto b = btn->getBounds(stage.get());
  const double x = b.x + b.width / 2, y = b.y + b.height / 2;
  seconds(1);
  stage->touches().began(x, y);
  frame();
  // The finger moves up 72 pixels in steps of 12, with a frame after each so that the scrolling
  // sees the movement. It then returns to where it began, so the touch ends on the button at its
  // starting point and only the path between tells it from a tap.
  for (int i = 1; i <= 6; ++i) {
    stage->touches().moved(x, y - 12 * i);
    frame();
  }
  stage->touches().moved(x, y);
  frame();
  stage->touches().ended(x, y);
  frame();
  seconds(1);
  EXPECT_FALSE(ModuleManager::getModule(ModuleName::HERO_BREAK_SHOW, false));
  EXPECT_TRUE(list()->_enterModName.empty());
}

// The list stays open beneath the page, with _enterModName naming the page and touches switched
// off. The page's own close has to undo both, or the list would stay dead to taps. CHILD_MOD_CLOSE
// takes down the page and the list together and leads to the recruitment page, which needs time to
// reach the stage, hence the wait.
TEST_F(BookBreak, ThePagesCloseReturnsToTheListAndChildModCloseEndsBoth) {
  openList();
  openBreak(rowOf("3"));
  EXPECT_EQ(list()->_enterModName, ModuleName::HERO_BREAK_SHOW);
  EXPECT_FALSE(list()->touchable());
  seconds(1);
  press(breakPage()->closeButton());
  release(0, 0);
  EXPECT_FALSE(ModuleManager::getModule(ModuleName::HERO_BREAK_SHOW, false));
  EXPECT_TRUE(list()->_enterModName.empty());
  EXPECT_TRUE(list()->touchable());

  openBreak(rowOf("3"));
  core::MessageManager::dispatch(events::ModuleMsgEvent::CHILD_MOD_CLOSE);
  EXPECT_FALSE(ModuleManager::getModule(ModuleName::HERO_BREAK_SHOW, false));
  EXPECT_FALSE(ModuleManager::getModule(ModuleName::HERO_BREAK_LIST, false));
  ASSERT_TRUE(waitFor([&] { return visitUI() && visitUI()->stage(); }));
  EXPECT_EQ(page(), ModuleName::HERO_VISIT);
}

TEST_F(BookBreak, TheListsCloseButtonShowsTheRecruitmentPage) {
  openList();
  seconds(1);
  press(list()->closeButton());
  release(0, 0);
  EXPECT_FALSE(ModuleManager::getModule(ModuleName::HERO_BREAK_LIST, false));
  ASSERT_TRUE(waitFor([&] { return visitUI() && visitUI()->stage(); }));
}

// Hero "3" runs the rate rules through the real page: 0.7 + 0.2, 1.0 + 0.05 and 1.35 + 0.2, and a
// fourth rate without a gain that shows "--". Three souls are owned and two needed, so a
// breakthrough of this hero is not refused for want of souls.
TEST_F(BookBreak, ThePanelShowsTheRatesTermsAndSouls) {
  openList();
  openBreak(rowOf("3"));
  const auto ui = breakPage();
  EXPECT_EQ(ui->soulsOwned(), 3);
  const char* now[] = {"0.7", "1.0", "1.35", "1.1"};
  const char* after[] = {"0.9", "1", "1.5", "--"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(ui->currentRate(i), now[i]) << i;
    EXPECT_EQ(ui->afterRate(i), after[i]) << i;
  }
  EXPECT_EQ(ui->needText(), "2");
  EXPECT_EQ(ui->soulBox()->_itemData["item_id"].toText(), "5201");
  EXPECT_EQ(ui->soulBox()->_showNum, 3);
  EXPECT_TRUE(ui->body());
}

// The card at the hero pages' size, the attribute panel beside it at a readable size and inside
// the screen, and "突破" above the HUD.
TEST_F(BookBreak, TheAttributePanelStandsBesideTheCardAtAReadableSize) {
  auto& am = core::Global::assetManager();
  // Solid pictures of fixed sizes take the place of the pack's, so the measured bounds rest on
  // known widths. The old texture is removed before each is added, and all are in place before the
  // page is opened and lays itself out from them.
  const std::pair<const char*, std::pair<int, int>> packSizes[] = {
      {"pro_bg", {300, 40}}, {"expbox_bg", {300, 60}}, {"pro_left", {20, 40}}, {"pro_right", {20, 40}},
      {"icon_power", {30, 30}}, {"icon_break", {30, 30}}, {"globalBtn1", {180, 70}}};
  for (const auto& [name, size] : packSizes) {
    am.removeTexture(name);
    am.addTexture(name, testsupport::solidTexture(size.first, size.second, 0x406080));
  }
  openList();
  openBreak(rowOf("3"));
  const auto ui = breakPage();
  ASSERT_TRUE(ui && ui->body() && ui->attributes());
  EXPECT_DOUBLE_EQ(ui->body()->scaleX(), 0.92);
  const auto card = ui->body()->getBounds(stage.get());
  const auto panel = ui->attributes()->getBounds(stage.get());
  EXPECT_GE(panel.left(), card.right()) << "the panel lies on the card";
  EXPECT_LE(panel.right(), 640);
  // The scale applies to the texts too: one of size 20 in a panel scaled by 0.8 is drawn at 16.
  EXPECT_GE(ui->attributes()->scaleX(), 0.8) << "the panel's texts shrink below size 16";
  EXPECT_LE(ui->breakButton()->getBounds(stage.get()).bottom(), modules::bottommenu::BottomUI::VIEW_Y);
}

// The "0" here stands for a missing number and does not mean that nothing is needed: the press is
// still refused on the client, with a toast and no 03014 request. The refusal also closes both the
// page and the list, unlike a refusal by the server, which leaves the page open.
TEST_F(BookBreak, TermsWithoutAnItemShowItem407AndRefuse) {
  openList();
  openBreak(rowOf("12"));
  const auto ui = breakPage();
  EXPECT_EQ(ui->soulBox()->_itemData["item_id"].toInt(), 407);
  EXPECT_EQ(ui->soulBox()->_showNum, 0);
  EXPECT_EQ(ui->needText(), "0") << "no number";
  seconds(1);
  press(ui->breakButton());
  release(0, 0);
  EXPECT_TRUE(toasted(HeroBreakShowUI::SHORT));
  EXPECT_FALSE(ModuleManager::getModule(ModuleName::HERO_BREAK_LIST, false));
  ASSERT_TRUE(waitFor([&] { return visitUI() && visitUI()->stage(); }));
  EXPECT_EQ(requestsOf("03014"), 0);
}

TEST_F(BookBreak, ANumberOfZeroSendsWhateverTheSoulsAndTheRepliesDecide) {
  openList();
  openBreak(rowOf("104"));
  auto ui = breakPage();
  // Another refusal is silent, the limit is toasted; the page stays for both.
  std::size_t n = 0;
  // The counter n is both the number of the request to look up and the round of the loop. The
  // limit's toast must therefore be absent in round 1, after the other refusal, and present in
  // round 2.
  for (const char* err : {"其他", "max_surmount_times"}) {
    queueRefusal("03014", err);
    seconds(1);
    press(ui->breakButton());
    release(0, 0);
    EXPECT_EQ(request("03014", ++n)["hero_id"].toText(), "9006");
    // The bar going down shows that the reply has arrived. Two more frames give a wrongly
    // triggered close time to happen before the page is compared with the one opened at the start.
    ASSERT_TRUE(waitFor([&] { return !barUp(); })) << err;
    frames(2);
    EXPECT_EQ(breakPage(), ui) << err;
    EXPECT_EQ(toasted(HeroBreakShowUI::AT_LIMIT), n == 2) << err;
  }
  EXPECT_FALSE(toasted(HeroBreakShowUI::DONE));
  // No refusal is queued for this third press, so it succeeds. Checking just before it that DONE
  // has not been toasted ties that toast to the success alone.
  seconds(1);
  press(ui->breakButton());
  release(0, 0);
  ASSERT_TRUE(waitFor([&] { return visitUI() && visitUI()->stage(); }));
  EXPECT_TRUE(toasted(HeroBreakShowUI::DONE));
  EXPECT_EQ(page(), ModuleName::HERO_VISIT) << "the recruitment page, not the list";
  EXPECT_FALSE(ModuleManager::getModule(ModuleName::HERO_BREAK_LIST, false));
}

// The shortcut skips the list's button, yet the list must be open beneath and in the same state as
// after a tap: the page named in _enterModName and touches off. Otherwise the page's close would
// have no list to return to.
TEST_F(BookBreak, TheRolePagesShortcutOpensThePageInsideTheList) {
  showHud();
  modules::role::TempleLinks::heroBreakShow(data::DataManager::getHeroDataById(Value("9002")));
  ASSERT_TRUE(waitFor([&] { return breakPage() && breakPage()->built(); }));
  ASSERT_TRUE(list());
  EXPECT_EQ(list()->_enterModName, ModuleName::HERO_BREAK_SHOW);
  EXPECT_FALSE(list()->touchable());
  seconds(1);
  press(breakPage()->closeButton());
  release(0, 0);
  EXPECT_TRUE(list()->touchable());
  EXPECT_TRUE(list()->_enterModName.empty());
}

TEST_F(BookBreak, TheBodyPictureIsAddedOnlyWhenAbsentAndRemovedOnlyWhenAddedHere) {
  openList();
  auto& am = core::Global::assetManager();
  // The count of shared textures is taken before the page opens. Finding it unchanged after the
  // close shows that nothing else the page loaded stays behind, which the check of "b3" alone
  // would miss.
  const std::size_t before = sharedTextures();
  openBreak(rowOf("3"));
  EXPECT_TRUE(breakPage()->addedBody());
  EXPECT_TRUE(am.getTexture("b3"));
  seconds(1);
  press(breakPage()->closeButton());
  release(0, 0);
  EXPECT_FALSE(am.getTexture("b3"));
  EXPECT_EQ(sharedTextures(), before);

  // With "b3" already present, the page must use it and leave it alone on closing, since whoever
  // added it may still be drawing it. The comparison is with the same texture object, so a removal
  // followed by a fresh load would fail too. The test then removes its own texture, because the
  // asset manager is shared.
  const auto own = testsupport::solidTexture(10, 10, 0x123456);
  am.addTexture("b3", own);
  openBreak(rowOf("3"));
  EXPECT_FALSE(breakPage()->addedBody());
  seconds(1);
  press(breakPage()->closeButton());
  release(0, 0);
  EXPECT_EQ(am.getTexture("b3"), own);
  am.removeTexture("b3");
}

TEST_F(BookBreak, ClosingBeforeTheBodyArrivesAndAMissingBodyBothWork) {
  openList();
  const std::size_t before = sharedTextures();
  seconds(1);
  tapOn(list()->rows()[rowOf("3")]->_choseBtn);
  ASSERT_TRUE(breakPage());
  // This handle outlives the close, so the page can still be asked afterwards whether a late
  // picture built it.
  auto early = breakPage();
  EXPECT_FALSE(early->built());
  core::MessageManager::dispatch(events::ModuleMsgEvent::BREAK_INFO_CLOSE);
  EXPECT_FALSE(breakPage());
  // Waits until no load is running or queued, so the body picture has had its chance to arrive at
  // a closed page. It must then neither build the page nor leave a texture or the loading bar
  // behind.
  waitFor([] { return core::ResourceManager::runningLoads() == 0 && core::ResourceManager::waitingLoads() == 0; });
  seconds(1);
  EXPECT_FALSE(early->built());
  EXPECT_EQ(sharedTextures(), before);
  EXPECT_FALSE(barUp());

  // Without its picture file the page still opens and fills in its texts; it adds no texture and
  // so has none to remove.
  dropPicture("Resource/common/heroBody/b3.jpg");
  openBreak(rowOf("3"));
  EXPECT_FALSE(breakPage()->addedBody());
  EXPECT_EQ(breakPage()->needText(), "2");
}

}  // namespace
