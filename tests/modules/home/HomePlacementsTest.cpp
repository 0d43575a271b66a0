// The places the tutorial points at on the home screen, read from the display list: building
// centres, the tours' click quads, the task and lottery buttons and the portrait, and a control
// table laid out around them without overlaps.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "HomeScreenFixture.h"
#include "modules/start/ui/StartUI.h"
#include "support/home/StubModules.h"
#include "support/screen/ScreenCheck.h"

using hometest::HomeScreenTest;
using hometest::role;
using modules::home::HomeUI;
using platform::Rectangle;
using platform::Value;
using testsupport::StubModules;
using testsupport::stageBounds;

namespace {

// All eight ids are listed as open, so the screen adds no grey building and each one reacts to a
// tap by opening its module.
constexpr const char* kAllBuildings = "1,2,3,4,5,6,7,8";

struct Building {
  int id;
  const char* module;
  Rectangle tour;  // the tour's click quad
};
// The centre of each quad is the point the building must stand on. For id 1 that is x 145 + 40 =
// 185 and y 580 + 40 = 620; id 3 has a quad 90 high, so its y is 371 + 45 = 416. Moving a building
// means moving its quad here and in the tour together.
const Building kBuildings[] = {
    {1, "biwuchang.BiWuChang", {145, 580, 80, 80}}, {2, "top.Top", {25, 212, 80, 80}},
    {3, "buddhist.Buddhist", {434, 371, 80, 90}},   {4, "hock.Hock", {340, 486, 80, 80}},
    {5, "heroTemple.HeroTemple", {275, 339, 80, 80}}, {6, "side.Side", {330, 225, 80, 80}},
    {7, "gem.Gem", {125, 409, 80, 80}},             {8, "friend.Friend", {15, 440, 80, 80}},
};

platform::Point centre(const Rectangle& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

bool overlap(const Rectangle& a, const Rectangle& b) { return !a.intersection(b).isEmpty(); }

class HomePlacements : public HomeScreenTest {
 protected:
  void SetUp() override {
    HomeScreenTest::SetUp();
    StubModules::registerNames({"buddhist.Buddhist", "hock.Hock", "heroTemple.HeroTemple", "side.Side",
                                "friend.Friend"});
  }
  // Shows every optional control at once: 14 brings the task button, 19 or 20 the tower, 21 the
  // lottery, 22 the weapon, a sum_pay of 0 the first recharge, and the static flag the card
  // button. The flag is set again here because a test in this suite turns it off.
  void buildFull() {
    modules::start::StartUI::needCardBtn = true;
    build(role(kAllBuildings, "14,19,20,21,22", Value(0)));
  }
  // The building's button (the entry's second layer; the first is its hit rectangle).
  platform::DisplayObjectPtr button(int id) const {
    // The child count is checked before index 1 is read, so an entry with nothing but its hit
    // rectangle gives null, as an unknown id does.
    for (const auto& e : ui->buildings())
      if (e.id == id && e.layer->numChildren() > 1) return e.layer->getChildAt(1);
    return nullptr;
  }
  // The controls of the home screen's table that stand on screen, by tag.
  std::vector<std::pair<std::string, Rectangle>> controls() const {
    std::vector<std::pair<std::string, Rectangle>> out;
    for (const char* tag : {"headBg", "mallBtn", "ybBtn", "lotteryBtn", "activeBtn", "cardBtn", "fristPayBtn",
                            "taskBtn", "wulinBtn", "_shenbingBtn", "prizeBox", "gameSetBtn", "chatBtn"}) {
      // A control that is not shown comes back null and is left out, so the size of the list tells
      // how many controls stand on screen.
      if (auto c = ui->control(tag)) out.emplace_back(tag, stageBounds(*c));
    }
    // The portrait is reached through its own accessor and goes in last, which the pair check
    // below relies on.
    out.emplace_back("headBox", stageBounds(*ui->headBox()));
    return out;
  }
  // Compares each pair of controls once, then each control with each building. Fourteen controls
  // make 14 * 13 / 2 = 91 pairs. The layout name only marks the failure message.
  void expectNoOverlaps(const char* layout) {
    const auto cs = controls();
    for (std::size_t i = 0; i < cs.size(); ++i) {
      // Starting at i + 1 skips a control against itself and the mirrored pairs. The header
      // background comes first in the list and the portrait last, so testing their names in that
      // one order is enough.
      for (std::size_t k = i + 1; k < cs.size(); ++k) {
        // The portrait and the header background are one control.
        if (cs[i].first == "headBg" && cs[k].first == "headBox") continue;
        EXPECT_FALSE(overlap(cs[i].second, cs[k].second)) << layout << ": " << cs[i].first << " / " << cs[k].first;
      }
      // Child 0 is the hit rectangle, so what must stay free is the area that takes taps, not the
      // picture drawn over it. Buildings are not compared with one another.
      for (const auto& e : ui->buildings())
        EXPECT_FALSE(overlap(cs[i].second, stageBounds(*e.layer->getChildAt(0))))
            << layout << ": " << cs[i].first << " / building " << e.id;
    }
  }
};

}  // namespace

// Ties three sources together: the anchor table, the picture as it stands on the stage, and the
// tour's quad must agree on one point for each id.
TEST_F(HomePlacements, BuildingsStandOnTheirAnchorsUnderTheToursQuads) {
  buildFull();
  for (const auto& b : kBuildings) {
    const auto anchor = HomeUI::sceneAnchor(b.id);
    auto btn = button(b.id);
    ASSERT_TRUE(btn) << b.id;
    const auto c = centre(stageBounds(*btn));
    EXPECT_DOUBLE_EQ(c.x, anchor.x) << b.id;
    EXPECT_DOUBLE_EQ(c.y, anchor.y) << b.id;
    const auto q = centre(b.tour);
    EXPECT_DOUBLE_EQ(q.x, anchor.x) << b.id;
    EXPECT_DOUBLE_EQ(q.y, anchor.y) << b.id;
  }
  // Id 9 passes the ui_scene filter but has no module, so its anchor keeps it out of the player's
  // reach.
  EXPECT_LT(HomeUI::sceneAnchor(9).x, 0) << "id 9 lies off screen";
}

TEST_F(HomePlacements, TaskLotteryAndPortraitLieInsideTheirSpots) {
  buildFull();
  ASSERT_TRUE(ui->taskClip());
  const auto task = stageBounds(*ui->taskClip());
  EXPECT_DOUBLE_EQ(centre(task).x, 450);
  EXPECT_DOUBLE_EQ(centre(task).y, 172);
  // The spot is centred on the same point as the button, 400 + 50 = 450 and 122 + 50 = 172, so
  // this check adds the size limit: no side may reach further than 50 from the centre.
  testsupport::expectInside(ui->taskClip(), {400, 122, 100, 100});
  ASSERT_TRUE(ui->control("lotteryBtn"));
  testsupport::expectInside(ui->control("lotteryBtn"), {500, 320, 140, 100});
  ASSERT_TRUE(ui->headBox()->portrait());
  testsupport::expectInside(ui->headBox(), {0, 0, 140, 100});
}

TEST_F(HomePlacements, NoControlOverlapsAnotherOrABuilding) {
  buildFull();
  // Thirteen tags plus the portrait. A control missing here would make the overlap check pass
  // without testing it.
  EXPECT_EQ(controls().size(), 14u) << "every control shown";
  expectNoOverlaps("all shown");
  destroyUi();
  modules::start::StartUI::needCardBtn = false;
  build(role(kAllBuildings, "", Value(1)));
  // Six of the fourteen are gone: task, tower, lottery and weapon with the empty open_scene, the
  // first recharge with a sum_pay of 1, and the card button with its flag.
  EXPECT_EQ(controls().size(), 8u) << "only the always-shown ones";
  expectNoOverlaps("always shown");
}

TEST_F(HomePlacements, ATapAtEachAnchorOpensThatBuilding) {
  // The screen is rebuilt and the record cleared for each building, so the list of opened names
  // must hold exactly the one module of this tap.
  for (const auto& b : kBuildings) {
    buildFull();
    StubModules::reset();
    const auto a = HomeUI::sceneAnchor(b.id);
    tap(a.x, a.y);
    EXPECT_EQ(StubModules::openedNames(), std::vector<std::string>{b.module}) << b.id;
    destroyUi();
  }
}
