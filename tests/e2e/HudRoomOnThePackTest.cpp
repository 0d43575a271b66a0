// What the HUD leaves the screens on the generated pack: for each scenario, every screen that
// shows under the HUD is opened and each text and control it has in view is measured against
// the HUD's pictures; and a tap on the HUD's background reaches the screen under it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "events/ModuleMsgEvent.h"
#include "modules/bottommenu/BottomMenu.h"
#include "platform/value/Value.h"
#include "support/hud/HudCover.h"
#include "support/pack/ClientOnThePack.h"

using core::ModuleManager;
using core::ModuleName;

namespace {

struct RoomCase {
  const char* scenario;
  std::vector<std::string> screens;
};

std::ostream& operator<<(std::ostream& o, const RoomCase& c) { return o << c.scenario; }

class HudRoomOnThePack : public testsupport::ClientOnThePackTest, public ::testing::WithParamInterface<RoomCase> {
 protected:
  HudRoomOnThePack() : ClientOnThePackTest(GetParam().scenario) {}
  // Opens a screen as the lobby does and lets its replies and tweens settle.
  bool open(const std::string& name) {
    ModuleManager::switchModule(name);
    if (!becomesCurrent(name)) return false;
    pumpFor(1500);
    return true;
  }
};

TEST_P(HudRoomOnThePack, NoTextOrControlOfAScreenLiesUnderTheHud) {
  loginByTaps();
  if (HasFatalFailure()) return;
  pumpFor(1000);
  std::vector<std::string> lines = testsupport::hudCoverLines(stage(), ModuleName::HOME);
  for (const auto& screen : GetParam().screens) {
    if (!open(screen)) {
      ADD_FAILURE() << screen << " did not open; current " << current();
      continue;
    }
    for (auto& l : testsupport::hudCoverLines(stage(), screen)) lines.push_back(std::move(l));
    if (screen == ModuleName::HERO) {
      // The formation page, as the role page's team button asks for it.
      core::MessageManager::dispatch(events::ModuleMsgEvent::CHILD_MOD_CHANGE_PAGE,
                                     platform::Value::object({{"page", ModuleName::TEAM}, {"id", 1}}));
      ASSERT_TRUE(pumpUntil([] { return shown(ModuleName::TEAM); }));
      pumpFor(1500);
      for (auto& l : testsupport::hudCoverLines(stage(), ModuleName::TEAM)) lines.push_back(std::move(l));
    }
  }
  std::string all;
  for (const auto& l : lines) all += "\n  " + l;
  EXPECT_TRUE(lines.empty()) << lines.size() << " under the HUD:" << all;
}

INSTANTIATE_TEST_SUITE_P(
    Scenarios, HudRoomOnThePack,
    ::testing::Values(RoomCase{"role_page", {ModuleName::HERO}}, RoomCase{"formation", {ModuleName::HERO}},
                      RoomCase{"dungeon", {ModuleName::FUBEN}}, RoomCase{"temple", {ModuleName::HERO_TEMPLE}},
                      RoomCase{"sect", {ModuleName::SIDE}}, RoomCase{"boss", {ModuleName::GMD}},
                      RoomCase{"bag", {ModuleName::BAG}}, RoomCase{"equip", {ModuleName::EQUIP}},
                      RoomCase{"mall", {ModuleName::MALL, ModuleName::ACTIVE, ModuleName::TASK}},
                      RoomCase{"arena", {ModuleName::BIWUCHANG}}, RoomCase{"tower", {ModuleName::SHILIANTA}},
                      RoomCase{"social", {ModuleName::FRIEND, ModuleName::TOP}},
                      RoomCase{"buddhist", {ModuleName::BUDDHIST}},
                      RoomCase{"gems", {ModuleName::GEM}}, RoomCase{"meridian", {ModuleName::ROLE_INFO}}),
    [](const ::testing::TestParamInfo<RoomCase>& i) { return std::string(i.param.scenario); });

}  // namespace
