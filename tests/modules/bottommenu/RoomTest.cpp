// What the HUD leaves the screen under it: its background takes no touches, so a tap anywhere
// on the HUD lands on one of its controls or passes to the screen; and its stamina numbers
// stand right-aligned and centred where the bar puts them.
#include <gtest/gtest.h>

#include <string>

#include "core/Layer3DManager.h"
#include "platform/display/Quad.h"
#include "support/hud/HudFixture.h"
#include "support/text/InkPlace.h"

namespace {

class Room : public testsupport::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    showHud();
    // A screen under the HUD that takes every touch.
    screen = std::make_shared<platform::Quad>(640, 960, 0x203040);
    screen->setName("screenUnder");
    layers.sceneLayer->addChild(screen);
  }
  void TearDown() override {
    screen->removeFromParent(true);
    HudTest::TearDown();
  }
  // The HUD control a stage point lands on ("" for the screen under it, "?" for any other HUD piece).
  std::string landsOn(double x, double y) {
    auto* hit = stage->hitTest({x, y});
    if (hit == screen.get()) return "";
    auto& hud = ui();
    const std::pair<const char*, platform::DisplayObject*> controls[] = {
        {"Home", hud.homeBtn.get()}, {"Hero", hud.heroBtn.get()},   {"Equip", hud.equipBtn.get()},
        {"Bag", hud.bagBtn.get()},   {"Chat", hud.chatBtn.get()},   {"sendMsg", hud.sendBtn.get()},
        {"adventure", hud.fightGroup.get()}, {"chatPanel", hud._chatArea.get()}, {"cover", hud.cover().get()}};
    for (const auto* o = hit; o; o = o->parent())
      for (const auto& [name, c] : controls)
        if (c && o == c) return name;
    return "?";
  }
  platform::QuadPtr screen;
};

}  // namespace

TEST_F(Room, EveryPointOfTheHudIsAControlOrPassesToTheScreen) {
  frame();
  const auto hud = ui().getBounds(stage.get());
  int onScreen = 0;
  for (double y = std::max(0.0, hud.y); y < 960; y += 3)
    for (double x = 1; x < 640; x += 3) {
      const std::string on = landsOn(x, y);
      EXPECT_NE(on, "?") << "(" << x << ", " << y << ") lands on a HUD piece that is no control";
      if (on.empty()) ++onScreen;
      if (on == "?") return;
    }
  EXPECT_GT(onScreen, 0) << "some of the HUD's background passes touches on";
  // The bar's background between Home and Hero, and the strip beside the chat button.
  const auto home = ui().homeBtn->getBounds(stage.get()), hero = ui().heroBtn->getBounds(stage.get());
  EXPECT_EQ(landsOn((home.right() + hero.x) / 2, home.y + home.height / 2), "");
  EXPECT_EQ(landsOn(hero.right() + 4, modules::bottommenu::BottomUI::STRIP_TOP + 3), "");
  // The controls answer where they stand.
  for (const auto& [name, o] : {std::pair{"Home", ui().homeBtn}, {"Hero", ui().heroBtn}, {"Equip", ui().equipBtn},
                                {"Bag", ui().bagBtn}, {"Chat", ui().chatBtn}}) {
    const auto b = o->getBounds(stage.get());
    EXPECT_EQ(landsOn(b.x + b.width / 2, b.y + b.height / 2), name);
  }
  const auto quad = ui().fightArea->getBounds(stage.get());
  EXPECT_EQ(landsOn(quad.x + quad.width / 2, quad.y + quad.height / 2), "adventure");
}

TEST_F(Room, WhileLockedTheCoverTakesEveryPointOfTheHud) {
  ui().lock();
  frame();
  const auto quad = ui().fightArea->getBounds(stage.get());
  EXPECT_EQ(landsOn(quad.x + 2, quad.y + 2), "cover") << "the adventure area rises above the strip";
  const auto home = ui().homeBtn->getBounds(stage.get());
  EXPECT_EQ(landsOn(home.x + home.width / 2, home.y + home.height / 2), "cover");
  const auto group = ui().fightGroup->getBounds(stage.get());
  EXPECT_LE(ui().cover()->getBounds(stage.get()).y, group.y);
  ui().unlock();
}

TEST_F(Room, StaminaStandsRightAlignedAndTheCountdownCentredUnderTheLabel) {
  auto& hud = ui();
  const auto quad = hud.fightArea->getBounds(stage.get());
  const double cx = quad.x + quad.width / 2;
  for (const char* vit : {"5", "120", "99999"}) {
    hud.vitText->setText(vit);
    // Right-aligned on the gauge's centre line, where max_vit begins.
    testsupport::expectInkOn(*hud.vitText, {0, quad.y, cx, 30}, testsupport::InkAlign::Right,
                             std::string("curr_vit ") + vit, 2);
  }
  for (const char* left : {"0:05", "12:34", ""}) {
    hud.timeText->setText(left);
    if (*left) testsupport::expectInkOn(*hud.timeText, {cx - 50, quad.y, 100, 30}, testsupport::InkAlign::Centre,
                                        std::string("countdown ") + left);
  }
}
