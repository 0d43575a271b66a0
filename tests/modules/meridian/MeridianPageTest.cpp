// The meridian page: the pages, glow, lines and flame for a number of opened acupoints, the
// open request and its refusal toast, tooltips, the role push that opens the next acupoint, the
// tutorial's step and the HUD's hint.
#include <gtest/gtest.h>

#include <cmath>

#include "MeridianFixture.h"
#include "events/ModuleMsgEvent.h"
#include "modules/bodily/ui/AcupointTable.h"
#include "modules/bottommenu/BottomUI.h"
#include "modules/common/ButtomItem.h"
#include "modules/guide/GuideSteps.h"
#include "platform/anim/Juggler.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "support/data/BusRecorder.h"
#include "support/net/Loopback.h"

using modules::bodily::AcupointTable;
using modules::bodily::BodiyList;
using modules::bodily::BodilyUI;
using platform::Value;

namespace {

// Drives the meridian page through stored or pushed role data and checks what it draws and what it
// sends. openWith writes the opened count and the points into the role before the page opens,
// while pushRole changes them under an open page. The helpers then read the display tree back by
// object name to find points, lines, lights and the flame. A test that opens the page more than
// once destroys the BODILY module between rounds and fills the art again.
class MeridianPageTest : public testsupport::MeridianTest {
 protected:
  // The values go in as text before the page opens. The default 120/120 is just enough for the
  // next acupoint, so a test that wants a shortfall passes a smaller curr, such as 119.
  std::shared_ptr<BodilyUI> openWith(int m, int curr = 120, int next = 120) {
    storeRole([&](Value& r) {
      r.set("merodian_id", std::to_string(m));
      r.set("curr_ll", std::to_string(curr));
      r.set("next_ll", std::to_string(next));
    });
    return openBodily();
  }
  // The acupoints on a page share the name "point", so the id is matched on sname. The result is
  // null when the page does not hold that id.
  static std::shared_ptr<modules::common::ButtomItem> point(const BodiyList& page, int id) {
    for (const auto& o : named(*page.pointLayer(), "point")) {
      auto b = std::dynamic_pointer_cast<modules::common::ButtomItem>(o);
      if (b && b->sname == std::to_string(id)) return b;
    }
    return nullptr;
  }
  static int count(const platform::DisplayObject& o, const std::string& name) {
    return static_cast<int>(named(o, name).size());
  }
  // The page the flame stands on (0 for none) and the acupoint under it.
  static std::pair<int, int> flameAt(const BodilyUI& ui) {
    for (const auto& page : ui.pages()) {
      if (!page || !page->flame()) continue;
      // The flame's x is taken as its left edge, so half the quad's width leads to its middle.
      // Only x is compared, and the lowest id that fits wins.
      const double cx = page->flame()->x() + page->flame()->quadWidth() / 2;
      for (int id = 1; id <= AcupointTable::COUNT; ++id)
        if (page->hasAcupoint(id) && std::abs(page->centreOf(id).x - cx) < 0.01) return {page->page(), id};
    }
    return {0, 0};
  }
  // The page list can hold empty places for pages not built yet, so its size would not give the
  // number built.
  static int built(const BodilyUI& ui) {
    int n = 0;
    for (const auto& p : ui.pages()) n += p ? 1 : 0;
    return n;
  }
  // Requests arrive some time after the tap, so this pumps until they are recorded. n is the total
  // since the test began, not the number of new ones.
  void waitRequests(std::size_t n) {
    ASSERT_TRUE(pumpUntil([&] { return sent("03009").size() >= n; }));
  }
};

// Each round opens a fresh page for one count of opened acupoints and compares the whole drawing
// with one row of the table.
TEST_F(MeridianPageTest, PagesGlowLinesAndFlameFollowTheOpenedCount) {
  struct Case {
    int m;
    int pages;
    int glowPage, glowAt;  // 0: no glow
    int lines;             // on every built page together
    int flamePage, flameAt;
    bool leftOn, rightOn, hint;
  };
  // A page holds ten acupoints and the page of the next one is built too: 9 gives one page, 10
  // gives two because 11 stands on page 2, and 40 stays at four. Lines join neighbours on one
  // page, so ten lit points give 9 lines and four full pages give 36.
  const Case cases[] = {
      {0, 1, 1, 1, 0, 0, 0, false, false, true},
      {9, 1, 1, 10, 8, 1, 9, false, false, true},
      {10, 2, 2, 11, 9, 1, 10, true, false, true},
      {40, 4, 0, 0, 36, 0, 0, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("m = " + std::to_string(c.m));
    auto ui = openWith(c.m);
    ASSERT_TRUE(ui);
    EXPECT_EQ(built(*ui), c.pages);
    EXPECT_EQ(ui->pager()->pageCount(), c.pages);
    // pageInView counts from 0, so four pages open on 3.
    EXPECT_EQ(ui->pager()->pageInView(), c.pages - 1) << "opened on the last page";
    int lines = 0, glows = 0;
    for (const auto& page : ui->pages()) {
      if (!page) continue;
      lines += count(*page->lineLayer(), "line");
      if (page->flashBg) {
        ++glows;
        // With glowPage 0 a glow on any page fails here, because the pages count from 1.
        EXPECT_EQ(page->page(), c.glowPage);
        EXPECT_DOUBLE_EQ(page->flashBg->x(), page->centreOf(c.glowAt).x);
        EXPECT_DOUBLE_EQ(page->flashBg->y(), page->centreOf(c.glowAt).y);
        EXPECT_TRUE(platform::Juggler::main().contains(page->twinkle().get())) << "the glow pulses";
      }
    }
    EXPECT_EQ(glows, c.glowPage ? 1 : 0);
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(flameAt(*ui), std::make_pair(c.flamePage, c.flameAt));
    EXPECT_EQ(ui->pager()->leftActive(), c.leftOn);
    EXPECT_EQ(ui->pager()->rightActive(), c.rightOn);
    EXPECT_EQ(static_cast<bool>(ui->hint()), c.hint);
    if (c.m == 40) {
      // With all 40 opened there is no next acupoint whose effect could be told.
      EXPECT_EQ(ui->effectText()->text(), "");
    }
    if (c.m == 0) {
      EXPECT_EQ(count(*ui->pages()[0]->pointLayer(), "redBg"), 0);
      EXPECT_EQ(count(*ui->pages()[0]->pointLayer(), "light"), 0);
    }
    if (c.m == 10) {
      EXPECT_EQ(count(*ui->pages()[0]->pointLayer(), "light"), 9) << "page 1 fully lit; 5 has its icon";
    }
    // storeRole raises no event, so the page has to be destroyed and opened anew before the next
    // count is read.
    core::ModuleManager::getModule(core::ModuleName::BODILY, false)->destroy();
    frame();
    fillArt();  // the module purged its manager
  }
}

// Every acupoint of every meridian lies above the effect line, the effect line above the HUD,
// and a tap on an acupoint, lit or with its icon, lands on its own point.
TEST_F(MeridianPageTest, AcupointsStayAboveTheEffectLineAndTheirPointsTakeTheTap) {
  // Forty opened acupoints make all four pages exist, so the bounds check reaches every point.
  auto ui = openWith(40);
  ASSERT_TRUE(ui);
  ASSERT_EQ(built(*ui), 4);
  const auto effect = ui->effectText()->getBounds(stage.get());
  EXPECT_LE(effect.bottom(), modules::bottommenu::BottomUI::VIEW_Y) << "the effect line under the HUD";
  for (const auto& page : ui->pages()) {
    SCOPED_TRACE("page " + std::to_string(page->page()));
    const auto& layer = *page->pointLayer();
    for (int i = 0; i < layer.numChildren(); ++i) {
      const auto& o = *layer.getChildAt(i);
      // The flame hangs below its acupoint by the Part's measure and may lick the line.
      if (&o == page->flame().get()) continue;
      // In page space: the page area starts at the pager's top.
      const auto b = o.getBounds(page.get());
      // Adding PAGES_Y turns the page's y into the stage's y, the space in which effect was
      // measured.
      EXPECT_LE(b.bottom() + BodilyUI::PAGES_Y, effect.top()) << o.name() << " reaches into the effect line";
    }
  }
  // The page in view: each point takes the tap at its centre.
  const auto& last = ui->pages()[3];
  // Page 4 holds the ids 31 to 40, and it is the page in view after opening with 40.
  for (int id = 31; id <= 40; ++id) {
    auto b = point(*last, id);
    ASSERT_TRUE(b) << id;
    const auto r = b->getBounds(stage.get());
    const auto* hit = stage->hitTest({r.x + r.width / 2, r.y + r.height / 2});
    ASSERT_TRUE(hit) << id;
    // The hit may be the button itself or something drawn inside it, and both count as the
    // acupoint's own.
    EXPECT_TRUE(hit == b.get() || b->contains(hit)) << id << " is covered by " << hit->name();
  }
}

TEST_F(MeridianPageTest, CountsOutOfRangeOrNotNumbersAreTakenAsTheNearestOrZero) {
  struct Case {
    const char* m;
    int opened, pages;
  };
  // Numbers are held between 0 and 40, so "-3" gives 0 and "55" gives 40. Text that is no number
  // and an empty field both read as 0, which still builds page 1.
  for (const auto& c : {Case{"-3", 0, 1}, Case{"55", 40, 4}, Case{"abc", 0, 1}, Case{"", 0, 1}}) {
    SCOPED_TRACE(c.m);
    storeRole([&](Value& r) {
      r.set("merodian_id", c.m);
      // The points follow the same rule: "x" reads as 0, so the text begins with "0/" while
      // next_ll keeps the fixture's value.
      r.set("curr_ll", "x");
    });
    auto ui = openBodily();
    ASSERT_TRUE(ui);
    EXPECT_EQ(ui->opened(), c.opened);
    EXPECT_EQ(built(*ui), c.pages);
    EXPECT_EQ(ui->needText()->text(), "0/" + fixtureRole()["next_ll"].toText());
    core::ModuleManager::getModule(core::ModuleName::BODILY, false)->destroy();
    frame();
    fillArt();
  }
}

TEST_F(MeridianPageTest, ShowsPointsRatesAndTheNextEffect) {
  auto ui = openWith(9, 120, 120);
  ASSERT_TRUE(ui);
  EXPECT_EQ(ui->needText()->text(), "120/120");
  const Value hero = data::DataManager::getMainHeroData();
  ASSERT_EQ(ui->rateTexts().size(), 4u);
  EXPECT_EQ(ui->rateTexts()[0]->text(), hero["hp_rate"].toText());
  EXPECT_EQ(ui->rateTexts()[3]->text(), hero["agile_rate"].toText());
  // Nine are opened, so the effect line belongs to row 10, the next acupoint, and not to the last
  // one opened.
  const Value row = data::DataManager::getConfigDataById(data::DataManager::T_MERIDIAN_LIST, Value(10));
  EXPECT_EQ(ui->effectText()->text(), row["effect_detail"].toText());
  ASSERT_TRUE(ui->hint());
  EXPECT_TRUE(shows(*ui->hint(), "点击打通"));
  // The hint is a child of the page, so its x can be compared with centreOf without any shift.
  EXPECT_EQ(ui->hint()->parent(), ui->pages()[0].get());
  EXPECT_DOUBLE_EQ(ui->hint()->x(), ui->pages()[0]->centreOf(10).x);
}

TEST_F(MeridianPageTest, OpeningTheTenthBuildsThePageAfterAndMovesFlameAndHint) {
  auto ui = openWith(9);
  ASSERT_TRUE(ui);
  ASSERT_EQ(built(*ui), 1);
  // The push reaches the page while it is open; it is the same BodilyUI that has to grow and
  // redraw.
  pushRole([](Value& r) {
    r.set("merodian_id", "10");
    r.set("curr_ll", "150");
    r.set("next_ll", "130");
  });
  EXPECT_EQ(built(*ui), 2) << "page 2 built";
  EXPECT_EQ(flameAt(*ui), std::make_pair(1, 10)) << "page 1 redrawn lit with the flame on 10";
  // Ten lit points in a row are joined by nine lines.
  EXPECT_EQ(count(*ui->pages()[0]->lineLayer(), "line"), 9);
  ASSERT_TRUE(ui->hint());
  EXPECT_EQ(ui->hint()->parent(), ui->pages()[1].get()) << "the hint moves to 11";
  EXPECT_DOUBLE_EQ(ui->hint()->x(), ui->pages()[1]->centreOf(11).x);
  EXPECT_EQ(ui->needText()->text(), "150/130");
  // Fifteen frames catch the scroll on its way, strictly between 0 and the page width of 640. The
  // 25 after them let it finish.
  frames(15);
  const double mid = ui->pager()->container()->horizontalScrollPosition();
  EXPECT_GT(mid, 0);
  EXPECT_LT(mid, 640);
  frames(25);
  EXPECT_DOUBLE_EQ(ui->pager()->container()->horizontalScrollPosition(), 640) << "scrolled in 0.5 s";
  EXPECT_TRUE(ui->pager()->leftActive());
  EXPECT_FALSE(ui->pager()->rightActive());

  // Acupoint 12 also stands on page 2, so no page is added this time. With 10 of 140 points the
  // next one cannot be opened.
  pushRole([](Value& r) {
    r.set("merodian_id", "11");
    r.set("curr_ll", "10");
    r.set("next_ll", "140");
  });
  EXPECT_EQ(flameAt(*ui), std::make_pair(2, 11)) << "the flame leaves 10 for 11";
  EXPECT_FALSE(ui->pages()[0]->flame());
  EXPECT_FALSE(ui->hint()) << "too few points: the hint goes";
  EXPECT_EQ(built(*ui), 2);
}

TEST_F(MeridianPageTest, TheNextAcupointSendsTheRequestOrToastsTheShortfall) {
  {
    // Exactly as many points as needed is enough: 120 of 120 sends the request and raises no
    // toast.
    auto ui = openWith(9, 120, 120);
    auto next = point(*ui->pages()[0], 10);
    ASSERT_TRUE(next);
    press(next);
    EXPECT_FALSE(ui->tip()) << "the next acupoint never shows a tooltip";
    // The request belongs to the release, so a press alone must leave the record empty.
    EXPECT_TRUE(sent("03009").empty()) << "nothing on the touch's start";
    release(next);
    waitRequests(1);
    const Value req = sent("03009")[0];
    EXPECT_EQ(req["mod"].toInt(), 3);
    EXPECT_EQ(req["act"].toInt(), 9);
    EXPECT_EQ(req.keys().size(), 2u) << "no further fields";
    // Once the request is out the pager is held, and the acupoint still takes the second tap
    // below.
    EXPECT_TRUE(ui->pager()->suspended());
    frame(400);
    tapOn(next);
    waitRequests(2);  // two taps, two requests
    EXPECT_TRUE(toasts.empty());
    core::ModuleManager::getModule(core::ModuleName::BODILY, false)->destroy();
    fillArt();
  }
  // One point short is refused on the client: the hint is missing and the tap ends in a toast that
  // names both numbers.
  auto ui = openWith(9, 119, 120);
  EXPECT_FALSE(ui->hint());
  tapOn(point(*ui->pages()[0], 10));
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_EQ(toasts[0], "历练值不足(119/120),无法打通经脉穴位");
  // A request would have reached the stand-in by the time the HUD's own one does.
  testnet::pumpFor(100);
  // The record still holds the two requests from the first half, so an unchanged total of 2 shows
  // that the refused tap sent none.
  EXPECT_EQ(sent("03009").size(), 2u) << "nothing more sent";
}

TEST_F(MeridianPageTest, OtherAcupointsShowTheirEffectWhileHeld) {
  auto ui = openWith(5);
  // With 5 opened the next is 6, so 3 stands for the opened acupoints and 8 for those still
  // locked.
  for (int id : {3, 8}) {
    SCOPED_TRACE(id);
    auto b = point(*ui->pages()[0], id);
    ASSERT_TRUE(b);
    press(b);
    ASSERT_TRUE(ui->tip());
    const Value row = data::DataManager::getConfigDataById(data::DataManager::T_MERIDIAN_LIST, Value(id));
    EXPECT_TRUE(shows(*ui->tip(), row["effect_detail"].toText()));
    const auto centre = ui->pages()[0]->centreOf(id);
    // The tooltip hangs on the screen and not on the page, so the page area's top is added to the
    // acupoint's y before the offset of 150.
    EXPECT_DOUBLE_EQ(ui->tip()->y(), BodilyUI::PAGES_Y + centre.y - 150);
    EXPECT_DOUBLE_EQ(ui->tip()->x(), centre.x - 150);
    EXPECT_EQ(ui->tip()->parent(), ui.get());
    frames(10);
    EXPECT_TRUE(ui->tip()) << "held";
    release(b);
    EXPECT_FALSE(ui->tip());
    frame(400);
  }
  // Neither an opened nor a locked acupoint asks the server for anything, even after press and
  // release.
  EXPECT_TRUE(sent("03009").empty());
}

TEST_F(MeridianPageTest, TellsTheLessonOnlyAtItsSecondStep) {
  auto ui = openWith(9);
  for (int step : {1, 2, 3}) {
    SCOPED_TRACE(step);
    // step is static and read when the push arrives, so it is set first.
    modules::guide::Guide05::step = step;
    // A new recorder in each round starts from 0, so the expected 1 at step 2 cannot come from an
    // earlier push.
    testsupport::BusRecorder rec({events::ModuleMsgEvent::GUIDE_BODIY_STEP});
    // The count stays at 9, so the event follows from the role push itself and does not need a
    // newly opened acupoint.
    pushRole([](Value& r) { r.set("merodian_id", "9"); });
    EXPECT_EQ(rec.count(events::ModuleMsgEvent::GUIDE_BODIY_STEP), step == 2 ? 1 : 0);
  }
}

TEST_F(MeridianPageTest, TheHudLeavesOutItsHintWhileThePageShows) {
  // Starting from 0 points makes sure the HUD shows no hint before the page opens; the raise to
  // 200 comes only while the page is there.
  pushRole([](Value& r) { r.set("curr_ll", "0"); });
  ASSERT_FALSE(shows(ui(), "进入冲穴"));
  auto page = openBodily();
  ASSERT_TRUE(page);
  pushRole([](Value& r) { r.set("curr_ll", "200"); });
  EXPECT_FALSE(shows(ui(), "进入冲穴"));
}

TEST_F(MeridianPageTest, DestroyTakesEveryPulseAndFlameOffTheClock) {
  // Ten opened spreads the animations over two pages: the flame stands on 10 on page 1 and the
  // glow on 11 on page 2.
  auto ui = openWith(10);
  // These pointers keep both animations alive past destroy, so the juggler can still be asked
  // about them.
  auto glow = ui->pages()[1]->twinkle();
  auto flame = ui->pages()[0]->flame();
  ASSERT_TRUE(glow);
  ASSERT_TRUE(flame);
  ASSERT_TRUE(platform::Juggler::main().contains(flame.get()));
  core::ModuleManager::getModule(core::ModuleName::BODILY, false)->destroy();
  EXPECT_FALSE(platform::Juggler::main().contains(glow.get()));
  EXPECT_FALSE(platform::Juggler::main().contains(flame.get()));
}

}  // namespace
