// The formation lesson by taps on the generated pack against the stand-in (scenario "tutorial"):
// a hero showcase leads to the formation page with the lesson's first picture; the drag, the close
// button and the adventure entry are tapped at the holes the lesson leaves open.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "modules/bottommenu/BottomMenu.h"
#include "modules/bottommenu/BottomUI.h"
#include "modules/common/RoundLight.h"
#include "modules/guide/GuideSteps.h"
#include "modules/team/Team.h"
#include "platform/input/TouchProcessor.h"
#include "platform/value/Json.h"
#include "support/display/RenderFixture.h"
#include "support/guide/LiveSteps.h"
#include "support/pack/ClientOnThePack.h"
#include "support/screen/ScreenCheck.h"
#include "support/standin/StandinHarness.h"

using core::ModuleManager;
using core::ModuleName;
using modules::guide::Guide17;

namespace {

// What the screen check finds on this road that waits for its mend (each names the fault).
const std::vector<testsupport::Allow> kScreenFaults = {
};


class LessonsOnThePack : public testsupport::ClientOnThePackTest {
 protected:
  LessonsOnThePack() : ClientOnThePackTest("tutorial") {}
  // The opening is done and the middle-row lesson is due: the scenario's first bench hero belongs
  // to the middle row, and its free middle slot is where the lesson's hand leads.
  void beforeStart() override {
    auto body = (*standin_)->fixtures().socketBody("02006", false);
    ASSERT_TRUE(body);
    auto role = platform::json::parse(*body).value;
    role["data"].set("guide_setp", "0,0,0,0,6,0,0,0");
    (*standin_)->queueReply("02006", platform::json::stringify(role));
  }
  void TearDown() override {
    testsupport::resetLiveSteps();
    ClientOnThePackTest::TearDown();
  }
  bool step(const std::string& png, const std::string& module, const std::vector<std::string>& textures,
            const std::vector<std::string>& texts, const platform::DisplayObjectPtr& ring = nullptr,
            std::vector<platform::DisplayObjectPtr> uses = {}) {
    testsupport::ScreenStep s;
    s.uses = std::move(uses);
    s.module = module;
    s.png = png;
    s.textures = textures;
    s.texts = texts;
    s.managers.push_back(&modules::team::Team::assetManager());
    // The ring's frames live in its own manager, and it shows whichever frame it has come to.
    if (auto r = std::dynamic_pointer_cast<modules::common::RoundLight>(ring)) {
      EXPECT_TRUE(r->clip() && r->clip()->stage()) << png << ": the ring shows no frames";
    }
    return testsupport::screenStep(render_->renderer(), stage(), testsupport::allowing(s, kScreenFaults));
  }
  std::vector<int> reports() {
    std::vector<int> out;
    for (const auto& e : standin_->server().log().requests("03040")) out.push_back(e.request.get("step").toInt());
    return out;
  }
};

}  // namespace

TEST_F(LessonsOnThePack, TheFormationLessonByTapsAtItsHoles) {
  loginByTaps();
  ASSERT_FALSE(HasFatalFailure());

  // A hero showcase, tapped: the formation page with the lesson's first picture.
  standin_->server().push("08020", R"({"data":{"new_scene":"102","text":"任盈盈","type":1}})");
  auto& showcase = modules::bottommenu::BottomMenu::current()->showcase();
  ASSERT_TRUE(reach([&] { return showcase.current() != nullptr; })) << "no showcase";
  pumpFor(300);
  const auto b = showcase.current()->getBounds(&stage());
  stage().touches().tap(b.x + b.width / 2, b.y + b.height / 2);
  ASSERT_TRUE(reach([&] { return Guide17::mySp != nullptr; })) << current();
  auto team = std::dynamic_pointer_cast<modules::team::Team>(ModuleManager::getModule(ModuleName::TEAM, false));
  ASSERT_TRUE(reach([&] {
    team = std::dynamic_pointer_cast<modules::team::Team>(ModuleManager::getModule(ModuleName::TEAM, false));
    return team && team->view();
  }));
  auto lesson = Guide17::mySp;
  EXPECT_EQ(lesson->parent(), core::Layer3DManager::getInstance().NavLayer.get());
  ASSERT_TRUE(reach([&] { return lesson->hand() != nullptr; })) << "the hand picture of the pack";
  pumpFor(200);
  EXPECT_TRUE(step("lesson_formation_1.png", ModuleName::HERO, {"guideTipsBg"}, {"将中排大侠拖至中排", "将侠客拖至此处"}));
  // The close button's patch takes the tap.
  stage().touches().tap(590, 177);
  pumpFor(200);
  EXPECT_TRUE(team->view());
  EXPECT_EQ(lesson->picture(), 1);

  // The drag the hand shows, answered by the queued change and its hero push: picture 2.
  standin_->server().queueReply(
      "03008",
      R"({"data":{},"synData":{"08003":[{"type":1,"val":{"id":"9005","hero_id":"102","hero_name":"任盈盈","hero_lv":"1","rank":"3","position":"2","f_position":"23","is_fight":"1","is_main":"0","lw":"0","action_skill":"11"}}]}})");
  auto& t = stage().touches();
  t.began(60, 750);
  frame();
  t.moved(440, 440);
  frame();
  t.ended(440, 440);
  ASSERT_TRUE(reach([&] { return lesson->picture() == 2; })) << lesson->picture();
  ASSERT_TRUE(reach([&] { return reports() == std::vector<int>{5}; }));
  pumpFor(300);
  auto ring = lesson->getChildByName("guideRing");
  ASSERT_TRUE(ring);
  EXPECT_EQ(ring->x(), 500);
  EXPECT_EQ(ring->y(), 80);
  EXPECT_TRUE(step("lesson_formation_2.png", ModuleName::HERO, {}, {}, ring, {team->view()->_closeBtn}));

  // The close button: picture 3, only the adventure entry open.
  stage().touches().tap(590, 177);
  ASSERT_TRUE(reach([&] { return lesson->picture() == 3; }));
  pumpFor(300);
  ring = lesson->getChildByName("guideRing");
  ASSERT_TRUE(ring);
  EXPECT_EQ(ring->x(), 230);
  EXPECT_EQ(ring->y(), 800);
  EXPECT_TRUE(step("lesson_formation_3.png", current(), {}, {}, ring,
                   {modules::bottommenu::BottomMenu::current()->fightGroup}));

  // The entry: the lesson ends and the dungeon opens.
  stage().touches().tap(320, 892);
  ASSERT_TRUE(becomesCurrent(ModuleName::FUBEN)) << current();
  EXPECT_EQ(Guide17::step, 0);
  EXPECT_FALSE(Guide17::mySp);
  EXPECT_FALSE(lesson->parent());
  EXPECT_FALSE(modules::bottommenu::BottomMenu::current()->locked());
  EXPECT_EQ(reports(), std::vector<int>{5});
}
