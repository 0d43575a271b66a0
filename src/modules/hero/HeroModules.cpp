/*
 * Makes the hero page, its pages and the screens over them known to ModuleManager by name, and
 * gives the lobby two hooks into the role view. Registration must come before any of these names
 * is entered through its factory.
 */
#include "core/Module.h"
#include "core/ModuleManager.h"
#include "modules/actionSkill/ActionSkill.h"
#include "modules/bodily/Bodily.h"
#include "modules/hero/Hero.h"
#include "modules/heroInfo/HeroInfo.h"
#include "modules/heroList/HeroList.h"
#include "modules/heroMind/HeroMind.h"
#include "modules/home/FeatureHooks.h"
#include "modules/infoList/InfoList.h"
#include "modules/mental/Mental.h"
#include "modules/other/Other.h"
#include "modules/role/Role.h"
#include "modules/roleInfo/RoleInfo.h"
#include "modules/swapMind/SwapMind.h"
#include "modules/team/Team.h"
#include "modules/transPower/TransPower.h"

namespace modules::hero {

namespace {
template <class T>
void factory() {
  // Registering builds nothing: the module is created when the lambda is called. T needs a static
  // NAME and must suit Module::create.
  core::ModuleManager::registerModuleFactory(T::NAME, [] { return core::Module::create<T>(); });
}
}  // namespace

void registerHeroModules() {
  factory<Hero>();
  factory<role::Role>();
  factory<team::Team>();
  factory<actionSkill::ActionSkill>();
  factory<heroList::HeroList>();
  factory<other::Other>();
  factory<heroInfo::HeroInfo>();
  factory<roleInfo::RoleInfo>();
  factory<infoList::InfoList>();
  factory<bodily::Bodily>();
  factory<mental::Mental>();
  factory<heroMind::HeroMind>();
  factory<swapMind::SwapMind>();
  factory<transPower::TransPower>();
  // The lobby's routes into the role page.
  home::FeatureHooks::roleViewReady = [] { return role::Role::roleView() != nullptr; };
  // The view is looked up on each call, not captured; without a role view the name is dropped.
  home::FeatureHooks::setRoleEnterModName = [](const std::string& name) {
    if (auto page = role::Role::roleView()) page->_enterModName = name;
  };
}

}  // namespace modules::hero
