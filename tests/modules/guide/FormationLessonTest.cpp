// The formation lessons on the real formation page with the HUD: the drag, the close button, the
// adventure entry, for the front row ("5", Guide04) and the middle row ("6", Guide17).
#include <gtest/gtest.h>

#include "LessonFixture.h"
#include "core/MessageManager.h"
#include "data/DataManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/guide/GuideSteps.h"
#include "platform/input/TouchProcessor.h"
#include "platform/text/TextField.h"
#include "support/data/BusRecorder.h"
#include "support/home/StubModules.h"
#include "support/net/Loopback.h"

using modules::guide::FormationLesson;
using modules::guide::Guide04;
using modules::guide::Guide17;

namespace {

// One lesson variant: the digit that selects it in the guide string, the point the hand glides to,
// and the tip shown at the bench.
struct Row {
  const char* slot;
  double toX, toY;
  const char* benchTip;
};

// Runs each test once per Row, on a formation page built with that row's guide string. The lesson
// moves through three pictures: drag a hero, close the page, press the adventure entry.
class FormationLessonTest : public guidetest::LessonTest, public ::testing::WithParamInterface<Row> {
 protected:
  // Gives a borrowed pointer, null once the lesson has ended, so tests ask for it again instead of
  // keeping it.
  FormationLesson* lesson() const {
    if (std::string(GetParam().slot) == "5") return Guide04::mySp.get();
    return Guide17::mySp.get();
  }
  // Read from the class and not from the lesson, so it still works after the lesson is gone.
  int step() const { return std::string(GetParam().slot) == "5" ? Guide04::step : Guide17::step; }
  // The slot digit goes fifth, for example "0,0,0,0,5,0,0,0" for the front row.
  std::string setp() const { return std::string("0,0,0,0,") + GetParam().slot + ",0,0,0"; }
  bool hasText(const std::string& s) const {
    bool found = false;
    walk(*lesson(), [&](const platform::DisplayObject& o) {
      if (auto* t = dynamic_cast<const platform::TextField*>(&o)) found = found || t->text() == s;
    });
    return found;
  }
  // Visits an object before its children, at any depth, so hasText also finds text nested inside
  // tips.
  template <class F>
  static void walk(const platform::DisplayObject& o, const F& f) {
    f(o);
    if (auto* c = dynamic_cast<const platform::DisplayObjectContainer*>(&o))
      for (int i = 0; i < c->numChildren(); ++i) walk(*c->getChildAt(i), f);
  }
  // A drag the page takes: the field hero 9003 to slot 23.
  void dragFieldHero() {
    modules::common::TeamHeadBoxPtr head;
    for (auto& h : team->_changeTeamArea->_headBoxArr)
      if (h->myData.get("id").toInt() == 9003) head = h;
    ASSERT_TRUE(head);
    // Touches are given in stage coordinates, so the head's bounds are taken relative to the
    // stage.
    const auto b = head->getBounds(stage.get());
    const auto* slot = modules::team::ChangeTeamArea::slotOf(23);
    auto& t = stage->touches();
    t.began(b.x + 20, b.y + 20);
    t.moved(slot->x + 53, slot->y + 50);
    t.ended(slot->x + 53, slot->y + 50);
  }
  // The drag answered by the queued "03008".
  void pictureTwo() {
    (*server)->queueReply("03008", R"({"data":{}})");
    // The reply must be queued before the drag that asks for it. The waits then follow the order
    // of events: the hero's position becomes 23, the hero data is set again, and only that moves
    // the lesson to picture 2.
    dragFieldHero();
    ASSERT_TRUE(pumpUntil([&] {
      return data::DataManager::getHeroDataById(platform::Value(9003)).get("f_position").toInt() == 23;
    }));
    // The hero push that follows an accepted change.
    data::DataManager::setData("hero_data", data::DataManager::getData("hero_data"));
    ASSERT_TRUE(pumpUntil([&] { return lesson() && lesson()->picture() == 2; }));
  }
};

TEST_P(FormationLessonTest, PictureOneLocksTheHudBlocksTheCloseButtonAndTheHandGlidesAgainAndAgain) {
  // Chosen before the page is built, because building it starts the lesson.
  handPicture(true);
  buildTeam(setp());
  ASSERT_TRUE(lesson());
  EXPECT_TRUE(navHolds(lesson()));
  EXPECT_EQ(layers.NavLayer->getChildIndex(lesson()), layers.NavLayer->numChildren() - 1) << "above the HUD";
  EXPECT_EQ(step(), 0);
  EXPECT_TRUE(ui().locked());
  EXPECT_TRUE(hasText(GetParam().benchTip));
  EXPECT_TRUE(hasText("将侠客拖至此处"));

  testsupport::BusRecorder bus({modules::team::TeamUI::GUIDE_TEAM_STEP});
  // This is the close button's spot; the same tap closes the page later, in picture 2.
  tap(590, 177);
  EXPECT_EQ(bus.count(modules::team::TeamUI::GUIDE_TEAM_STEP), 0);
  EXPECT_TRUE(team->parent()) << "the page stays";

  ASSERT_TRUE(pumpUntil([&] { return lesson()->hand() != nullptr; }));
  const auto hand = lesson()->hand();
  EXPECT_FALSE(hand->touchable());
  const double x0 = FormationLesson::HAND_FROM_X, y0 = FormationLesson::HAND_FROM_Y;
  const double x1 = GetParam().toX, y1 = GetParam().toY;
  // How far along its one-second glide the hand is, read from y; x must agree with it.
  auto along = [&] {
    // 0 at the bench and 1 at the goal. Halfway, p is 0.5 and x must lie midway between x0 and x1
    // to within one unit.
    const double p = (y0 - hand->y()) / (y0 - y1);
    EXPECT_NEAR(hand->x(), x0 + p * (x1 - x0), 1);
    return p;
  };
  const double start = along();
  // Also keeps the laps simple: start + 0.5 stays below 0.6, so the half-second check never runs
  // into the restart.
  EXPECT_LT(start, 0.1) << "it has just set out from the bench";
  // Half a second on it is half-way further; a second on it has started again where it was.
  for (int lap = 0; lap < 3; ++lap) {
    // Thirty frames make half of the one-second glide, so the two calls together bring the hand
    // round to the same place.
    frames(30);
    EXPECT_NEAR(along(), start + 0.5, 0.02) << lap;
    frames(30);
    EXPECT_NEAR(along(), start, 0.02) << lap;
  }
}

TEST_P(FormationLessonTest, WithoutTheHandPictureTheLessonRunsOn) {
  handPicture(false);
  buildTeam(setp());
  // Four glides' worth of frames, and a little network time, give a hand every chance to appear.
  frames(120);
  testnet::pumpFor(30);
  EXPECT_FALSE(lesson()->hand());
  pictureTwo();
  EXPECT_EQ(step(), 1);
}

TEST_P(FormationLessonTest, RefusedDragsKeepPictureOne) {
  buildTeam(setp());
  (*server)->queueRefusal("03008", "refused");
  dragFieldHero();
  ASSERT_TRUE(pumpUntil([&] { return !(*server)->log().requests("03008").empty(); }));
  // The request being logged does not mean the refusal has arrived, so some time passes before
  // checking that nothing changed.
  testnet::pumpFor(30);
  frames(3);
  EXPECT_EQ(lesson()->picture(), 1);
  EXPECT_TRUE(reports().empty());
  EXPECT_EQ(step(), 0);
  EXPECT_TRUE(ui().locked());
}

TEST_P(FormationLessonTest, TheDragRingsTheCloseButtonWhichLeadsToTheEntryWhichEndsTheLesson) {
  handPicture(true);
  buildTeam(setp());
  ASSERT_TRUE(pumpUntil([&] { return lesson()->hand() != nullptr; }));
  pictureTwo();
  EXPECT_EQ(step(), 1);
  EXPECT_FALSE(lesson()->hand());
  EXPECT_FALSE(hasText("将侠客拖至此处"));
  auto ring = lesson()->getChildByName("guideRing");
  ASSERT_TRUE(ring);
  EXPECT_EQ(ring->x(), 500);
  EXPECT_EQ(ring->y(), 80);
  // The report travels to the server, so it is waited for. The list must be exactly one 5, which
  // rules out a second report.
  ASSERT_TRUE(pumpUntil([&] { return reports() == std::vector<int>{5}; }));
  // A second change of the hero data changes nothing.
  core::MessageManager::dispatch(events::ModuleMsgEvent::GUIDE_TEAM);
  EXPECT_EQ(lesson()->picture(), 2);
  // The same ring object shows that picture 2 was not built again.
  EXPECT_EQ(lesson()->getChildByName("guideRing").get(), ring.get());

  tap(590, 177);
  ASSERT_EQ(lesson()->picture(), 3);
  EXPECT_EQ(step(), 2);
  // The entry to press is on the HUD, so the lock has to go now; the lesson's own pieces keep the
  // other spots from being touched.
  EXPECT_FALSE(ui().locked());
  // Only the adventure entry takes a touch.
  for (const auto& [x, y] : std::vector<std::pair<double, double>>{{590, 177}, {60, 750}, {100, 900}, {500, 900}, {320, 500}})
    EXPECT_FALSE(onHud(x, y) || hitAt(x, y) == team.get()) << x << "," << y;
  EXPECT_TRUE(onHud(320, 892));

  testsupport::StubModules::reset();
  // Kept only to compare addresses. The lesson may be destroyed by the next tap, so this pointer
  // must not be followed afterwards.
  const auto* was = lesson();
  tap(320, 892);
  EXPECT_EQ(step(), 0);
  EXPECT_FALSE(lesson());
  EXPECT_FALSE(ui().locked());
  for (int i = 0; i < layers.NavLayer->numChildren(); ++i) EXPECT_NE(layers.NavLayer->getChildAt(i).get(), was);
  EXPECT_EQ(testsupport::StubModules::openedNames(), std::vector<std::string>{"fuben.Fuben"});
}

INSTANTIATE_TEST_SUITE_P(Rows, FormationLessonTest,
                         ::testing::Values(Row{"5", 300, 300, "将前排大侠拖至前排"}, Row{"6", 440, 440, "将中排大侠拖至中排"}),
                         [](const auto& info) { return std::string(info.param.slot) == "5" ? "Front" : "Middle"; });

class FormationBlockerTest : public guidetest::LessonTest {};

TEST_F(FormationBlockerTest, OnlyTheMiddleRowLessonKeepsItsBlockerToTheEnd) {
  buildTeam("0,0,0,0,6,0,0,0");
  ASSERT_TRUE(Guide17::mySp);
  const auto blocker = Guide17::mySp->getChildByName("blocker");
  ASSERT_TRUE(blocker);
  EXPECT_EQ(blocker->getBounds(stage.get()), (platform::Rectangle{250, 250, 120, 120}));
  // The two messages stand in for the accepted drag and the closed page, taking the lesson from
  // picture 1 to 3 without touches.
  core::MessageManager::dispatch(events::ModuleMsgEvent::GUIDE_TEAM);
  core::MessageManager::dispatch(events::ModuleMsgEvent::GUIDE_TEAM_STEP);
  EXPECT_EQ(Guide17::mySp->picture(), 3);
  EXPECT_EQ(Guide17::mySp->getChildByName("blocker"), blocker);
  // The old page goes before another is built with the front row's string, so the new lesson has
  // to replace the one still held in Guide17.
  team->destroy();
  team.reset();
  buildTeam("0,0,0,0,5,0,0,0");
  EXPECT_FALSE(Guide04::mySp->getChildByName("blocker"));
  EXPECT_FALSE(Guide17::mySp) << "a page built again leaves one lesson";
}

}  // namespace
