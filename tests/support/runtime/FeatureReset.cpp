#include "support/runtime/FeatureReset.h"

#include <filesystem>

#include "com/MessagePush.h"
#include "com/SDKGroup.h"
#include "core/Config.h"
#include "core/Global.h"
#include "core/ModuleName.h"
#include "core/ModuleResLoader.h"
#include "core/ResourceManager.h"
#include "core/SoundManager.h"
#include "core/SoundName.h"
#include "core/TimerManager.h"
#include "modules/bag/ui/BagUI.h"
#include "modules/common/GameText.h"
#include "modules/common/PublicMsgBox.h"
#include "modules/common/PublicTimes.h"
#include "modules/common/guide/GuideAtlas.h"
#include "modules/expSwap/ui/ExpSwapUI.h"
#include "modules/fight/effect/Effects.h"
#include "modules/fight/model/FightData.h"
#include "modules/fight/view/HeroTips.h"
#include "modules/gameSet/LogoutRoad.h"
#include "modules/guide/Guide02.h"
#include "modules/guide/Guide03.h"
#include "modules/guide/Guide04.h"
#include "modules/guide/Guide05.h"
#include "modules/guide/Guide06.h"
#include "modules/guide/Guide07.h"
#include "modules/guide/Guide10.h"
#include "modules/guide/Guide16.h"
#include "modules/guide/Guide17.h"
#include "modules/guide/Guide20Family.h"
#include "modules/guide/Guide28.h"
#include "modules/guide/Guide29.h"
#include "modules/guide/Guide30.h"
#include "modules/home/Home.h"
#include "modules/home/HomeUI.h"
#include "modules/home/PrizeBox.h"
#include "modules/qvstart/QVStart.h"
#include "modules/role/ui/TempleLinks.h"
#include "modules/soulSwap/ui/SoulSwapUI.h"
#include "modules/start/Start.h"
#include "modules/start/logic/LoginLogic.h"
#include "modules/start/ui/StartUI.h"
#include "modules/team/ui/TeamUI.h"
#include "platform/assets/AssetManager.h"
#include "platform/fs/AppDir.h"
#include "platform/text/Fonts.h"
#include "shell/PlatformOrca.h"

namespace testsupport {

namespace {

// A tour held here would answer the next test's bus messages and steps as if it were running.
void resetTours() {
  namespace g = modules::guide;
  g::Guide02::forgetOffers();
  g::Guide03::mySp.reset();
  g::Guide04::mySp.reset();
  g::Guide04::step = 0;
  g::Guide05::mySp.reset();
  g::Guide05::step = 0;
  g::Guide06::mySp.reset();
  g::Guide06::step = 0;
  g::Guide07::mySp.reset();
  g::Guide10::mySp.reset();
  g::Guide10::step = 0;
  g::Guide16::mySp.reset();
  g::Guide16::step = 0;
  g::Guide17::mySp.reset();
  g::Guide17::step = 0;
  g::Guide20Family::held.clear();
  g::Guide28::mySp.reset();
  g::Guide29::mySp.reset();
  g::Guide29::constructed = 0;
  g::Guide30::mySp.reset();
  g::Guide30::step = 0;
}


}  // namespace

void resetFeatureState() {
  resetTours();
  // Each module's own store of pictures: one already filled skips its loading and its
  // announcement ("82002" and the like), which a later road waits for.
  platform::assets::AssetManager::purgeAll();
  // The lobby makes the HUD on its first show only.
  modules::home::Home::createBottomMenu = false;
  modules::home::HomeUI::NEED_ACTIVE_MV = true;
  modules::home::PrizeBox::sender = nullptr;
  // What screens remember for the run.
  modules::bag::BagUI::SCROLL_POS = 0;
  modules::soulSwap::SoulSwapUI::SOUL_IDS.clear();
  modules::soulSwap::SoulSwapUI::SHOW_LEVEL.clear();
  modules::soulSwap::SoulSwapUI::TYPES.clear();
  modules::expSwap::ExpSwapUI::NEED_NUM = 3;
  modules::team::TeamUI::autoEquip = true;
  modules::start::StartUI::needCardBtn = true;
  modules::common::PublicMsgBox::mySp.reset();
  modules::common::PublicTimes::TIMES = platform::Value();
  // The battle's speed and the battle in play; the fighter card lets go of its parts, made from a
  // store the reset empties, and builds them again on its next show.
  modules::fight::HeroTips::getInstance().dispose();
  // The idle effect clips, whose frames came from the battle's store the reset empties.
  modules::fight::Effects::clearAll();
  namespace fight = modules::fight;
  fight::FightData::FIGHT_ACCELERATE = 0.3;
  fight::FightData::runTime = 0;
  for (auto& side : fight::FightData::roundDazhao) side.clear();
  fight::FightData::fight = nullptr;
  // Hooks a module fills when its factory is registered; the registry was emptied.
  modules::start::Start::fubenPreloadRes = nullptr;
  modules::start::Start::fightPreloadRes = nullptr;
  modules::start::logic::LoginLogic::pushToken = nullptr;
  modules::gameSet::LogoutRoad::onStep = nullptr;
  modules::role::TempleLinks::reset();
  // The player's session and sound choices, as before a login.
  core::Global::passport.clear();
  core::Global::authKey.clear();
  core::Global::serverName.clear();
  core::Global::serverId.clear();
  core::SoundName::MusicVolume = -1;
  core::SoundName::SoundVolume = -1;
  core::Config::fubenFight = true;
  com::SDKGroup::initCalls = 0;
  // The bitmap faces, read again from the next app folder by the next text; and that folder
  // back to where the first test found it (a test's own folder outlives the test otherwise).
  modules::common::GameText::reset();
  for (const char* face : {"outline", "vip"})
    if (platform::text::Fonts::instance().isBitmapFont(face)) platform::text::Fonts::instance().unregister(face);
  static const std::filesystem::path firstRoot = platform::fs::AppDir::root();
  platform::fs::AppDir::setRoot(firstRoot);
  // The shared timers: their periods count from the clock of the run that started them.
  core::TimerManager::getInstance().reset();
  // What their owners forget on a fresh start of the client: the tutorial atlas's queue (its
  // pictures went with the shared store), the loaded resource lists, the sounds, the module names
  // of the edition, the store edition's sign-in and the SDKs' records.
  modules::common::guide::GuideAtlas::reset();
  core::ResourceManager::reset();
  core::ModuleResLoader::getInstance().reset();
  core::SoundManager::getInstance().reset();
  core::ModuleName::resetVariables();
  shell::PlatformOrca::getInstance().reset();
  modules::qvstart::QVStart::reset();
  com::SDKGroup::reset();
  com::MessagePush::reset();
}

}  // namespace testsupport
