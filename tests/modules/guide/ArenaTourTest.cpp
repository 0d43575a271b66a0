// The arena tour on the real arena against the stand-in: home picture, ranking page picture,
// the rival's id asked of the page, the report and the challenge.
#include <gtest/gtest.h>

#include "../arena/ArenaFixture.h"
#include "core/Global.h"
#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "events/ModuleMsgEvent.h"
#include "modules/guide/Guide07.h"
#include "modules/common/guide/GuideArrow.h"

namespace {

using core::ModuleManager;
using core::ModuleName;
using modules::guide::Guide07;
using platform::Value;

class TourArenaTest : public testsupport::ArenaTest {
 protected:
  void SetUp() override {
    ArenaTest::SetUp();
    if (HasFatalFailure()) return;
    core::Global::setGuide("0,0,0,0,0,0,0,1");
    showHud();
    const int before = modShows;
    ModuleManager::switchModule(ModuleName::HOME);
    ASSERT_TRUE(waitFor([&] { return modShows > before; }));
  }
  void TearDown() override {
    if (auto t = Guide07::mySp) t->dispose();
    ArenaTest::TearDown();
  }
  // The tour's requests, in the order the stand-in got them: the report (mod 3) and the
  // challenge (mod 4).
  std::vector<Value> requests(std::initializer_list<int> mods) {
    std::vector<Value> out;
    for (const auto& e : (*server)->log().snapshot())
      if (e.kind == standin::LogEntry::Kind::Request)
        for (int m : mods)
          if ((m == 3 && e.mod == 3 && e.act == 40) || (m == 4 && e.mod == 4 && e.act == 10)) out.push_back(e.request);
    return out;
  }
  static std::string tipText(const Guide07& t) {
    if (t.tips().empty()) return "";
    auto arrow = std::dynamic_pointer_cast<modules::common::guide::GuideArrow>(t.tips().front());
    return arrow ? arrow->label()->text() : "";
  }
  // Home picture up, tapped, and the ranking page with its rivals shown under the second picture.
  std::shared_ptr<Guide07> toRankingPage() {
    auto tour = Guide07::create();
    tour->stepOne();
    const int before = modShows;
    tap(145 + 40, 580 + 40);
    EXPECT_TRUE(waitFor([&] { return modShows > before && paiming() && !paiming()->rivalBox->cards().empty(); }));
    settle();
    return tour;
  }
  core::Layer3DManager& layers = core::Layer3DManager::getInstance();
};

TEST_F(TourArenaTest, HomePictureTakesOnlyItsQuadAndASecondTourIsRefused) {
  auto tour = Guide07::create();
  tour->stepOne();
  EXPECT_EQ(tour->parent(), layers.alertLayer().get());
  EXPECT_DOUBLE_EQ(layers.alertVeil()->alpha(), 0);
  EXPECT_EQ(tipText(*tour), "点此进入比武场");
  EXPECT_EQ(tour->state(), "one");
  EXPECT_DOUBLE_EQ(tour->ring()->x(), 95);
  EXPECT_DOUBLE_EQ(tour->quad()->x(), 145);
  EXPECT_DOUBLE_EQ(tour->quad()->y(), 580);

  auto second = Guide07::create();
  second->stepOne();
  EXPECT_TRUE(second->refused());
  EXPECT_EQ(second->parent(), nullptr);
  EXPECT_EQ(Guide07::mySp, tour);

  // Beside the quad: nothing opens.
  tap(300, 300);
  tap(145 + 90, 580 + 40);
  settle();
  EXPECT_FALSE(arena());
  EXPECT_EQ(tour->state(), "one");
}

TEST_F(TourArenaTest, RivalTapReportsThenChallengesTheFirstRival) {
  auto tour = toRankingPage();
  ASSERT_TRUE(arena());
  EXPECT_EQ(tour->parent(), layers.alertLayer().get());
  EXPECT_EQ(layers.alertLayer()->getChildAt(layers.alertLayer()->numChildren() - 1), tour);
  EXPECT_EQ(tipText(*tour), "点击揍几个人试试");
  EXPECT_DOUBLE_EQ(tour->quad()->width(), 107);
  EXPECT_DOUBLE_EQ(tour->quad()->height(), 137);
  EXPECT_DOUBLE_EQ(tour->ring()->x(), 55);
  EXPECT_EQ(tour->state(), "two");

  // The rival card beneath gets no touch: a tap on another card does nothing.
  tap(90 + 178 + 50, 466);
  settle();
  EXPECT_TRUE(requests({3, 4}).empty());

  tap(90 + 53.5, 398 + 68.5);
  ASSERT_TRUE(waitFor([&] { return requests({3, 4}).size() >= 2; }));
  const auto sent = requests({3, 4});
  EXPECT_EQ(sent[0]["mod"].toInt(), 3);
  EXPECT_EQ(sent[0]["step"].toInt(), 8);
  EXPECT_EQ(sent[1]["act"].toInt(), 10);
  EXPECT_EQ(sent[1]["pk_user_id"].toInt(), 8001);
  EXPECT_EQ(core::Global::guideSlot(7), "0");
  EXPECT_TRUE(tour->ended());
  EXPECT_EQ(tour->parent(), nullptr);
  EXPECT_FALSE(Guide07::mySp);
  EXPECT_FALSE(layers.hasAlertName("gudie07"));
  EXPECT_TRUE(ModuleManager::getModule(ModuleName::FIGHT, false));
}

// The rival is asked before the page has its list: the page answers when the list comes.
class TourArenaLateTest : public TourArenaTest {
 protected:
  // The page's rival request goes unanswered; the list comes later as `list`.
  std::shared_ptr<Guide07> tapBeforeTheList(const Value& list) {
    (*server)->queueSilence("04013");
    auto tour = Guide07::create();
    tour->stepOne();
    const int before = modShows;
    tap(145 + 40, 580 + 40);
    EXPECT_TRUE(waitFor([&] { return modShows > before; }));
    settle();
    EXPECT_TRUE(paiming() && paiming()->rivalBox->cards().empty());
    tap(90 + 53.5, 398 + 68.5);
    EXPECT_FALSE(tour->ended()) << "no list, no answer yet";
    push("04013", list);
    return tour;
  }
};

TEST_F(TourArenaLateTest, RivalsAfterTheAskAreFoughtThen) {
  auto tour = tapBeforeTheList(fixture("04013"));
  ASSERT_TRUE(waitFor([&] { return requests({4}).size() >= 1; }));
  EXPECT_EQ(requests({4})[0]["pk_user_id"].toInt(), 8001);
  EXPECT_TRUE(tour->ended());
}

TEST_F(TourArenaLateTest, AnEmptyListEndsTheTourWithoutBarOrChallenge) {
  auto tour = tapBeforeTheList(Value::object({{"data", Value::object({{"list", Value::array({})}})}}));
  ASSERT_TRUE(waitFor([&] { return tour->ended() && requests({3}).size() == 1; }));
  settle();
  EXPECT_TRUE(requests({4}).empty());
  ASSERT_EQ(requests({3}).size(), 1u);
  EXPECT_EQ(requests({3})[0]["step"].toInt(), 8);
  EXPECT_FALSE(barUp());
  EXPECT_EQ(core::Global::guideSlot(7), "0");
  EXPECT_FALSE(layers.alertLayer()->visible()) << "nothing left to veil the screen";
}

TEST_F(TourArenaTest, ReconnectEmptyingTheAlertLayerEndsTheTourAndClearsTheSlot) {
  auto tour = Guide07::create();
  tour->stepOne();
  layers.removeAlertAllChild();
  EXPECT_TRUE(tour->ended());
  EXPECT_FALSE(Guide07::mySp);
  EXPECT_EQ(core::Global::guideSlot(7), "0");
  EXPECT_EQ(tour->numChildren(), 0);
  EXPECT_TRUE(requests({3}).empty()) << "only the id's arrival reports";
}

}  // namespace
