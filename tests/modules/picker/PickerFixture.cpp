/*
 * Registers the hero modules and the loading bar, supplies placeholder textures and a toast box,
 * and gives tests a tap and a few read-outs. SetUp fills only the global manager; a test that
 * enters a hero mind or swap screen calls fillModuleTextures first. What a test sees afterwards
 * comes from the toast box, the server's request list and the loading bar.
 */
#include "PickerFixture.h"

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/MessageManager.h"
#include "core/ModuleName.h"
#include "modules/hero/Hero.h"
#include "modules/heroMind/HeroMind.h"
#include "modules/loadingbar/LoadingBar.h"
#include "modules/mental/Mental.h"
#include "modules/swapMind/SwapMind.h"
#include "platform/input/TouchProcessor.h"
#include "support/display/RenderFixture.h"
#include "support/home/StubModules.h"
#include "support/hud/Toasts.h"

namespace testsupport::picker {

void PickerTest::SetUp() {
  HudTest::SetUp();
  showHud();  // its pushes keep the store
  testsupport::StubModules::reset();
  testsupport::StubModules::registerNames({"home.Home", "biwuchang.BiWuChang"});
  modules::hero::registerHeroModules();
  core::ModuleManager::registerModuleFactory(core::ModuleName::LOADINGBAR, [] {
    return core::Module::create<modules::loadingbar::LoadingBar>(core::Global::assetManager().getTexture("loading"));
  });
  auto& am = core::Global::assetManager();
  // Has a size of its own, so it is kept out of the loops below, which give one size to a whole
  // group.
  if (!am.getTexture("choseBoxBg")) am.addTexture("choseBoxBg", testsupport::solidTexture(306, 121, 0xC0A080));
  for (const char* n : {"windowCloseBtn", "loading", "globalBtn1", "globalBtn2", "nameBg1", "heroBoxBg",
                        "addBtn"})
    if (!am.getTexture(n)) am.addTexture(n, testsupport::solidTexture(120, 56, 0x806040));
  for (const char* n : {"h101", "h104", "h105", "h106", "heroNull", "heroNo", "level_bg"})
    if (!am.getTexture(n)) am.addTexture(n, testsupport::solidTexture(96, 96, 0x604080));
  toastBox = modules::common::PublicMsgBox::create();
}

void PickerTest::fillModuleTextures() {
  // The hosts purge their managers on destroy: filled again before each opening.
  auto& mind = modules::heroMind::HeroMind::assetManager();
  for (const char* n : {"hpPro", "ackPro", "defPro", "speedPro", "chose"})
    if (!mind.getTexture(n)) mind.addTexture(n, testsupport::solidTexture(130, 180, 0x408060));
  auto& swap = modules::swapMind::SwapMind::assetManager();
  for (const char* n : {"rightShadow", "leftPanel", "rightBg", "text1", "text2", "left_pos", "right_pos"})
    if (!swap.getTexture(n)) swap.addTexture(n, testsupport::solidTexture(100, 100, 0x405060));
}

// The toast box is released before the base takes down the display it was made on.
void PickerTest::TearDown() {
  toastBox.reset();
  HudTest::TearDown();
}

// Runs no frame after the tap, so anything animated or delayed needs the test to advance time
// itself. Bounds at (100, 50) of 120 by 56 are tapped at (160, 78).
void PickerTest::press(const platform::DisplayObject& o) {
  const auto b = o.getBounds(stage.get());
  stage->touches().tap(b.x + b.width / 2, b.y + b.height / 2);
}

std::vector<std::string> PickerTest::toasts() const {
  return testsupport::toastTexts(toastBox);
}

std::vector<platform::Value> PickerTest::sent(const std::string& replyId) {
  return server->requestsSent(replyId);
}

// A bar that was never created counts as not shown.
bool PickerTest::barShown() const {
  auto bar = core::ModuleManager::getModule(core::ModuleName::LOADINGBAR, false);
  return bar && bar->isShow();
}

}  // namespace testsupport::picker
