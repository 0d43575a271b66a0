// The sect tour and the disciple tour on the whole client against the stand-in, by taps at the
// holes they leave open: the showcase of 6, the camp choice with its two tips, the join, the
// information page's disciple picture, the disciples strip and the taking page.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "modules/bottommenu/BottomMenu.h"
#include "modules/common/PublicAlert.h"
#include "modules/guide/Guide20Family.h"
#include "modules/guide/Guide29.h"
#include "modules/side/Side.h"
#include "modules/sideInfo/SideInfo.h"
#include "modules/sideJoin/SideJoin.h"
#include "modules/sideJoin/ui/SideJoinUI.h"
#include "modules/student/Student.h"
#include "support/pack/ClientOnThePack.h"
#include "support/screen/ScreenCheck.h"

namespace {

// What the screen check finds on this road that waits for its mend (each names the fault).
const std::vector<testsupport::Allow> kScreenFaults = {
};


using core::ModuleManager;
using core::ModuleName;
using modules::guide::Guide20Family;
using modules::guide::Guide29;

class TourSectOnThePack : public testsupport::ClientOnThePackTest {
 protected:
  TourSectOnThePack() : ClientOnThePackTest("sect") {}
  void TearDown() override {
    for (auto& [name, tour] : std::map(Guide20Family::held)) tour->dispose();
    if (auto t = Guide29::mySp) t->dispose();
    ClientOnThePackTest::TearDown();
  }
  void step(const std::string& png, std::vector<std::string> texts, std::vector<platform::DisplayObjectPtr> uses = {},
            std::vector<std::string> controls = {}, std::vector<std::string> veils = {}) {
    testsupport::ScreenStep s;
    s.module = ModuleName::SIDE;
    s.texts = std::move(texts);
    s.uses = std::move(uses);
    s.controls = std::move(controls);
    s.veils = std::move(veils);
    s.managers.push_back(&modules::side::Side::assetManager());
    s.managers.push_back(&modules::sideJoin::SideJoin::assetManager());
    s.managers.push_back(&modules::sideInfo::SideInfo::assetManager());
    s.managers.push_back(&modules::student::Student::assetManager());
    s.png = png;
    EXPECT_TRUE(testsupport::screenStep(render_->renderer(), stage(), testsupport::allowing(s, kScreenFaults))) << png;
  }
  std::shared_ptr<modules::sideJoin::SideJoinUI> joinUI() {
    auto m = std::dynamic_pointer_cast<modules::sideJoin::SideJoin>(ModuleManager::getModule(ModuleName::SIDE_JOIN, false));
    return m ? m->view() : nullptr;
  }
  static std::shared_ptr<Guide20Family> sectTour() {
    auto it = Guide20Family::held.find("gudie23");
    return it == Guide20Family::held.end() ? nullptr : it->second;
  }
};

TEST_F(TourSectOnThePack, CampTipsJoinDiscipleTabAndTakingPageByTaps) {
  loginByTaps();
  ASSERT_TRUE(shown(ModuleName::HOME)) << current();
  auto& layers = core::Layer3DManager::getInstance();

  // 1. The sect's showcase, tapped; the home picture's quad over the sect building.
  standin_->server().push("08020", R"({"data":{"new_scene":6,"text":"阵营开启","type":0}})");
  auto& showcase = modules::bottommenu::BottomMenu::current()->showcase();
  ASSERT_TRUE(reach([&] { return showcase.current() != nullptr; }));
  pumpFor(300);
  tapAt(320, 480);
  ASSERT_TRUE(reach([] { return sectTour() && sectTour()->state() == "one"; }));
  auto sect = sectTour();
  tapAt(370, 265);
  ASSERT_TRUE(reach([&] { return joinUI() && !joinUI()->power1->text().empty(); })) << current();
  EXPECT_EQ(sect->parent(), layers.windowLayer.get());
  pumpFor(400);
  step("tour_sect_camps.png", {"点击可加入邪派", "点击可加入正派"});

  // 2. Camp 2's join area under its tip, and the confirmation: the information page, whose show
  // brings the disciple tour's first picture; the camp choice's end ended the sect tour.
  tapAt(91, 565);
  ASSERT_TRUE(reach([&] { return joinUI() && joinUI()->dialog; }));
  tap(joinUI()->dialog->okBtn);
  ASSERT_TRUE(reach([] { return Guide29::mySp && Guide29::mySp->state() == "one"; })) << current();
  auto disciple = Guide29::mySp;
  EXPECT_TRUE(sect->ended());
  EXPECT_TRUE(layers.hasAlertName("gudie29"));
  pumpFor(400);
  // The tour's quad over the disciples tab takes the tap that opens it.
  step("tour_sect_disciples_tab.png", {"云游夺徒可获得大量经验"}, {}, {}, {"gudie29"});

  // 3. The disciples tab under the quad: a wanderer's identity, the tip over the taking tab.
  tapAt(247, 165);
  ASSERT_TRUE(reach([&] { return disciple->parent() == layers.windowLayer.get(); })) << current();
  EXPECT_FALSE(layers.hasAlertName("gudie29"));
  pumpFor(400);
  step("tour_sect_taking_tab.png", {"点击可抢夺徒弟"}, {}, {"tab2"});

  // 4. The taking tab: the status page goes, and the tour with it.
  tapAt(240, 775);
  ASSERT_TRUE(reach([&] { return disciple->ended(); })) << current();
  EXPECT_FALSE(Guide29::mySp);
  EXPECT_EQ(disciple->parent(), nullptr);
  EXPECT_EQ(disciple->numChildren(), 0);
}

}  // namespace
