/*
 * Checks the hero panel HeroProBox and the picture card BodyArea. A panel is built once for its
 * type and then filled by setVal as often as needed, which adds or removes parts to suit the hero
 * and the role's open scenes. A card asks the installed Fetcher for its picture when it is shown,
 * so those tests install a RecordingFetcher first, read the addresses it noted and deliver the
 * image themselves. Swipes and picture loading need frames to run before their result can be read.
 */
#include <gtest/gtest.h>

#include "Kit2Fixture.h"
#include "modules/common/BodyArea.h"
#include "modules/common/GameText.h"
#include "modules/common/HeroProBox.h"
#include "modules/common/StarBox.h"
#include "platform/assets/Fetcher.h"
#include "platform/display/Stage.h"
#include "platform/input/TouchProcessor.h"
#include "support/assets/RecordingFetcher.h"
#include "support/assets/TempAppDir.h"

using namespace modules::common;
using namespace kit2test;
using platform::Value;

class HeroPanelTest : public Kit2Test {
 protected:
  // The fetcher is installed globally, so it is taken out here; otherwise the next test would load
  // through this test's recorder.
  void TearDown() override {
    platform::assets::Fetcher::install(nullptr);
    Kit2Test::TearDown();
  }
  // Just is_main depends on the argument. The stat values differ from one another, so a number on
  // the panel points to a single field.
  static Value hero(bool main) {
    return Value::object({{"id", 9001}, {"hero_id", 101}, {"hero_ico", 101}, {"hero_name", "令狐剑"}, {"hero_lv", 12},
                          {"is_main", main ? 1 : 0}, {"surmount_times", 2}, {"fighting", 3000}, {"curr_exp", 30},
                          {"next_exp", 120}, {"hp", 1200}, {"agile", 60}, {"attk", 150}, {"df", 80}, {"hit", 5},
                          {"dodge", 6}, {"crit", 7}, {"crit_df", 8}, {"wreck", 9}, {"block", 10}, {"position", 2},
                          {"main_attr", 3}});
  }
  // True when the part hangs directly on the panel. A part that was never made and one that exists
  // but was taken off both count as absent.
  static bool on(HeroProBox& p, const platform::DisplayObjectPtr& part) { return part && part->parent() == &p; }
};

TEST_F(HeroPanelTest, MainHeroShowsTheBookButtonWhenTheTempleIsOpen) {
  auto panel = place(std::make_shared<HeroProBox>(3, true, true));
  panel->setVal(hero(true));
  EXPECT_TRUE(on(*panel, panel->_bookBtn));
  EXPECT_FALSE(on(*panel, panel->_breakBtn));
  EXPECT_FALSE(on(*panel, panel->_breakIcon));
  EXPECT_FALSE(on(*panel, panel->_breakText));
  // The same panel now gets an ordinary hero, so the parts of the main hero must come off as the
  // break parts go on.
  panel->setVal(hero(false));
  EXPECT_FALSE(on(*panel, panel->_bookBtn));
  EXPECT_TRUE(on(*panel, panel->_breakBtn));
  EXPECT_TRUE(on(*panel, panel->_breakIcon));
  EXPECT_EQ(panel->_breakText->text(), "2");
  EXPECT_EQ(panel->_powerText->text(), "3000");
  EXPECT_EQ(panel->_levelText->text(), "12");
  // "15" is another scene, not "5".
  setRole(Value::object({{"ui_scene", "1,15"}}));
  // setVal runs again after each change of role, which is what brings the book button in line with
  // the new scene list.
  panel->setVal(hero(true));
  EXPECT_FALSE(on(*panel, panel->_bookBtn));
  setRole(Value::object({{"ui_scene", "5"}}));
  panel->setVal(hero(true));
  EXPECT_TRUE(on(*panel, panel->_bookBtn));
}

TEST_F(HeroPanelTest, BreakButtonOnlyWhenAskedFor) {
  // With both flags false the book button is never created and the break button stays off, while
  // the break icon still shows for a hero who is not the main one.
  HeroProBox panel(0, false, false);
  panel.setVal(hero(false));
  EXPECT_FALSE(on(panel, panel._breakBtn));
  EXPECT_TRUE(on(panel, panel._breakIcon));
  EXPECT_EQ(panel._bookBtn, nullptr);
  // Attribute pages alone: values only.
  HeroProBox pages(1);
  pages.setVal(hero(true));
  EXPECT_EQ(pages._levelText, nullptr);
  EXPECT_EQ(static_cast<platform::TextField*>(named(pages, "crit_df")[0])->text(), "8");
  EXPECT_TRUE(hasText(pages, "抗暴"));
}

// The names of the attribute table: each stays on one line of its row, clear of the row below
// and of the other entry beside it.
TEST_F(HeroPanelTest, EachAttributeNameStaysOnOneLineOfItsRow) {
  // The ink of a text in its page's space.
  auto ink = [](const std::shared_ptr<platform::TextField>& t) {
    auto r = t->textBounds();
    const auto* g = dynamic_cast<GameText*>(t.get());
    return platform::Rectangle{r.x + t->x() + (g ? g->boxOffset() : 0), r.y + t->y(), r.width, r.height};
  };
  for (int type : {0, 1, 3}) {
    HeroProBox panel(type, type == 3);
    panel.setVal(hero(false));
    for (std::size_t i = 0; i < panel._titles.size(); ++i) {
      const auto& t = panel._titles[i];
      const auto b = ink(t);
      EXPECT_LT(b.height, 25) << type << " " << t->text() << " wraps";
      // Titles are compared with the values as well as with one another, since a long name could
      // run into the number beside it.
      std::vector<std::shared_ptr<platform::TextField>> others(panel._titles.begin(), panel._titles.end());
      others.insert(others.end(), panel._values.begin(), panel._values.end());
      for (const auto& u : others) {
        // Positions are relative to the page, so texts with different parents share no coordinates
        // and cannot be compared.
        if (u == t || u->parent() != t->parent()) continue;
        const auto common = b.intersection(ink(u));
        // Rows of the second page stand 22.5 apart: their ink may touch, as the screen check allows.
        EXPECT_TRUE(common.width <= 2 || common.height <= 2) << type << " " << t->text() << " meets " << u->text();
      }
    }
  }
}

TEST_F(HeroPanelTest, ExperienceCover) {
  HeroProBox panel;
  // The cover hides the part of the 160 wide bar not yet earned: 30 of 120 leaves 160 * (1 - 0.25)
  // = 120. Experience at or above the goal leaves no cover, and neither does a goal of zero, which
  // must not be divided by.
  const std::pair<std::pair<int, int>, double> cases[] = {
      {{30, 120}, 120}, {{0, 120}, 160}, {{120, 120}, 0}, {{200, 120}, 0}, {{30, 0}, 0}};
  for (const auto& [exp, len] : cases) {
    Value h = hero(false);
    h.set("curr_exp", exp.first);
    h.set("next_exp", exp.second);
    // One panel serves all the cases, so a cover left over from the case before would show up in
    // the count.
    panel.setVal(h);
    EXPECT_EQ(countNamed(panel, "expCover"), len > 0 ? 1 : 0) << exp.first << "/" << exp.second;
    if (len > 0) {
      EXPECT_EQ(panel._cover->width(), len);
      // The cover is held against the right end of the bar. At a length of 120 it starts 40 to the
      // right of the fill.
      EXPECT_EQ(panel._cover->x() + len, panel._fill->x() + 160);
      EXPECT_EQ(panel._cover->y(), panel._fill->y() + 3);
    }
  }
  Value none = hero(false);
  // A missing goal is handled like a goal of zero.
  none.remove("next_exp");
  panel.setVal(none);
  EXPECT_EQ(countNamed(panel, "expCover"), 0);
}

TEST_F(HeroPanelTest, SwipingThePagerMovesTheLitDot) {
  auto panel = place(std::make_shared<HeroProBox>(0), 100, 300);
  EXPECT_EQ(panel->_dot1->name(), "page_light");
  const double y = 300 + 50 + 50;
  began(100 + 77.5 + 200, y);
  // Ten moves of 16 carry the finger 160 to the left, from offset 200 to 40, where it is released.
  // A frame runs after each move, so the pager sees a drag and not one jump.
  for (int i = 1; i <= 10; ++i) {
    stage().touches().moved(100 + 77.5 + 200 - 16 * i, y);
    frame();
  }
  ended(100 + 77.5 + 40, y);
  // The page index is read after the pager has had time to come to rest.
  frames(120);
  EXPECT_EQ(panel->_pager->horizontalPageIndex(), 1);
  EXPECT_EQ(panel->_now_page, 1);
  EXPECT_EQ(panel->_dot1->name(), "page_dark");
  EXPECT_EQ(panel->_dot2->name(), "page_light");
  // Scrolling by code must update the page number and the dots just as a swipe does.
  panel->_pager->scrollToPageIndex(0, 0, 0.2);
  frames(60);
  EXPECT_EQ(panel->_now_page, 0);
  EXPECT_EQ(panel->_dot1->name(), "page_light");
}

TEST_F(HeroPanelTest, BookButtonIsPressAndHold) {
  auto panel = place(std::make_shared<HeroProBox>(3, true, true));
  panel->setVal(hero(true));
  std::vector<std::string> events;
  for (const char* type : {HeroProBox::GOTO_HERO_BOOK, HeroProBox::CLOSE, HeroProBox::GOTO_HERO_BREAK})
    panel->addEventListener(type, platform::EventListener::anonymous([&](platform::Event& e) { events.push_back(e.type()); }));
  // The book opens on the press itself and closes on release, so the order of the two events
  // matters.
  began(300, 10);
  EXPECT_EQ(events, (std::vector<std::string>{"goto_hero_book"}));
  ended(300, 10);
  EXPECT_EQ(events, (std::vector<std::string>{"goto_hero_book", "close"}));
  panel->setVal(hero(false));
  events.clear();
  frames(30);
  // The break button behaves as a normal button: a whole tap gives one event and no close.
  tap(340, 10);
  EXPECT_EQ(events, (std::vector<std::string>{"goto_hero_break"}));
  // Besides dropping the pager, this takes the panel off its parent.
  panel->distory();
  EXPECT_EQ(panel->_pager, nullptr);
  EXPECT_EQ(panel->parent(), nullptr);
}

TEST_F(HeroPanelTest, BodyPictureByHeroIcoOrId) {
  auto fetcher = testsupport::RecordingFetcher::install();
  auto card = place(std::make_shared<BodyArea>(hero(false)));
  // Without hero_ico the picture number falls back to id, giving b7. A main_attr of 0 means that
  // no attribute icon is drawn.
  Value plain = Value::object({{"id", 7}, {"hero_name", "无名"}, {"position", 1}, {"main_attr", 0}});
  auto other = place(std::make_shared<BodyArea>(plain), 337);
  EXPECT_EQ(fetcher->addresses(),
            (std::vector<std::string>{"./Resource/common/heroBody/b101.jpg", "./Resource/common/heroBody/b7.jpg"}));
  EXPECT_EQ(countNamed(*card, "main_attr_3"), 1);
  EXPECT_EQ(countNamed(*other, "main_attr_0"), 0);
  EXPECT_EQ(card->getBounds(card.get()).width, 337);
  // A picture number that is not a plain name loads nothing.
  Value odd = plain.clone();
  // The number becomes part of a file path, and "../x" would lead out of the picture folder, so
  // the count of requests must stay at two. Working on a clone leaves alone the record that the
  // second card was built from.
  odd.set("id", "../x");
  place(std::make_shared<BodyArea>(odd));
  EXPECT_EQ(fetcher->addresses().size(), 2u);
}

TEST_F(HeroPanelTest, BodyBuildsOncePerShowingAndIgnoresALatePicture) {
  auto fetcher = testsupport::RecordingFetcher::install();
  auto card = place(std::make_shared<BodyArea>(hero(false), "", false, 1));
  const std::string path = "./Resource/common/heroBody/b101.jpg";
  ASSERT_TRUE(fetcher->succeed(path, testsupport::makePng(100, 120, 0xff0000ff)));
  frames(2);
  ASSERT_NE(card->_picture, nullptr);
  EXPECT_DOUBLE_EQ(card->_picture->width(), 337);
  // The picture is scaled evenly to the card's width: 100 becomes 337, a factor of 3.37, so a
  // height of 120 becomes 404.4.
  EXPECT_DOUBLE_EQ(card->_picture->height(), 120 * 3.37);
  EXPECT_EQ(ofType<StarBox>(*card).size(), 1u);
  EXPECT_EQ(countNamed(*card, "icon_bg"), 1);

  // Hidden and shown again with its screen.
  card->removeFromParent();
  EXPECT_EQ(card->_picture, nullptr);
  EXPECT_EQ(card->assets().getTexture("b101"), nullptr);
  stage().addChild(card);
  ASSERT_TRUE(fetcher->succeed(path, testsupport::makePng(100, 120, 0xff0000ff)));
  frames(2);
  EXPECT_EQ(countNamed(*card, "b101"), 1);
  EXPECT_EQ(countNamed(*card, "icon_bg"), 1);
  EXPECT_EQ(countNamed(*card, "icon_pos_2"), 1);
  EXPECT_EQ(countNamed(*card, "titleBtn"), 1);

  // Taken off while loading: the late picture is ignored.
  card->removeFromParent();
  stage().addChild(card);
  card->removeFromParent();
  // The results are not checked, unlike above, because it does not matter here whether a request
  // is still waiting. An answer that arrives after removal must change nothing.
  for (int i = 0; i < 2; ++i) fetcher->succeed(path, testsupport::makePng(100, 120, 0xff0000ff));
  frames(2);
  EXPECT_EQ(card->_picture, nullptr);
  EXPECT_EQ(countNamed(*card, "b101"), 0);
  // The card's three direct children outlive removal, while the picture and top layers are
  // emptied.
  EXPECT_EQ(card->numChildren(), 3);
  EXPECT_EQ(card->_picLayer->numChildren(), 0);
  EXPECT_EQ(card->_topLayer->numChildren(), 0);
}

TEST_F(HeroPanelTest, TitlePlateOfAListeningCard) {
  platform::assets::Fetcher::install(testsupport::RecordingFetcher::install());
  // A title given to the constructor takes the place of the hero's name on the plate. The star box
  // seen on the ordinary hero's card is absent for this main hero.
  auto card = place(std::make_shared<BodyArea>(hero(true), "天下第一", true, 1));
  int shows = 0;
  card->addEventListener(BodyArea::SHOW_TITLE, platform::EventListener::anonymous([&](platform::Event&) { ++shows; }));
  EXPECT_TRUE(hasText(*card, "天下第一"));
  EXPECT_FALSE(hasText(*card, "令狐剑"));
  EXPECT_TRUE(ofType<StarBox>(*card).empty());
  began(30, 30);
  // The title event belongs to the release, so pressing alone must not send it.
  EXPECT_EQ(shows, 0);
  ended(30, 30);
  EXPECT_EQ(shows, 1);
  // The host tells plate touches apart by name.
  EXPECT_EQ(stage().hitTest({30, 30})->name(), "titleBtn");
  auto quiet = place(std::make_shared<BodyArea>(hero(false)), 337);
  EXPECT_TRUE(hasText(*quiet, "令狐剑"));
  // After destroy a tap on the same spot must no longer reach the listener.
  card->destroy();
  tap(30, 30);
  EXPECT_EQ(shows, 1);
}
