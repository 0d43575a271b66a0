// The hall-of-fame tour on the whole client against the stand-in, by taps at the holes it leaves
// open: the showcase of 5, the home picture, the visit, the token draw, the recruitment.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "modules/bottommenu/BottomMenu.h"
#include "modules/getToken/GetToken.h"
#include "modules/guide/Guide10.h"
#include "modules/heroTemple/HeroTemple.h"
#include "modules/heroVisit/HeroVisit.h"
#include "support/pack/ClientOnThePack.h"
#include "support/screen/ScreenCheck.h"

namespace {

using core::ModuleManager;
using core::ModuleName;
using modules::guide::Guide10;

class TourTempleOnThePack : public testsupport::ClientOnThePackTest {
 protected:
  TourTempleOnThePack() : ClientOnThePackTest("temple") {}
  void TearDown() override {
    if (auto t = Guide10::mySp) t->distroy();
    ClientOnThePackTest::TearDown();
  }
  std::size_t sent(const std::string& id) const { return standin_->server().log().requests(id).size(); }
  static bool hudLocked() {
    auto hud = modules::bottommenu::BottomMenu::current();
    return hud && hud->locked();
  }
  void step(const std::string& module, const std::string& png, std::vector<std::string> texts,
            std::vector<platform::DisplayObjectPtr> uses = {}, std::vector<std::string> veils = {},
            std::vector<std::string> controls = {}) {
    testsupport::ScreenStep s;
    s.controls = std::move(controls);
    s.module = module;
    s.texts = std::move(texts);
    s.uses = std::move(uses);
    s.veils = std::move(veils);
    s.managers.push_back(&modules::heroTemple::HeroTemple::assetManager());
    s.managers.push_back(&modules::heroVisit::HeroVisit::assetManager());
    s.png = png;
    EXPECT_TRUE(testsupport::screenStep(render_->renderer(), stage(), s)) << png;
  }
  template <class M>
  static auto viewOf(const char* name) {
    auto m = std::dynamic_pointer_cast<M>(ModuleManager::getModule(name, false));
    return m ? m->view() : nullptr;
  }
  static auto visit() { return viewOf<modules::heroVisit::HeroVisit>(ModuleName::HERO_VISIT); }
  static auto token() { return viewOf<modules::getToken::GetToken>(ModuleName::GET_TOKEN); }
  // The draw's phase button stands under the tip at (483, 720); its presses lock for a moment.
  void draw(const char* reply) {
    standin_->server().queueReply("03018", reply);
    const std::size_t before = sent("03018");
    pumpFor(1000);
    tapAt(483, 720);
    ASSERT_TRUE(reach([&] { return sent("03018") == before + 1; }));
    pumpFor(300);
  }
};

TEST_F(TourTempleOnThePack, ShowcaseHomeVisitDrawAndRecruitmentByTaps) {
  loginByTaps();
  ASSERT_TRUE(shown(ModuleName::HOME)) << current();

  // 1. The hall of fame's showcase, tapped: the home picture over the hero temple building.
  standin_->server().push("08020", R"({"data":{"new_scene":5,"text":"名人堂开启","type":0}})");
  auto& showcase = modules::bottommenu::BottomMenu::current()->showcase();
  ASSERT_TRUE(reach([&] { return showcase.current() != nullptr; }));
  pumpFor(300);
  tapAt(320, 480);
  ASSERT_TRUE(reach([] { return Guide10::mySp && Guide10::mySp->state() == "one"; }));
  pumpFor(400);
  // The tour's own tap area over the building takes the tap.
  step(ModuleName::HOME, "tour_temple_home.png", {"点此进入名人堂"}, {}, {"Guide10"});

  // 2. The building's place: the visit page with the tip over its visit button, the HUD locked.
  tapAt(315, 379);
  ASSERT_TRUE(reach([] { return shown(ModuleName::HERO_VISIT) && Guide10::step == 1; })) << current();
  ASSERT_TRUE(reach([] { return hudLocked(); }));
  pumpFor(400);
  step(ModuleName::HERO_TEMPLE, "tour_temple_visit.png", {"拜访可获得令牌"}, {visit()->visitButton()});

  // 3. The visit: the token draw, "继续" over its phase button.
  pumpFor(1000);
  tapAt(500, 730);
  ASSERT_TRUE(reach([] { return Guide10::step == 2; }));
  pumpFor(400);
  step(ModuleName::HERO_TEMPLE, "tour_temple_draw.png", {"继续"}, {token()->phaseButton()});

  // 4. A draw that is not the last keeps the tour; the last one moves it on.
  draw(R"({"data":{"number":2,"phase":1,"item_id":"239","visit_end":0}})");
  EXPECT_EQ(Guide10::step, 2);
  draw(R"({"data":{"number":3,"phase":3,"item_id":"239","visit_end":1}})");
  EXPECT_EQ(Guide10::step, 3);

  // 5. "返回": the visit page again, the tip over the recruit button.
  pumpFor(1000);
  tapAt(483, 720);
  ASSERT_TRUE(reach([] { return Guide10::step == 4 && shown(ModuleName::HERO_VISIT); }));
  pumpFor(400);
  step(ModuleName::HERO_TEMPLE, "tour_temple_recruit.png", {"消耗侠客令招募侠士"}, {visit()->recruitButton()});

  // 6. The recruit button without its dialog; the reply ends the tour and gives the HUD back.
  const std::size_t before = sent("03007");
  pumpFor(1000);
  tapAt(150, 730);
  ASSERT_TRUE(reach([&] { return sent("03007") == before + 1 && !Guide10::mySp; }));
  ASSERT_TRUE(reach([] { return !hudLocked(); }));
  EXPECT_EQ(Guide10::step, 0);
  pumpFor(600);
  // The recruit's showcase over the page, its card where the tap goes.
  step(ModuleName::HERO_TEMPLE, "tour_temple_recruited.png", {}, {}, {"GlobalShow"}, {"heroBody"});
}

}  // namespace
