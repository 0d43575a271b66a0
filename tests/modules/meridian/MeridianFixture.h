#pragma once
// The role information frame, the meridian page and the divine weapon on the HUD fixture, against
// the stand-in in scenario "meridian": the information sheet and home as recording stand-ins,
// placeholder pictures of every name the screens draw, and helpers to store role variants.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "modules/bodily/Bodily.h"
#include "modules/roleInfo/RoleInfo.h"
#include "modules/weapon/Weapon.h"
#include "platform/value/Value.h"
#include "support/hud/HudFixture.h"

namespace testsupport {

class MeridianTest : public HudTest {
 protected:
  std::string scenario() const override { return "meridian"; }
  void SetUp() override;
  void TearDown() override;

  static void fillArt();
  // Stores the fixture role changed by `edit` (no event: the screen opened next reads it).
  void storeRole(const std::function<void(platform::Value&)>& edit);
  // The fixture role changed by `edit`, pushed as "08002" through the stand-in and the HUD.
  void pushRole(const std::function<void(platform::Value&)>& edit);

  std::shared_ptr<modules::bodily::BodilyUI> openBodily();
  std::shared_ptr<modules::weapon::WeaponUI> openWeapon();
  std::shared_ptr<modules::bodily::BodilyUI> bodily() const;
  std::shared_ptr<modules::weapon::WeaponUI> weapon() const;

  // Touch phases on the centre of an object.
  void press(const platform::DisplayObjectPtr& o);
  void release(const platform::DisplayObjectPtr& o);
  std::vector<platform::Value> sent(const std::string& replyId);
  static std::vector<std::string> texts(const platform::DisplayObject& o);
  static bool shows(const platform::DisplayObject& o, const std::string& text);
  // Direct and nested children of that name.
  static std::vector<platform::DisplayObjectPtr> named(const platform::DisplayObject& o, const std::string& name);

  std::vector<std::string> toasts;
};

}  // namespace testsupport
