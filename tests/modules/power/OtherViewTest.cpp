// Another player's view through its real host: the reply's heroes in row order, the body pictures
// that must all come (or fail) before the page is built, choosing by head and by swipe, the read-only
// children and the shared manager's names released on destroy.
#include <gtest/gtest.h>

#include "PowerFixture.h"
#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/heroInfo/HeroInfo.h"
#include "modules/other/Other.h"
#include "platform/assets/Fetcher.h"
#include "platform/input/TouchProcessor.h"
#include "platform/texture/TextureSource.h"
#include "platform/value/Json.h"
#include "support/assets/RecordingFetcher.h"
#include "support/assets/TempAppDir.h"
#include "support/data/BusRecorder.h"
#include "support/display/RenderFixture.h"
#include "support/home/StubModules.h"
#include "support/net/Loopback.h"

using core::ModuleManager;
using core::ModuleName;
using modules::other::OtherUI;
using platform::Value;
using testsupport::StubModules;

namespace {

// Picture ids of all six heroes in the fixture's reply. Just three of them fight and get a head
// and a page, but the view waits for all six pictures.
const char* kIcos[] = {"103", "107", "105", "102", "106", "101"};

// Pictures come from a recording fetcher that answers the paths listed in served. A test erases a
// path from that list to keep its request open, then decides itself when it succeeds or fails.
class OtherViewTest : public testsupport::power::PowerTest {
 protected:
  void SetUp() override {
    PowerTest::SetUp();
    fetcher = testsupport::RecordingFetcher::install();
    for (const char* ico : kIcos) fetcher->served[path(ico)] = testsupport::makePng(60, 80, 0x806040FF);
    StubModules::registerNames({ModuleName::EQUIP_INFO, ModuleName::GEST_INFO});
    auto& shared = core::Global::assetManager();
    for (const char* n : {"icon_book", "skillNull2", "otherHeader", "otherFrame"})
      if (!shared.getTexture(n)) shared.addTexture(n, testsupport::solidTexture(80, 80, 0x604060));
  }
  void TearDown() override {
    // The view is destroyed while the fetcher it loads through is still installed; the fetcher is
    // taken out afterwards.
    if (auto m = ModuleManager::getModule(ModuleName::OTHER, false)) m->destroy();
    platform::assets::Fetcher::install(nullptr);
    PowerTest::TearDown();
  }
  static std::string path(const std::string& ico) { return "./Resource/common/heroBody/b" + ico + ".jpg"; }
  std::shared_ptr<OtherUI> ui() {
    auto m = host<modules::other::Other>(ModuleName::OTHER);
    return m ? m->view() : nullptr;
  }
  // Returns with the page possibly still unbuilt, for tests that watch the loading. A failed
  // ASSERT leaves just this helper, and the calling test runs on.
  void enter(Value args = Value::object({{"id", 777}})) {
    ModuleManager::enterModule(ModuleName::OTHER, args);
    ASSERT_TRUE(ui());
  }
  // Enters and waits for the page.
  void open(Value args = Value::object({{"id", 777}})) {
    enter(args);
    ASSERT_TRUE(pumpUntil([&] {
      frame();
      return ui()->built();
    }));
  }
  // Gives the heads in row order, with "-" for a place that has no hero.
  std::vector<std::string> headIds() {
    std::vector<std::string> ids;
    for (const auto& h : ui()->_teamArea->_headBoxArr) ids.push_back(h->myData.isObject() ? h->myData["id"].toText() : "-");
    return ids;
  }
  // Drags from the centre of the scroller in ten equal moves with a frame before each, so that the
  // scroller sees a movement over time and not a jump. A dx of -300 moves 30 to the left per step.
  void swipe(double dx) {
    const auto b = ui()->_scroller->getBounds(stage.get());
    const double x = b.x + b.width / 2, y = b.y + b.height / 2;
    auto& t = stage->touches();
    t.began(x, y);
    for (int i = 1; i <= 10; ++i) {
      frame();
      t.moved(x + dx * i / 10, y);
    }
    frame();
    t.ended(x + dx, y);
    // Leaves the scroller time to settle on a page before the test reads the page number.
    frames(120);
  }
  std::shared_ptr<testsupport::RecordingFetcher> fetcher;
};

}  // namespace

TEST_F(OtherViewTest, TheRowShowsTheFightingHeroesInOrderOnceAllSixPicturesAreIn) {
  // With this picture unserved, five of the six arrive and the sixth request stays open until the
  // test answers it below.
  fetcher->served.erase(path("101"));
  enter(Value::object({{"id", 777}}));
  ASSERT_TRUE(pumpUntil([&] {
    frame();
    return ui()->picturesArrived() == 5;
  }));
  EXPECT_EQ(ui()->picturesAwaited(), 6u);
  EXPECT_FALSE(ui()->built()) << "a bench hero's picture is still out";
  ASSERT_TRUE(fetcher->succeed(path("101"), testsupport::makePng(60, 80, 0x406080FF)));
  frames(3);
  ASSERT_TRUE(ui()->built());
  const auto asked = sent("03031");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]["user_id"].toInt(), 777);
  // The row has five places whatever the reply holds: three heroes here, then two empty heads that
  // take no touch.
  EXPECT_EQ(headIds(), (std::vector<std::string>{"8101", "8102", "8103", "-", "-"}));
  EXPECT_FALSE(ui()->_teamArea->_headBoxArr[3]->touchable());
  EXPECT_TRUE(ui()->_teamArea->_headBoxArr[0]->choseStatus);
  ASSERT_EQ(ui()->_pages.size(), 3u);
  EXPECT_EQ(ui()->_pages[0]->_titleName, "一方豪杰") << "the main hero's plate shows his title";
  EXPECT_FALSE(ui()->_pages[1]->_needListener) << "the others' plates show their own names";
  for (const char* ico : kIcos) EXPECT_TRUE(core::Global::assetManager().getTexture(std::string("b") + ico)) << ico;
  EXPECT_EQ(ui()->_equipBoxes[0]->_itemData["id"].toText(), "7101");
  EXPECT_EQ(ui()->_gestBoxes[0]->_gestData["id"].toText(), "7105");
  // Shown once: a second showing asks nothing.
  auto m = host<modules::other::Other>(ModuleName::OTHER);
  // Hiding and showing keeps the same view, unlike a destroy, so the player's data must not be
  // requested again.
  m->hide();
  m->show();
  testnet::pumpFor(30);
  EXPECT_EQ(sent("03031").size(), 1u);
}

TEST_F(OtherViewTest, APictureThatFailsStillBuildsThePage) {
  // The picture belongs to one of the shown heroes, so the page has to cope with a card that has
  // no body picture.
  fetcher->served.erase(path("105"));
  enter();
  ASSERT_TRUE(pumpUntil([&] {
    frame();
    return fetcher->isOpen(path("105"));
  }));
  // The loader tries again a few times before it gives up.
  ASSERT_TRUE(pumpUntil([&] {
    // Fails whatever attempt is open on each poll until the loader gives up. Calling rfind with
    // position 0 is a prefix test, so an address with something after the path matches too.
    for (const auto& a : fetcher->open())
      if (a.rfind(path("105"), 0) == 0) fetcher->fail(a);
    frame();
    return ui()->built();
  }));
  EXPECT_FALSE(core::Global::assetManager().getTexture("b105"));
  EXPECT_EQ(ui()->_pages.size(), 3u) << "its card shows without the picture";
}

TEST_F(OtherViewTest, RepliesOfEveryShapeBuildThePage) {
  struct Case {
    const char* reply;
    std::size_t pages;
  };
  // The first row has a usable hero, but a picture id with a path in it and roll data that is a
  // number; the page is built with his card and no picture is requested. The others have empty
  // lists, a text in place of the hero list, and no data at all.
  const Case cases[] = {
      {R"({"data":{"heroData":[{"id":"1","hero_id":"103","hero_ico":"../103","is_main":"1","f_position":"22"}],"bagData":{},"rollData":7}})", 1},
      {R"({"data":{"heroData":[],"bagData":[],"rollData":[]}})", 0},
      {R"({"data":{"heroData":"none"}})", 0},
      {R"({})", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    (*server)->queueReply("03031", c.reply);
    open();
    EXPECT_EQ(ui()->_pages.size(), c.pages);
    // The head row keeps its five places even with no heroes.
    EXPECT_EQ(ui()->_teamArea->_headBoxArr.size(), 5u);
    EXPECT_TRUE(ui()->pictureNames().empty());
    // The next round needs a new view, as the request is made once per view.
    ModuleManager::getModule(ModuleName::OTHER, false)->destroy();
  }
}

TEST_F(OtherViewTest, SwipingToTheThirdPageChoosesThatHero) {
  open();
  // Two swipes of one page width go from page 0 to page 2. Pages and heads share the same index,
  // so the third head must become the chosen one.
  swipe(-OtherUI::PAGE_W);
  swipe(-OtherUI::PAGE_W);
  EXPECT_EQ(ui()->_nowPage, 2);
  EXPECT_TRUE(ui()->_teamArea->_headBoxArr[2]->choseStatus);
  EXPECT_FALSE(ui()->_teamArea->_headBoxArr[0]->choseStatus);
  EXPECT_EQ(ui()->_choseHero["id"].toText(), "8103");
  // The slot-32 hero wears nothing; his move and passive skill show.
  for (const auto& b : ui()->_equipBoxes) EXPECT_FALSE(b->_itemData.isObject());
  EXPECT_EQ(ui()->_actionBox->_skillData["id"].toText(), "11");
  EXPECT_EQ(ui()->_passiveBox->_skillData["id"].toText(), "201");
  swipe(-OtherUI::PAGE_W);
  EXPECT_EQ(ui()->_nowPage, 2) << "the last page holds";
  // A head chooses back and scrolls the cards.
  press(*ui()->_teamArea->_headBoxArr[1]);
  EXPECT_EQ(ui()->_choseHero["id"].toText(), "8102");
  // Page 1 starts one page width into the scroller, so choosing the second head has to leave it
  // exactly there.
  EXPECT_DOUBLE_EQ(ui()->_scroller->horizontalScrollPosition(), OtherUI::PAGE_W);
  EXPECT_EQ(ui()->_equipBoxes[2]->_itemData["id"].toText(), "7203");
}

TEST_F(OtherViewTest, SlotsAndCardsOpenTheirReadOnlyChildrenAndTheCloseLeavesTheView) {
  open(Value::object({{"id", 777}, {"my", 1}}));
  StubModules::opened.clear();
  press(*ui()->_equipBoxes[1]);
  ASSERT_EQ(StubModules::opened.size(), 1u);
  EXPECT_EQ(StubModules::opened[0].first, ModuleName::EQUIP_INFO);
  const Value equip = StubModules::opened[0].second["data"];
  EXPECT_TRUE(equip["heroData"].isNull());
  EXPECT_EQ(equip["itemData"]["id"].toText(), "7102");
  EXPECT_EQ(equip["type"].toInt(), 2);
  // Children are closed by this message and not by a direct call: the view destroys the open child
  // and clears _enterModName.
  core::MessageManager::dispatch(events::ModuleMsgEvent::CHILD_MOD_CLOSE);
  EXPECT_FALSE(ModuleManager::getModule(ModuleName::EQUIP_INFO, false));
  EXPECT_TRUE(ui()->_enterModName.empty());
  EXPECT_TRUE(ui()->parent()) << "the view stays open";

  press(*ui()->_gestBoxes[2]);
  ASSERT_EQ(StubModules::opened.size(), 2u);
  EXPECT_EQ(StubModules::opened[1].first, ModuleName::GEST_INFO);
  EXPECT_EQ(StubModules::opened[1].second["data"]["itemData"]["id"].toText(), "7107");
  EXPECT_EQ(StubModules::opened[1].second["data"]["type"].toInt(), 1);
  core::MessageManager::dispatch(events::ModuleMsgEvent::CHILD_MOD_CLOSE);

  press(*ui()->_pages[0]->_hitArea);
  // This child is the real module, so its arguments are read from the host itself and not from the
  // stub record.
  auto info = ModuleManager::getModule(ModuleName::HERO_INFO, false);
  ASSERT_TRUE(info);
  EXPECT_EQ(ui()->_enterModName, ModuleName::HERO_INFO);
  const auto* h = dynamic_cast<modules::heroInfo::HeroInfo*>(info.get());
  ASSERT_TRUE(h);
  const Value args = h->args();
  EXPECT_EQ(args["choseHero"]["id"].toText(), "8101");
  EXPECT_EQ(args["type"].toInt(), 2);
  EXPECT_EQ(args["role"]["user_name"].toText(), "风清扬");
  EXPECT_EQ(args["role"]["type"].toInt(), 1);
  // The id comes from the arguments the view was opened with and is passed on inside the role
  // object.
  EXPECT_EQ(args["role"]["user_id"].toInt(), 777);
  core::MessageManager::dispatch(events::ModuleMsgEvent::CHILD_MOD_CLOSE);
  EXPECT_FALSE(ModuleManager::getModule(ModuleName::HERO_INFO, false));

  // Created just before the press, so the single event counted is the one sent by the close
  // button.
  testsupport::BusRecorder rec({OtherUI::OTHER_CLOSE});
  press(*ui()->_closeBtn);
  EXPECT_EQ(rec.events.size(), 1u);
}

TEST_F(OtherViewTest, PassiveBoxesShowACopyAndTheTableRowStaysAsItWas) {
  // The row is kept as text for comparison. The box shows it with type -2, and if that were
  // written to the shared table row, the text read after opening would differ.
  const std::string before = platform::json::stringify(data::DataManager::getConfigDataById("hero_passive_skill", Value("202")));
  open();
  EXPECT_EQ(ui()->_passiveBox->_skillData["type"].toInt(), -2);
  EXPECT_EQ(ui()->_passiveBox->_skillData["id"].toText(), "202");
  EXPECT_EQ(platform::json::stringify(data::DataManager::getConfigDataById("hero_passive_skill", Value("202"))), before);
  press(*ui()->_teamArea->_headBoxArr[1]);  // no passive skill
  EXPECT_TRUE(ui()->_passiveBox->_skillData.isObject());
  // A hero without a passive skill still gives the box an object, with a single field, not a null.
  EXPECT_EQ(ui()->_passiveBox->_skillData.size(), 1u);
  EXPECT_FALSE(ui()->_passiveBox->_addSign) << "never the add sign";
  // A touch on the move box shows its tip until the touch ends.
  auto& t = stage->touches();
  const auto b = ui()->_actionBox->getBounds(stage.get());
  // A touch that begins without ending keeps the finger down, which press cannot do.
  t.began(b.x + b.width / 2, b.y + b.height / 2);
  ASSERT_TRUE(ui()->_tips);
  t.ended(b.x + b.width / 2, b.y + b.height / 2);
  EXPECT_FALSE(ui()->_tips);
}

TEST_F(OtherViewTest, TheBookButtonHoldsTheRollPanel) {
  open();
  ASSERT_TRUE(ui()->_heroProBox->_bookBtn && ui()->_heroProBox->_bookBtn->parent()) << "ui_scene holds 5";
  auto& t = stage->touches();
  const auto b = ui()->_heroProBox->_bookBtn->getBounds(stage.get());
  t.began(b.x + b.width / 2, b.y + b.height / 2);
  ASSERT_TRUE(ui()->_rollPanel);
  std::vector<std::string> lines;
  // Text fields are gathered in child order, so the comparison also fixes the order of the two
  // lines.
  for (int i = 0; i < ui()->_rollPanel->numChildren(); ++i)
    if (auto tf = std::dynamic_pointer_cast<platform::TextField>(ui()->_rollPanel->getChildAt(i))) lines.push_back(tf->text());
  EXPECT_EQ(lines, (std::vector<std::string>{"侠客卷  5【已满级】", "宗师卷  2/5级"}));
  t.ended(b.x + b.width / 2, b.y + b.height / 2);
  EXPECT_FALSE(ui()->_rollPanel);
}

TEST_F(OtherViewTest, AMainHeroWithoutATitleRowShowsAnEmptyPlate) {
  // The reply names title 99, for which no title row exists, so the lookup for the main hero's
  // plate finds nothing.
  Value reply = platform::json::parse(R"({"data":{"heroData":[{"id":"1","hero_id":"103","hero_ico":"103","hero_name":"甲",
      "is_main":"1","f_position":"22","title":"99"}]}})").value;
  (*server)->queueReply("03031", platform::json::stringify(reply));
  open();
  ASSERT_EQ(ui()->_pages.size(), 1u);
  EXPECT_EQ(ui()->_pages[0]->_titleName, "");
}

TEST_F(OtherViewTest, OpenedFromTheChatItHasItsOwnTopBarFollowingRolePushes) {
  open(Value::object({{"id", 777}, {"type", 1}}));
  ASSERT_TRUE(ui()->_topBar);
  Value role = fixtureRole();
  // A figure that differs from the fixture's 800, so finding it on screen proves that the push was
  // drawn.
  role.set("yb", "4321");
  push("08002", role);
  frame();
  bool shows = false;
  // Searches the whole tree under the bar for the text, so the test does not depend on where the
  // bar keeps that field. It is a std::function because the lambda has to call itself.
  std::function<void(const platform::DisplayObjectContainer&)> walk = [&](const platform::DisplayObjectContainer& c) {
    for (int i = 0; i < c.numChildren(); ++i) {
      auto ch = c.getChildAt(i);
      if (auto tf = std::dynamic_pointer_cast<platform::TextField>(ch); tf && tf->text() == "4321") shows = true;
      if (auto cc = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(ch)) walk(*cc);
    }
  };
  walk(*ui()->_topBar);
  EXPECT_TRUE(shows);
  ModuleManager::getModule(ModuleName::OTHER, false)->destroy();
  // Opened again without the type argument, the view must come up without a bar of its own.
  open();
  EXPECT_FALSE(ui()->_topBar);
}

TEST_F(OtherViewTest, DestroyReleasesTheSharedNamesButNotAPictureStillShown) {
  open();
  // Copied before the destroy, since the view and its list cannot be reached through ui()
  // afterwards.
  const auto names = ui()->pictureNames();
  ASSERT_EQ(names.size(), 6u);
  // Stands for a screen that still shows the picture. Destroying the view removes the name from
  // the manager, but must not dispose the source behind a texture that someone holds.
  const auto held = core::Global::assetManager().getTexture("b103");
  ModuleManager::getModule(ModuleName::OTHER, false)->destroy();
  for (const auto& n : names) EXPECT_FALSE(core::Global::assetManager().getTexture(n)) << n;
  ASSERT_TRUE(held);
  EXPECT_FALSE(held->sharedSource()->disposed()) << "whoever still holds it keeps its texture";
}
