// The events road by taps on the generated pack against the stand-in (scenario "mall"): home's
// events button, the goal event's page with its countdown, then the gift code typed and submitted.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "modules/active/Active.h"
#include "modules/active/ui/ActiveBox.h"
#include "modules/active/ui/CDKeyView.h"
#include "modules/home/Home.h"
#include "modules/home/HomeUI.h"
#include "support/pack/ClientOnThePack.h"
#include "support/screen/ScreenCheck.h"
#include "support/standin/StandinHarness.h"

using core::ModuleManager;
using core::ModuleName;

namespace {

class ActiveOnThePack : public testsupport::ClientOnThePackTest {
 protected:
  ActiveOnThePack() : ClientOnThePackTest("mall") {}
  void SetUp() override {
    // The flag is static and outlives a client, and opening the events screen clears it. It is
    // raised before the client starts, so that home shows its ring, and again after the test, so
    // that later tests don't inherit the cleared value.
    modules::home::HomeUI::NEED_ACTIVE_MV = true;
    ClientOnThePackTest::SetUp();
  }
  void TearDown() override {
    ClientOnThePackTest::TearDown();
    modules::home::HomeUI::NEED_ACTIVE_MV = true;
  }
  // Fills a screen check for the events module. The module's own asset manager is added here, so
  // callers name only the textures, texts and controls they expect.
  bool step(const std::string& png, const std::vector<std::string>& textures, const std::vector<std::string>& texts,
            std::vector<platform::DisplayObjectPtr> uses = {}) {
    testsupport::ScreenStep s;
    s.uses = std::move(uses);
    s.module = ModuleName::ACTIVE;
    s.png = png;
    s.textures = textures;
    s.texts = texts;
    s.managers.push_back(&modules::active::Active::assetManager());
    return testsupport::screenStep(render_->renderer(), stage(), s);
  }
  // Answers null while the module or its view is absent, so the reach conditions can poll it from
  // the moment of the tap.
  static modules::active::ActiveUI* active() {
    auto m = std::dynamic_pointer_cast<modules::active::Active>(ModuleManager::getModule(ModuleName::ACTIVE, false));
    return m ? m->view().get() : nullptr;
  }
  // The screen has one current page. The cast gives null while a page of another type is up, which
  // lets a test wait for the tab change itself.
  static modules::active::ActiveBox* goals() {
    return active() ? dynamic_cast<modules::active::ActiveBox*>(active()->page().get()) : nullptr;
  }
  static modules::active::CDKeyView* cdKey() {
    return active() ? dynamic_cast<modules::active::CDKeyView*>(active()->page().get()) : nullptr;
  }
};

}  // namespace

TEST_F(ActiveOnThePack, GoalPageAndGiftCodeByTaps) {
  loginByTaps();
  auto home = std::dynamic_pointer_cast<modules::home::Home>(ModuleManager::getModule(ModuleName::HOME, false));
  ASSERT_TRUE(home && home->view());
  pumpFor(200);

  // 1. The events button, then the goal event's tab: its goals and the time left.
  ASSERT_TRUE(home->view()->control("activeBtn"));
  ASSERT_TRUE(home->view()->activeGlow()) << "the ring is up before the events were seen";
  tap(home->view()->control("activeBtn"));
  ASSERT_TRUE(becomesCurrent(ModuleName::ACTIVE)) << current();
  ASSERT_TRUE(reach([] { return active() && active()->tabs().size() == 3; }));
  // Opening the screen is what clears the flag; home reads it when it decides on the ring.
  EXPECT_FALSE(modules::home::HomeUI::NEED_ACTIVE_MV);
  pumpFor(300);
  tap(active()->tabs()[1]);
  ASSERT_TRUE(reach([] { return goals() && !goals()->_rows.empty(); }));
  // The countdown text is waited for apart from the rows, since the rows being there doesn't prove
  // that the label has been filled.
  ASSERT_TRUE(reach([] { return goals()->_lastTime && !goals()->_lastTime->text().empty(); }));
  pumpFor(300);
  EXPECT_TRUE(step("active_1_goals.png", {"tab0", "tab1"}, {"进度:", "活动剩余时间:"}, {active()->tabs()[2]}));

  // 2. The gift-code tab: touching the input selects its whole text, so typing replaces it.
  tap(active()->tabs()[2]);
  ASSERT_TRUE(reach([] { return cdKey() != nullptr; }));
  pumpFor(300);
  auto key = cdKey();
  tap(key->_input);
  pumpFor(100);
  key->_input->typeText("Ab3De5Gh7J");
  EXPECT_EQ(key->_input->text(), "Ab3De5Gh7J");
  tap(key->_submitBtn);
  // The tap only starts the request, so the log is polled until it arrives. The key must arrive
  // exactly as typed, with its upper and lower case kept.
  ASSERT_TRUE(reach([&] { return !standin_->server().log().requests("06058").empty(); }));
  EXPECT_EQ(standin_->server().log().requests("06058").front().request.get("key").toText(), "Ab3De5Gh7J");
  pumpFor(300);
  EXPECT_TRUE(step("active_2_cdkey.png", {"tab0", "tab1"}, {"Ab3De5Gh7J"}, {key->_submitBtn, active()->_closeBtn}));

  // 3. Back home: the events button has no ring now that the screen was seen.
  tap(active()->_closeBtn);
  ASSERT_TRUE(becomesCurrent(ModuleName::HOME)) << current();
  ASSERT_TRUE(reach([] {
    auto h = std::dynamic_pointer_cast<modules::home::Home>(ModuleManager::getModule(ModuleName::HOME, false));
    return h && h->view() && h->view()->control("activeBtn");
  }));
  // Home is looked up again because the pointer taken at the start may belong to a module that was
  // replaced while the events screen was up.
  home = std::dynamic_pointer_cast<modules::home::Home>(ModuleManager::getModule(ModuleName::HOME, false));
  // The ring is checked twice, by the view's accessor and by name among its children, so a ring
  // that is forgotten but still displayed would also fail.
  EXPECT_FALSE(home->view()->activeGlow());
  EXPECT_FALSE(home->view()->getChildByName("activeGlow"));
}
