// The recruitment tours on the real hero temple against the stand-in: the temple picture, the
// token draw, the recruitment without its dialog and the end that gives the HUD back.
#include <gtest/gtest.h>

#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "events/ModuleMsgEvent.h"
#include "modules/guide/Guide10.h"
#include "modules/guide/Guide16.h"
#include "modules/guide/EndLiveLessons.h"
#include "modules/common/guide/GuideArrow.h"
#include "support/data/BusRecorder.h"
#include "support/data/Json.h"
#include "support/temple/TempleFixture.h"

namespace {

using core::ModuleManager;
using core::ModuleName;
using modules::guide::Guide10;
using modules::guide::Guide16;
using modules::guide::RecruitTour;
using platform::Value;
using testsupport::J;

// Drives the Guide10 and Guide16 tours through the temple screens, mostly by taps. Both tour
// classes keep their live tour and step in statics, so the state outlives a fixture object and has
// to be cleared between tests.
class TourRecruitTest : public testsupport::TempleTest {
 protected:
  void TearDown() override {
    // The local copy holds a reference to the tour while it ends, since an ended tour no longer
    // sits in mySp. A tour left over by a failed test would otherwise be live in the next one.
    if (auto t = Guide10::mySp) t->distroy();
    if (auto t = Guide16::mySp) t->distroy();
    TempleTest::TearDown();
  }
  // Also false when there is no menu or bottom bar, so a false result proves an unlock only after
  // the HUD has been shown and seen locked.
  bool hudLocked() { return menu && menu->_bottomUI && menu->_bottomUI->locked(); }
  // Reads the first tip only. No tip, or a tip that is not a GuideArrow, gives an empty string, so
  // a comparison fails instead of crashing.
  static std::string tipText(const RecruitTour& t) {
    if (t.tips().empty()) return "";
    auto arrow = std::dynamic_pointer_cast<modules::common::guide::GuideArrow>(t.tips().front());
    return arrow ? arrow->label()->text() : "";
  }
  // The visit page under the temple picture, reached as the showcase's tour does.
  std::shared_ptr<RecruitTour> toVisitPage(bool hallOfFame) {
    if (!menu) showHud();
    std::shared_ptr<RecruitTour> tour;
    if (hallOfFame) {
      ModuleManager::switchModule(ModuleName::HOME);
      auto g = Guide10::create();
      g->stepOneOne();
      EXPECT_TRUE(layers.hasAlertName("Guide10"));
      EXPECT_EQ(g->state(), "one");
      // The tap lands at (315, 379), 40 in from the point on both axes, and leads on to the
      // temple.
      tap(275 + 40, 339 + 40);
      tour = g;
    } else {
      // The showcase's own position ({page 0, index 1}) is the router's test; the fixture's
      // second hero lacks the souls to be recruited, so the visit page opens where it likes.
      tour = Guide16::create();
      // The tour has to exist before this switch, because it waits for the temple's show to begin.
      ModuleManager::switchModule(ModuleName::HERO_TEMPLE);
    }
    // ASSERT_TRUE cannot be used in a function that returns a value, so a timeout is recorded here
    // and the tour is still returned.
    EXPECT_TRUE(waitFor([&] { return visitUI() && visitUI()->stage(); }));
    return tour;
  }
  int step(bool hallOfFame) const { return hallOfFame ? Guide10::step : Guide16::step; }
  // Answers one draw. The reply is queued and the recorder listens before the tap, so neither can
  // miss it. Each call has its own recorder, which is why the expected count is 1 every time.
  void play(const char* reply, const platform::DisplayObjectPtr& button) {
    queue("03018", J(reply));
    testsupport::BusRecorder bus({"03018"});
    seconds(1);
    tapOn(button);
    ASSERT_TRUE(waitFor([&] { return bus.count("03018") == 1; }));
  }
  // The whole road, by taps at the places the tips point at.
  void road(bool hallOfFame) {
    auto tour = toVisitPage(hallOfFame);
    ASSERT_TRUE(tour);
    // The two tours arrive with different steps, 1 and 0, and share the same steps from 2 onwards.
    EXPECT_EQ(step(hallOfFame), hallOfFame ? 1 : 0);
    EXPECT_EQ(tour->parent(), layers.NavLayer.get());
    EXPECT_FALSE(layers.hasAlertName(tour->name()));
    EXPECT_EQ(tipText(*tour), "拜访可获得令牌");
    EXPECT_DOUBLE_EQ(tour->tips().front()->x(), 475);
    // The range is 677.5 plus or minus 7.5, so any height from 670 to 685 passes, wherever the
    // bobbing has got to.
    EXPECT_NEAR(tour->tips().front()->y(), 685 - 7.5, 7.5) << "bobbing above the point";
    EXPECT_DOUBLE_EQ(tour->q2()->x(), 50);
    EXPECT_TRUE(hudLocked());

    // The visit button is open under the tip.
    seconds(1);
    tap(500, 730);
    ASSERT_TRUE(waitFor([&] { return tokenUI() && tokenUI()->stage(); }));
    EXPECT_EQ(step(hallOfFame), 2);
    EXPECT_EQ(tipText(*tour), "继续");

    play(R"({"data":{"number":2,"phase":1,"item_id":"239","visit_end":0}})", tokenUI()->phaseButton());
    EXPECT_EQ(step(hallOfFame), 2) << "a draw that is not the last keeps the tour";
    // With visit_end at 1 the step goes from 2 to 3; the draw before it had 0 and left the step
    // alone.
    play(R"({"data":{"number":3,"phase":3,"item_id":"239","visit_end":1}})", tokenUI()->phaseButton());
    EXPECT_EQ(step(hallOfFame), 3);
    EXPECT_EQ(tipText(*tour), "继续");

    seconds(1);
    tapOn(tokenUI()->phaseButton());  // "返回"
    ASSERT_TRUE(waitFor([&] { return visitUI() && visitUI()->stage(); }));
    EXPECT_EQ(step(hallOfFame), 4);
    EXPECT_EQ(tipText(*tour), "消耗侠客令招募侠士");
    EXPECT_DOUBLE_EQ(tour->tips().front()->x(), 225);
    EXPECT_DOUBLE_EQ(tour->q2()->x(), 400);

    // Counted from here, so that earlier requests of the same kind do not matter: exactly one more
    // must follow the tap.
    const int before = requestsOf("03007");
    seconds(1);
    tap(150, 730);
    EXPECT_FALSE(visitUI() && visitUI()->dialog()) << "no confirmation while the tour waits";
    ASSERT_TRUE(waitFor([&] { return requestsOf("03007") == before + 1 && tour->ended(); }));
    EXPECT_EQ(step(hallOfFame), 0);
    EXPECT_FALSE(Guide10::mySp);
    EXPECT_FALSE(Guide16::mySp);
    // The test still holds the tour, so it can check that ending took it off its layer and emptied
    // it.
    EXPECT_EQ(tour->parent(), nullptr);
    EXPECT_EQ(tour->numChildren(), 0);
    EXPECT_FALSE(hudLocked());
  }
};

TEST_F(TourRecruitTest, TheHallOfFameTourLeadsFromHomeThroughAVisitToTheRecruitment) { road(true); }
TEST_F(TourRecruitTest, TheRecruitmentTourLeadsThroughAVisitToTheRecruitment) { road(false); }

TEST_F(TourRecruitTest, ARefusedRecruitmentEndsTheTourAndUnlocksTheHud) {
  auto tour = toVisitPage(false);
  ASSERT_TRUE(hudLocked());
  // These three messages take the place of the visit tap, the last draw and the return. In this
  // order they bring the step from 0 to 4 without opening the token page.
  core::MessageManager::dispatch(events::ModuleMsgEvent::MODULE_HEROVISIT_DESTROY);
  core::MessageManager::dispatch(events::ModuleMsgEvent::GET_TOKEN_ONCE, J(R"({"data":{"visit_end":1}})"));
  core::MessageManager::dispatch(events::ModuleMsgEvent::MOD_SHOW);
  ASSERT_EQ(Guide16::step, 4);
  queueRefusal("03007");
  seconds(1);
  tap(150, 730);
  ASSERT_TRUE(waitFor([&] { return requestsOf("03007") == 1; }));
  ASSERT_TRUE(waitFor([&] { return tour->ended(); }));
  EXPECT_EQ(Guide16::step, 0);
  EXPECT_FALSE(Guide16::mySp);
  EXPECT_FALSE(hudLocked());
}

TEST_F(TourRecruitTest, TheWatcherEndsATourWaitingForItsTemple) {
  showHud();
  auto tour = Guide16::create();
  EXPECT_EQ(Guide16::mySp, tour);
  modules::guide::endLiveLessons();
  EXPECT_TRUE(tour->ended());
  EXPECT_FALSE(Guide16::mySp);
  // The temple's show no longer reaches it.
  ModuleManager::switchModule(ModuleName::HERO_TEMPLE);
  // The wait makes sure the temple has really been shown; only then do the checks below prove that
  // the ended tour ignored it.
  ASSERT_TRUE(waitFor([&] { return visitUI() && visitUI()->stage(); }));
  EXPECT_EQ(tour->parent(), nullptr);
  EXPECT_FALSE(hudLocked());
}

}  // namespace
