// The hero book and the breakthrough pages on the generated pack against the stand-in (scenario
// "book"), logged in and driven by taps: the recruitment page, the book on a complete and an
// incomplete roll, the bonus panel, a batch, the soul dialog's preview, the breakthrough list
// and page, and a breakthrough back to the recruitment page, with a checked picture of each.
#include <gtest/gtest.h>

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "modules/heroBook/HeroBook.h"
#include "modules/heroBreakList/HeroBreakList.h"
#include "modules/heroBreakShow/HeroBreakShow.h"
#include "modules/heroTemple/HeroTemple.h"
#include "modules/heroVisit/HeroVisit.h"
#include "platform/input/TouchProcessor.h"
#include "platform/value/Json.h"
#include "support/pack/ClientOnThePack.h"
#include "support/screen/ScreenCheck.h"

using core::ModuleManager;
using core::ModuleName;

namespace {

// What the screen check finds on this road that waits for its mend (each names the fault).
const std::vector<testsupport::Allow> kScreenFaults = {
    {R"~(image in heroTempleUI at * covered by image in heroVisitBox)~",
     R"~(The temple's backdrop is the page's ground: the centred card stands on it, as the player sees it)~"},
    {R"~(image in heroTempleUI at * covered by image at (100, 270, 440, 60))~",
     R"~(The toast "突破成功" passes over the temple's backdrop for a moment)~"},
};


// A dialog over the page takes the taps meant for what lies under it until it closes.
std::vector<testsupport::Allow> underDialog(const std::vector<std::string>& lines) {
  std::vector<testsupport::Allow> out;
  for (const auto& l : lines)
    out.push_back({l, "The page lies under the open dialog: the dialog takes the tap until it closes"});
  return out;
}

class BookOnThePack : public testsupport::ClientOnThePackTest {
 protected:
  BookOnThePack() : ClientOnThePackTest("book") {}

  void step(const std::string& png, const std::vector<std::string>& shown, const std::vector<std::string>& textures,
            const std::vector<std::string>& texts, const platform::assets::AssetManager* page = nullptr,
            std::vector<platform::DisplayObjectPtr> uses = {}, std::vector<testsupport::Allow> allow = {}) {
    testsupport::ScreenStep s;
    s.uses = std::move(uses);
    s.allow = std::move(allow);
    s.module = ModuleName::HERO_TEMPLE;
    s.shown = shown;
    s.textures = textures;
    s.texts = texts;
    s.managers.push_back(&modules::heroTemple::HeroTemple::assetManager());
    s.managers.push_back(&modules::heroBook::HeroBook::assetManager());
    if (page) s.managers.push_back(page);
    s.png = png;
    EXPECT_TRUE(testsupport::screenStep(render_->renderer(), stage(), testsupport::allowing(s, kScreenFaults))) << png;
  }
  // A button of the kit takes a new press only after its lock.
  void press(const platform::DisplayObjectPtr& o) {
    pumpFor(400);
    tap(o);
  }
  void touchBegin(const platform::DisplayObjectPtr& o) {
    pumpFor(400);
    const auto r = o->getBounds(&stage());
    stage().touches().began(r.x + r.width / 2, r.y + r.height / 2);
    frame();
    stage().touches().ended(r.x + r.width / 2, r.y + r.height / 2);
    frame();
  }
  template <class M>
  static auto viewOf(const char* name) {
    auto m = std::dynamic_pointer_cast<M>(ModuleManager::getModule(name, false));
    return m ? m->view() : nullptr;
  }
  static auto visit() { return viewOf<modules::heroVisit::HeroVisit>(ModuleName::HERO_VISIT); }
  static auto book() { return viewOf<modules::heroBook::HeroBook>(ModuleName::HERO_BOOK); }
  static auto breakPage() { return viewOf<modules::heroBreakShow::HeroBreakShow>(ModuleName::HERO_BREAK_SHOW); }
  static auto list() {
    auto m = modules::heroBreakList::HeroBreakList::current();
    return m ? m->_heroBreakListUI : nullptr;
  }
  static bool onStage(const std::shared_ptr<core::View>& v) { return v && v->stage(); }
};

}  // namespace

TEST_F(BookOnThePack, BookSoulsAndBreakthroughByTaps) {
  loginByTaps();
  pumpFor(300);

  // 1. The temple building.
  tapAt(315, 379);
  ASSERT_TRUE(reach([] { return onStage(visit()); }));
  pumpFor(300);
  step("book_1_recruit.png", {ModuleName::HERO_VISIT}, {"bg_temple"}, {}, nullptr, {visit()->bookButton(), visit()->breakButton()});

  // 2. The book on roll 1, complete, then roll 2 with empty slots.
  press(visit()->bookButton());
  ASSERT_TRUE(reach([] { return onStage(book()) && book()->built(); }));
  pumpFor(300);
  // The two notes stand clear of the buttons under them.
  step("book_2_roll1.png", {ModuleName::HERO_BOOK}, {"fullBg", "hasGet"},
       {"侠客人数 6/6", "招募新侠客提升英雄录等级上限", "(英雄录升级提升上阵侠客属性)"}, nullptr,
       {book()->rightArrow(), book()->soulButton(), book()->levelButton(), book()->moreButton(), book()->prizeButton(),
        book()->backButton(), book()->choseBox()});
  press(book()->rightArrow());
  ASSERT_EQ(book()->currentPage(), 2);
  pumpFor(300);
  step("book_2_roll2.png", {ModuleName::HERO_BOOK}, {"map0"}, {"侠客人数 0/6"}, nullptr,
       {book()->leftArrow(), book()->prizeButton(), book()->moreButton()});

  // 3. The bonus panel, then a batch of ten.
  press(book()->prizeButton());
  ASSERT_TRUE(book()->prizeBox());
  pumpFor(300);
  step("book_3_prize.png", {ModuleName::HERO_BOOK}, {}, {"集齐后所有上阵侠客会获得如下属性", "防御 +7%"}, nullptr,
       {book()->prizeBox()->okBtn, book()->prizeBox()->closeBtn});
  press(book()->prizeBox()->okBtn);
  EXPECT_FALSE(book()->prizeBox());
  press(book()->moreButton());
  ASSERT_TRUE(book()->batchBox());
  pumpFor(300);
  // The dialog's title stands clear of its first button.
  step("book_3_batch.png", {ModuleName::HERO_BOOK}, {}, {"批量升级", "升级10次"}, nullptr,
       {book()->batchBox()->okBtn, book()->batchBox()->ok1Btn, book()->batchBox()->ok2Btn, book()->batchBox()->closeBtn},
       {{"prizeBtn at * lands on quad in PublicAlert",
         "The page lies under the open dialog: the dialog takes the tap until it closes"},
        {"sprite in PublicAlert at * lands on image in ok1Btn",
         "The dialog's empty message area lies under its own buttons: a tap at its middle is the middle button's"}});
  press(book()->batchBox()->okBtn);
  ASSERT_TRUE(reach([&] { return standin_->server().log().requests("03006").size() == 1; }));
  const auto sent = standin_->server().log().requests("03006").front().request;
  EXPECT_EQ(platform::json::stringify(sent), R"({"mod":3,"act":6,"type":1,"roll_id":2,"times":10})");

  ASSERT_TRUE(reach([] {
    auto bar = ModuleManager::getModule(ModuleName::LOADINGBAR, false);
    return !bar || !bar->isShow();
  }));

  // 4. Back on roll 1, the soul dialog with two picks of the 100-point souls.
  press(book()->leftArrow());
  ASSERT_EQ(book()->currentPage(), 1);
  press(book()->soulButton());
  auto soul = book()->soulBox();
  ASSERT_TRUE(soul);
  ASSERT_EQ(soul->souls().size(), 2u);
  press(soul->souls()[1].box);
  press(soul->souls()[1].box);
  EXPECT_EQ(soul->levelText(), "6/10");
  pumpFor(300);
  step("book_4_souls.png", {ModuleName::HERO_BOOK}, {}, {"6/10", "100/140"}, nullptr, {soul->okBtn, soul->cancelBtn},
       underDialog({"portrait* is not reached", "prizeBtn at * is not reached"}));
  press(soul->cancelBtn);
  EXPECT_FALSE(book()->soulBox());

  // 5. Back to recruitment, the breakthrough list, and the page of hero "3".
  press(book()->backButton());
  ASSERT_TRUE(reach([] { return onStage(visit()); }));
  press(visit()->breakButton());
  ASSERT_TRUE(reach([] { return onStage(list()); }));
  pumpFor(300);
  step("book_5_list.png", {ModuleName::HERO_BREAK_LIST}, {}, {"侠客列表"}, nullptr,
       {list()->rows()[3]->_choseBtn, list()->closeButton()});
  ASSERT_EQ(list()->rows().size(), 4u);
  press(list()->rows()[3]->_choseBtn);
  ASSERT_TRUE(reach([] { return onStage(breakPage()) && breakPage()->built(); }));
  pumpFor(500);
  step("book_5_break.png", {ModuleName::HERO_BREAK_LIST, ModuleName::HERO_BREAK_SHOW}, {"proBg"}, {"侠客突破"},
       &modules::heroBreakShow::HeroBreakShow::assetManager(), {breakPage()->breakButton()});

  // 6. The breakthrough: its success lands on the recruitment page.
  touchBegin(breakPage()->breakButton());
  ASSERT_TRUE(reach([] { return onStage(visit()); }));
  EXPECT_FALSE(ModuleManager::getModule(ModuleName::HERO_BREAK_LIST, false));
  EXPECT_EQ(standin_->server().log().requests("03014").size(), 1u);
  pumpFor(300);
  step("book_6_done.png", {ModuleName::HERO_VISIT}, {"bg_temple"}, {"突破成功"}, nullptr, {visit()->recruitButton()});
}
