#pragma once
// The divine-weapon module "weapon.Weapon": the common lifecycle around its screen; its textures
// come from the group "Weapon" in the class-wide manager, purged on destroy. The opening
// arguments are kept and handed to the screen, which reads none of them.
#include "core/ModuleName.h"
#include "core/ScreenHost.h"
#include "modules/weapon/ui/WeaponUI.h"

namespace modules::weapon {

class Weapon : public core::ScreenHost<WeaponUI> {
 public:
  static constexpr const char* NAME = core::ModuleName::WEAPON;
  static platform::assets::AssetManager& assetManager();
  static void registerFactory();
  Weapon() : ScreenHost(NAME, assetManager(), core::ArgsUse::KeepAndHand) {}
};

}  // namespace modules::weapon
