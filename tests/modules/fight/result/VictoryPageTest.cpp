// The victory page on the result panel, on the virtual clock: sound, stars, rating, buttons and
// notices; lines, the experience window, the items' layout and sequence; replays and reuse.
#include <cmath>

#include "core/Global.h"
#include "core/SoundName.h"
#include "data/DataManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/chuangdang/model/ChuangdangModel.h"
#include "modules/fight/model/FightModel.h"
#include "modules/fight/view/victory/ExplodeItemBox.h"
#include "modules/fight/view/victory/FightVictory.h"
#include "modules/fight/view/victory/ItemBoxBgEffect.h"
#include "modules/fight/view/victory/StarEffect.h"
#include "platform/anim/Juggler.h"
#include "support/fight/ResultFixture.h"

namespace {

using events::ModuleMsgEvent;
using modules::fight::ExplodeItemBox;
using modules::fight::FightModel;
using modules::fight::FightVictory;
using platform::Value;
using testsupport::ResultTest;
using M = FightModel;

// Follows the victory page from the moment it is shown, through stars, rating, buttons and item
// boxes. Time moves when a test calls runFor or runUntil, in seconds, while now() and the volume
// logs use milliseconds. The panel and its page are reused between showings, so several tests show
// more than one battle and check that nothing of the last one remains.
class VictoryPageTest : public ResultTest {
 protected:
  std::shared_ptr<FightVictory> page() const { return panel->victory(); }
  // This origin has no close step of its own and is not a story stage, so neither routes nor stage
  // progress come into these tests. Victory values 1 to 3 are wins.
  void showWon(const Value& a, int victory = 1) {
    setBattle(M::FROM_XIURU, victory, a);
    showPanel();
  }
  bool buttons() const { return panel->replayButton()->visible() && panel->closeButton()->visible(); }
  double volumeAt(const testsupport::RecordingAudio::Voice* v, double ms) {
    // Starting at -1 keeps an empty log from passing as silence. The half millisecond allows for
    // rounding of the times.
    double vol = -1;
    for (const auto& [t, x] : v->volumeLog)
      if (t <= ms + 0.5) vol = x;
    return vol;
  }
};

TEST_F(VictoryPageTest, SoundStarsRatingThenButtonsAndNoticesOnce) {
  // Taken before the panel is shown, so the times in the comments below count from the showing.
  const double t0 = now();
  showWon(award(3));
  const auto voices = audio->voicesOf(std::string(core::SoundName::Victory));
  ASSERT_EQ(voices.size(), 1u);
  EXPECT_NEAR(volumeAt(voices[0], t0), 0, 0.05);
  EXPECT_FALSE(buttons());
  runFor(0.2);
  EXPECT_EQ(page()->stars()->popped(), 0);
  runFor(0.1);  // 0.3 s
  EXPECT_EQ(page()->stars()->popped(), 1);
  runFor(0.5);  // 0.8 s
  EXPECT_EQ(page()->stars()->popped(), 3);
  EXPECT_FALSE(page()->ratingShown());
  runFor(0.1);  // 0.9 s: the rating waits 0.2 s after the last star
  EXPECT_FALSE(page()->ratingShown());
  runFor(0.1);  // 1.0 s
  EXPECT_TRUE(page()->ratingShown());
  // The fade is full by now, at 1.0 s; the next line looks back at 0.5 s in the same log.
  EXPECT_NEAR(volumeAt(voices[0], now()), 1, 0.05);
  EXPECT_LT(volumeAt(voices[0], t0 + 500), 0.9);  // rises over the first second
  EXPECT_FALSE(buttons());
  EXPECT_EQ(heard(ModuleMsgEvent::PUBLIC_MSG).size(), 0u);
  ASSERT_TRUE(runUntil([&] { return buttons(); }, 2));
  // The rating stays on its last pose.
  EXPECT_TRUE(page()->ratingShown());
  const auto notices = heard(ModuleMsgEvent::PUBLIC_MSG);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].args[0][0]["words"].toText(), "获得铜钱100");
  // Two more seconds show that the notice is not sent again after the buttons have come.
  runFor(2);
  EXPECT_EQ(heard(ModuleMsgEvent::PUBLIC_MSG).size(), 1u);
}

// Without stars the rating row is gone, and the first line moves up to kLineTop. The rating has no
// last star to follow and comes between 0.15 and 0.25 s after the showing.
TEST_F(VictoryPageTest, NoStarsNoRatingRowAndTheButtonsFollowSoon) {
  showWon(award(0));
  EXPECT_FALSE(page()->rateCaption()->visible());
  EXPECT_FALSE(page()->stars()->visible());
  EXPECT_DOUBLE_EQ(page()->lines()[0].caption->y(), FightVictory::kLineTop);
  runFor(0.15);
  EXPECT_FALSE(page()->ratingShown());
  runFor(0.1);
  EXPECT_TRUE(page()->ratingShown());
  EXPECT_TRUE(runUntil([&] { return buttons(); }, 2));
}

// "set" holds the fields put over the default award, and "star" decides whether the rating row
// takes the first place.
struct LineCase {
  const char* name;
  std::vector<std::pair<const char*, Value>> set;
  int star;
  std::vector<std::string> shown;  // captions top to bottom
};

// Lines stack without gaps. A zero amount hides its line both as the text "0" and as the number 0,
// which the second case mixes on purpose.
TEST_F(VictoryPageTest, HiddenLinesTakeNoRoom) {
  const std::vector<LineCase> cases = {
      {"all but prestige", {}, 2, {"获得经验", "获得银币", "获得历练值"}},
      {"no exp, no silver", {{"exp", Value("0")}, {"money", Value(0)}}, 0, {"获得历练值"}},
      {"every line", {{"popularity", Value("5")}, {"gx", Value("6")}, {"sq", Value("7")}}, 1,
       {"获得经验", "获得银币", "获得历练值", "获得声望", "阵营贡献度", "获得士气"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Value a = award(c.star);
    for (const auto& [k, v] : c.set) a.set(k, v);
    showWon(a);
    std::vector<std::string> got;
    // With stars the rating row takes one step first. In the first case the three lines therefore
    // stand one, two and three steps below kLineTop.
    double y = FightVictory::kLineTop + (c.star > 0 ? FightVictory::kLineStep : 0);
    for (const auto& l : page()->lines()) {
      if (!l.caption->visible()) continue;
      got.push_back(l.caption->text());
      EXPECT_DOUBLE_EQ(l.caption->y(), y) << l.caption->text();
      EXPECT_DOUBLE_EQ(l.value->y(), y);
      y += FightVictory::kLineStep;
    }
    EXPECT_EQ(got, c.shown);
    if (c.star > 0) {
      EXPECT_DOUBLE_EQ(page()->stars()->y(), FightVictory::kLineTop + 20);
    }
    EXPECT_EQ(page()->levelText()->text(), "LV.12");
    // The page is reused by the next case, so this showing runs to its end first.
    ASSERT_TRUE(runUntil([&] { return buttons(); }, 3));
  }
}

// The width is 425 times current over needed, held between 0 and 425: 60 of 100 gives 255, 150 of
// 100 stops at 425, and -5 gives 0. With nothing needed, 0 of 0 counts as full rather than
// dividing. The width is there as soon as the page is shown.
TEST_F(VictoryPageTest, ExperienceWindow) {
  struct Case {
    Value cur, sum;
    double width;
  };
  const std::vector<Case> cases = {{Value("60"), Value("100"), 255},  {Value(100), Value(100), 425},
                                   {Value(0), Value(0), 425},         {Value("0"), Value("100"), 0},
                                   {Value(150), Value(100), 425},     {Value(-5), Value(100), 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cur.toText() + "/" + c.sum.toText());
    Value a = award(0);
    a.set("currExp", c.cur);
    a.set("sumExp", c.sum);
    showWon(a);
    EXPECT_DOUBLE_EQ(page()->expWindow(), c.width);
  }
}

TEST_F(VictoryPageTest, FiveItemsEquipmentBurstsOneAfterAnotherThenTheRestTogether) {
  showWon(award(3, {"239", "1001", "4001", "1002", "2001"}));
  // Held by reference, so the later waits see the list grow as boxes are added.
  auto& boxes = page()->boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0]->_itemData["id"].toText(), "1001");
  EXPECT_TRUE(boxes[0]->bursting());
  // The second box comes after the first burst has gone far enough to start its box, so the two
  // pieces of equipment do not burst together.
  ASSERT_TRUE(runUntil([&] { return boxes.size() >= 2; }, 3));
  EXPECT_TRUE(boxes[0]->started());
  EXPECT_EQ(boxes[1]->_itemData["id"].toText(), "1002");
  EXPECT_TRUE(boxes[1]->bursting());
  ASSERT_TRUE(runUntil([&] { return boxes.size() >= 3; }, 3));
  // The three others come in the same frame.
  ASSERT_EQ(boxes.size(), 5u);
  for (const auto& b : boxes) EXPECT_TRUE(b->started());
  // Equipment comes first in award order, 1001 then 1002, followed by the rest in award order:
  // 239, 4001, 2001.
  const std::vector<std::string> ids = {"1001", "1002", "239", "4001", "2001"};
  // Four steps are the rating row and the three lines that the default award shows.
  const double top = FightVictory::kLineTop + 4 * FightVictory::kLineStep;
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(boxes[i]->_itemData["id"].toText(), ids[i]);
    // Four boxes fill a row, 125 apart from x 60. Index 3 stands at 435, and index 4 goes back to
    // 60, 105 lower.
    EXPECT_DOUBLE_EQ(boxes[i]->x(), 60 + static_cast<double>(i % 4) * 125) << i;
    EXPECT_DOUBLE_EQ(boxes[i]->y(), top + (i >= 4 ? 105 : 0)) << i;
    EXPECT_TRUE(boxes[i]->tipsEnabled());
  }
  // Glows for equipment and gems, none for plain items.
  EXPECT_TRUE(boxes[0]->glow());
  EXPECT_TRUE(boxes[3]->glow());
  EXPECT_FALSE(boxes[2]->glow());
  EXPECT_FALSE(boxes[4]->glow());
  EXPECT_DOUBLE_EQ(boxes[3]->glow()->scaleX(), 1.16);
  EXPECT_DOUBLE_EQ(boxes[3]->glow()->x(), -6.5);
  EXPECT_NEAR(boxes[3]->glow()->fps(), 9, 1e-9);
}

// Three boxes begin at 140 instead of 60 with the same spacing, so the third stands at 140 + 2 *
// 125 = 390. None of them is equipment, so they all come within the first second.
TEST_F(VictoryPageTest, ThreeItemsStartAtTheNarrowColumn) {
  showWon(award(1, {"239", "2001", "5102"}));
  ASSERT_TRUE(runUntil([&] { return page()->boxes().size() == 3; }, 1));
  EXPECT_DOUBLE_EQ(page()->boxes()[0]->x(), 140);
  EXPECT_DOUBLE_EQ(page()->boxes()[2]->x(), 390);
}

TEST_F(VictoryPageTest, ReplayPopsTheStarsAgainWithoutBurstsOrNotices) {
  showWon(award(2, {"1001", "239"}));
  ASSERT_TRUE(runUntil([&] { return buttons() && page()->boxes().size() == 2; }, 5));
  // A copy of the pointers: the later comparison then tests that the same box objects are kept,
  // not just equal ones.
  const auto first = page()->boxes();
  FightModel::getInstance().isReplay = true;
  showPanel();
  EXPECT_FALSE(buttons());
  EXPECT_FALSE(page()->ratingShown());
  // The count goes back to 0 on the new showing and must reach 2 again before the rating.
  EXPECT_EQ(page()->stars()->popped(), 0);
  EXPECT_EQ(page()->boxes(), first);
  for (const auto& b : page()->boxes()) EXPECT_FALSE(b->bursting());
  ASSERT_TRUE(runUntil([&] { return page()->ratingShown(); }, 2));
  EXPECT_EQ(page()->stars()->popped(), 2);
  ASSERT_TRUE(runUntil([&] { return buttons(); }, 2));
  // The one notice is from the first showing, since the bus is not cleared in between.
  EXPECT_EQ(heard(ModuleMsgEvent::PUBLIC_MSG).size(), 1u);
  EXPECT_EQ(page()->lines()[0].value->text(), "50");
}

TEST_F(VictoryPageTest, RatingWaitsForNothingOnceTheBattleIsLeft) {
  showWon(award(1));
  // Emptying the result stands for leaving the battle while the stars still play. The pending
  // steps must notice it and stop, so neither the rating nor the buttons come.
  FightModel::getInstance().battleResult = Value();
  runFor(2);
  EXPECT_FALSE(page()->ratingShown());
  EXPECT_FALSE(buttons());
}

TEST_F(VictoryPageTest, StarsWithoutACallbackDoNothingAtZero) {
  auto stars = std::make_shared<modules::fight::StarEffect>();
  // The juggler's size before and after shows that zero stars leave no animation or delayed call
  // behind, even with no callback given.
  const auto before = platform::Juggler::main().size();
  stars->showStar(0);
  EXPECT_EQ(platform::Juggler::main().size(), before);
  for (const auto& s : stars->stars()) EXPECT_FALSE(s->visible());
  stars->showStar(7);  // more than three shows three
  runFor(1);
  EXPECT_EQ(stars->popped(), 3);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(stars->stars()[i]->visible());
    // At rest the stars stand 52 apart, at 0, 52 and 104, at full size and opacity.
    EXPECT_DOUBLE_EQ(stars->stars()[i]->x(), 52.0 * static_cast<double>(i));
    EXPECT_DOUBLE_EQ(stars->stars()[i]->scaleX(), 1);
    EXPECT_DOUBLE_EQ(stars->stars()[i]->alpha(), 1);
  }
}

TEST_F(VictoryPageTest, GlowBoxGlowsOnlyForPreciousKinds) {
  for (const auto& [id, glows] : std::vector<std::pair<const char*, bool>>{
           {"1001", true}, {"4001", true}, {"5102", true}, {"239", false}, {"2001", false}}) {
    SCOPED_TRACE(id);
    auto box = std::make_shared<modules::fight::ItemBoxBgEffect>(
        data::DataManager::getConfigDataById("base_item", Value(id)));
    EXPECT_EQ(box->glow() != nullptr, glows);
    // clear() must let go of the glow, so a glow box can be emptied whatever its item kind was.
    box->clear();
    EXPECT_EQ(box->glow(), nullptr);
  }
}

TEST_F(VictoryPageTest, AwardsOfTheWrongShapeCrashNothing) {
  auto& stages = modules::chuangdang::ChuangdangModel::getInstance();
  stages.openMapList = Value::array({Value::object({{"map_id", "1"}})});
  // A wrong shape must cost no more than its own part. In the mixed list, 5 is no record and id
  // 999 is not expected to give a box, which leaves 239 and so at most one box.
  const std::vector<std::pair<const char*, Value>> bad = {
      {"nodeAward", Value("1001")},
      {"nodeAward", Value::array({Value(5), Value::object({{"id", "999"}}), Value::object({{"id", "239"}})})},
      {"tipWords", Value("words")},
      {"mapInfo", Value("1")},
      {"nodeInfo", Value::object({{"node_id", "5"}})},
  };
  for (const auto& [key, v] : bad) {
    SCOPED_TRACE(key);
    bus.clear();
    Value a = award(1);
    a.set(key, v);
    // A story stage, because the map and node records are merged for that origin and would
    // otherwise not be looked at.
    setBattle(M::FROM_NORMAL, 1, a);
    showPanel();
    ASSERT_TRUE(runUntil([&] { return buttons(); }, 3));
    EXPECT_LE(page()->boxes().size(), 1u);
    // The default tipWords give one notice; replaced by plain text, they give none. The bus is
    // cleared per case, so the count belongs to this one.
    EXPECT_EQ(heard(ModuleMsgEvent::PUBLIC_MSG).size(), std::string(key) == "tipWords" ? 0u : 1u);
    EXPECT_EQ(stages.openMapList.size(), 1u);
    EXPECT_EQ(stages.gatewayList.size(), 0u);
  }
}

// Alternates awards of five and two items, so boxes must be put aside after a large award and
// taken again for the next. The boxes in use and those kept together stay within five.
TEST_F(VictoryPageTest, ThirtyBattlesMakeNoNewBoxesAfterTheFirst) {
  const std::vector<std::string> five = {"239", "1001", "4001", "1002", "2001"};
  int madeAfterFirst = 0;
  int childrenFive = -1, childrenTwo = -1;
  for (int i = 0; i < 30; ++i) {
    showWon(award(3, i % 2 ? std::vector<std::string>{"239", "1001"} : five), 1 + i % 3);
    ASSERT_TRUE(runUntil([&] { return buttons() && page()->boxes().size() == (i % 2 ? 2u : 5u); }, 5)) << i;
    EXPECT_LE(page()->boxes().size() + page()->cached(), 5u);
    // made() counts over the whole run of the program, so the number after the first battle is the
    // base, not zero.
    if (i == 0) madeAfterFirst = ExplodeItemBox::made();
    // Nothing piles up on the page or in the rating player between showings.
    int& children = i % 2 ? childrenTwo : childrenFive;
    const int now = page()->numChildren() + page()->rating()->numChildren();
    if (children < 0) children = now;
    EXPECT_EQ(now, children) << i;
    tap(*panel->closeButton());
    // Closing gives up the rating player, so the next showing has to get one again.
    EXPECT_FALSE(page()->rating());
  }
  EXPECT_EQ(ExplodeItemBox::made(), madeAfterFirst);
}

}  // namespace

namespace {

// The page as drawn: the experience fill shows only inside its window, the stars and the rating
// over the backdrop. A PNG of the frame goes to the test output.
TEST_F(VictoryPageTest, DrawnExperienceWindowAndStars) {
  Value a = award(3, {"1001", "239"});
  a.set("currExp", 50);
  a.set("sumExp", 100);  // a window of 212.5 points
  showWon(a);
  ASSERT_TRUE(runUntil([&] { return buttons(); }, 5));
  auto snap = render->snap();
  ASSERT_TRUE(snap && snap->ok());
  // Takes a point in the page's own coordinates and reads the pixel there, so the numbers below
  // hold wherever the page stands on the stage.
  const auto at = [&](double x, double y) {
    const auto p = page()->localToGlobal({x, y});
    return snap->at(static_cast<int>(p.x), static_cast<int>(p.y));
  };
  // The window starts at x 170 + 25 = 195 and is 212.5 wide, so it ends at 407.5. The points at
  // 200 and 395 lie inside and must show the fill; those at 180 and 425 lie outside.
  const double barY = 110 + 15;
  EXPECT_TRUE(at(170 + 25 + 5, barY).near(0x20C020, 8)) << at(170 + 25 + 5, barY).text();
  EXPECT_TRUE(at(170 + 25 + 200, barY).near(0x20C020, 8)) << at(170 + 25 + 200, barY).text();
  // Left of the window and right of its end: the bar's back.
  EXPECT_TRUE(at(170 + 10, barY).near(0x202020, 8)) << at(170 + 10, barY).text();
  EXPECT_TRUE(at(170 + 25 + 230, barY).near(0x202020, 8)) << at(170 + 25 + 230, barY).text();
  // The first star, at its rest.
  const auto star = page()->stars()->stars()[0];
  // The star's centre, mapped from its own coordinates, so its position and scale need no separate
  // sums.
  const auto c = star->localToGlobal({star->width() / 2, star->height() / 2});
  EXPECT_TRUE(snap->at(static_cast<int>(c.x), static_cast<int>(c.y)).near(0xE03030, 8));
  std::string png = testsupport::outputPath("result_victory_page.png");
  EXPECT_TRUE(render->renderer().savePng(png));
}

}  // namespace
