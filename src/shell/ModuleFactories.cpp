#include "shell/ModuleFactories.h"

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/Module.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "modules/biwuchang/BiWuChang.h"
#include "modules/buddhist/Buddhist.h"
#include "modules/chuangdang/Chuangdang.h"
#include "modules/bag/Bag.h"
#include "modules/equip/Equip.h"
#include "modules/equipInfo/EquipInfo.h"
#include "modules/equipList/EquipList.h"
#include "modules/equipMake/EquipMake.h"
#include "modules/equipStrong/EquipStrong.h"
#include "modules/equipWash/EquipWash.h"
#include "modules/hock/Hock.h"
#include "modules/gem/Gem.h"
#include "modules/gemInlay/GemInlay.h"
#include "modules/gemList/GemList.h"
#include "modules/gemMerge/GemMerge.h"
#include "modules/equipExtend/EquipExtend.h"
#include "modules/activity/shilianta/ShiLianTa.h"
#include "modules/activity/guangmingding/GuangMingDing.h"
#include "modules/fight/Fight.h"
#include "modules/friend/Friend.h"
#include "modules/fuben/Fuben.h"
#include "modules/gestMerge/GestMerge.h"
#include "modules/gestPatchInfo/GestPatchInfo.h"
#include "modules/gestPatchLoot/GestPatchLoot.h"
#include "modules/gestlog/GestLog.h"
#include "modules/gestInfo/GestInfo.h"
#include "modules/gestLearn/GestLearn.h"
#include "modules/gestList/GestList.h"
#include "modules/loadingbar/LoadingBar.h"
#include "modules/hero/Hero.h"
#include "modules/heroBook/HeroBook.h"
#include "modules/heroBreakList/HeroBreakList.h"
#include "modules/heroBreakShow/HeroBreakShow.h"
#include "modules/heroTemple/HeroTemple.h"
#include "modules/home/LobbyModules.h"
#include "modules/qvstart/QVStart.h"
#include "modules/side/Side.h"
#include "modules/sideInfo/SideInfo.h"
#include "modules/sideJoin/SideJoin.h"
#include "modules/sideLearn/SideLearn.h"
#include "modules/sideSwap/SideSwap.h"
#include "modules/student/Student.h"
#include "modules/studentLearn/StudentLearn.h"
#include "modules/studentOut/StudentOut.h"
#include "modules/studentLoot/StudentLoot.h"
#include "modules/studentRebel/StudentRebel.h"
#include "modules/studentSave/StudentSave.h"
#include "modules/studentStatus/StudentStatus.h"
#include "modules/studentTalk/StudentTalk.h"
#include "modules/studentTeach/StudentTeach.h"
#include "modules/top/Top.h"
#include "modules/weapon/Weapon.h"
#include "modules/active/Active.h"
#include "modules/lottery/Lottery.h"
#include "modules/mall/Mall.h"
#include "modules/recharge/PaymentModules.h"
#include "modules/start/Start.h"
#include "modules/start/logic/StartChain.h"
#include "modules/task/Task.h"

namespace shell {

using core::Module;
using core::ModuleManager;
using core::ModuleName;

void ModuleFactories::registerAll(Edition edition) {
  // A factory put in place before start-up (a test's stand-in screen) stays in place.
  const auto earlier = ModuleManager::factories();
  ModuleManager::registerModuleFactory(ModuleName::LOADINGBAR, [] {
    return Module::create<modules::loadingbar::LoadingBar>(core::Global::assetManager().getTexture("loading"));
  });
  modules::start::Start::registerFactory();
  // The watcher, role creation, home and the HUD; then the battle module.
  modules::start::logic::registerChainModules();
  modules::fight::Fight::registerFactory();
  modules::fuben::Fuben::registerFactory();
  modules::chuangdang::Chuangdang::registerFactory();
  modules::equip::Equip::registerFactory();
  modules::equipStrong::EquipStrong::registerFactory();
  modules::equipWash::EquipWash::registerFactory();
  modules::equipList::EquipList::registerFactory();
  modules::equipInfo::EquipInfo::registerFactory();
  modules::equipMake::EquipMake::registerFactory();
  modules::bag::Bag::registerFactory();
  modules::mall::Mall::registerFactory();
  modules::lottery::Lottery::registerFactory();
  modules::active::Active::registerFactory();
  modules::hock::Hock::registerFactory();
  modules::gem::Gem::registerFactory();
  modules::gemInlay::GemInlay::registerFactory();
  modules::gemList::GemList::registerFactory();
  modules::gemMerge::GemMerge::registerFactory();
  modules::equipExtend::EquipExtend::registerFactory();
  modules::activity::shilianta::ShiLianTa::registerFactory();
  modules::activity::guangmingding::GuangMingDing::registerFactory();
  // Settings and plot dialogue, opened from the home screen.
  modules::home::registerLobbyModules();
  // The sect screen, its camp choice, the disciple host and its status page.
  modules::side::Side::registerFactory();
  modules::sideJoin::SideJoin::registerFactory();
  modules::sideInfo::SideInfo::registerFactory();
  modules::sideLearn::SideLearn::registerFactory();
  modules::sideSwap::SideSwap::registerFactory();
  modules::student::Student::registerFactory();
  modules::studentStatus::StudentStatus::registerFactory();
  modules::studentLearn::StudentLearn::registerFactory();
  modules::studentTeach::StudentTeach::registerFactory();
  modules::studentTalk::StudentTalk::registerFactory();
  modules::studentOut::StudentOut::registerFactory();
  modules::studentLoot::StudentLoot::registerFactory();
  modules::studentSave::StudentSave::registerFactory();
  modules::studentRebel::StudentRebel::registerFactory();
  // Recharge, cards and VIP; the store edition pays through its own modules.
  modules::recharge::registerPaymentModules(edition);
  // The hero page, its pages and the screens hosted over them.
  modules::hero::registerHeroModules();
  // The manual chooser, detail and training, opened over the role page.
  modules::gestList::GestList::registerFactory();
  modules::gestInfo::GestInfo::registerFactory();
  modules::gestLearn::GestLearn::registerFactory();
  modules::weapon::Weapon::registerFactory();
  // The hero temple and its pages.
  modules::heroTemple::HeroTemple::registerFactory();
  // The Buddhist page and its recipes, fragments, looting and loss log.
  modules::buddhist::Buddhist::registerFactory();
  modules::gestMerge::GestMerge::registerFactory();
  modules::gestPatchInfo::GestPatchInfo::registerFactory();
  modules::gestPatchLoot::GestPatchLoot::registerFactory();
  modules::gestlog::GestLog::registerFactory();
  modules::heroBook::HeroBook::registerFactory();
  modules::heroBreakList::HeroBreakList::registerFactory();
  modules::heroBreakShow::HeroBreakShow::registerFactory();
  // The arena.
  modules::biwuchang::BiWuChang::registerFactory();
  // The rankings.
  modules::top::Top::registerFactory();
  // Friends and daily tasks.
  modules::friend_::Friend::registerFactory();
  modules::task::Task::registerFactory();
  // Further screens join here as they are built; the store edition adds its own modules.
  if (edition == Edition::Store) modules::qvstart::QVStart::registerFactory();
  for (const auto& [name, factory] : earlier) ModuleManager::registerModuleFactory(name, factory);
}

}  // namespace shell
