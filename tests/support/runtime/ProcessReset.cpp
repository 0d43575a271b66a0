#include "support/runtime/ProcessReset.h"

#include "support/runtime/FeatureReset.h"

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/ModuleManager.h"
#include "core/ResourceManager.h"
#include "data/BgEffectDB.h"
#include "data/DataManager.h"
#include "data/EffectDB.h"
#include "data/GatewayDB.h"
#include "data/MapDB.h"
#include "data/SkillDB.h"
#include "data/StoryDB.h"
#include "data/VipUtils.h"
#include "modules/activity/guangmingding/Failure.h"
#include "modules/activity/guangmingding/GuangMingDing.h"
#include "modules/activity/guangmingding/model/GMDModel.h"
#include "modules/activity/menu/ActivityMenu.h"
#include "modules/activity/shilianta/ShiLianTa.h"
#include "modules/activity/shilianta/model/ShiLianTaModel.h"
#include "modules/chuangdang/model/ChuangdangModel.h"
#include "modules/fight/Fight.h"
#include "modules/fight/FightAssets.h"
#include "modules/fight/model/FightModel.h"
#include "modules/fuben/model/FubenModel.h"
#include "modules/friend/ui/FriendUI.h"
#include "modules/gestMerge/ui/GestMergeUI.h"
#include "modules/home/FeatureHooks.h"
#include "modules/lottery/LotteryUI.h"
#include "modules/mall/ui/MallUI.h"
#include "modules/top/ui/TopUI.h"
#include "platform/assets/Fetcher.h"
#include "platform/assets/PreloaderChannel.h"
#include "platform/render/Renderer.h"
#include "utils/ObjectPoolMgr.h"

namespace testsupport {

namespace {

void resetDungeon() {
  auto& m = modules::fuben::FubenModel::getInstance();
  m.dispose();
  m.ChapterDB.clear();
  m.MapDB.clear();
  m.NpcDB.clear();
  m.WordEventDB.clear();
  m.npcId = 0;
  m.hasNewLog = false;
  m.nowFloor = 0;
  m.silverNums = 0;
  m.boxNums = 0;
  m.upLevel = platform::Value();
  m.gridStatusRecord = platform::Value::object();
  m.npcNodeBg.clear();
  m.npcNodeBgOld.clear();
  m.npcNodeIsChange = false;
  m.isStartSaodang = false;
}

// The boss event and the tower: their models, the end panel's pass flags, the menu's first tab and
// their own stores (a battle ends on the event's panel without its screen ever opening).
void resetActivities() {
  namespace gmd = modules::activity::guangmingding;
  namespace slt = modules::activity::shilianta;
  gmd::GMDModel::getInstance().clear();
  gmd::Failure::isPass = gmd::Failure::isAllPass = false;
  gmd::GuangMingDing::assetManager().purge();
  auto& tower = slt::ShiLianTaModel::getInstance();
  tower.clear();
  tower.readyLastTop = tower.readyMaxNodeNums = tower.readyPassNodeNums = 0;
  tower.guwuHp = tower.guwuAttack = tower.guwuDef = tower.guwuAgile = tower.guwuItemNum = 0;
  tower.inspireTimes = tower.lifeStatus = tower.reliveTimes = tower.reliveYB = 0;
  tower.flopCostYb = tower.flopExtraTimes = tower.flopLotteryTimes = 0;
  tower.nextNodeId.reset();
  slt::ShiLianTa::assetManager().purge();
  modules::activity::menu::ActivityMenu::_initBtnName = "shilianta";
}

}  // namespace

void resetProcessState() {
  // The features' class-wide state first: a tour it lets go of lets go of its pictures too.
  resetFeatureState();
  // The module registry: modules, factories, current module and switch listeners.
  core::ModuleManager::reset();
  // The hooks between features, back to doing nothing.
  modules::home::FeatureHooks::reset();
  // The store and every table.
  data::DataManager::reset();
  // The tables kept by their own singletons, unparsed again (a screen asks for what is missing).
  data::MapDB::getInstance().clear();
  data::GatewayDB::getInstance().clear();
  data::StoryDB::getInstance().clear();
  data::StoryDB::isParse = false;
  data::SkillDB::getInstance().clear();
  data::EffectDB::getInstance().clear();
  data::BgEffectDB::getInstance().clear();
  data::VipUtils::getInstance().clear();
  // The tutorial's steps and the music playing, as before the login.
  core::Global::guide.clear();
  core::Global::guideOver = false;
  core::Global::nowMusic.clear();
  // The tab each screen remembers for the run, back to its first.
  modules::gestMerge::GestMergeUI::resetKind();
  modules::top::TopUI::setPage(0);
  modules::friend_::FriendUI::PAGE = 0;
  modules::mall::MallUI::PAGE = 0;
  modules::lottery::LotteryUI::_page = 1;
  // The story stages' progress.
  auto& stages = modules::chuangdang::ChuangdangModel::getInstance();
  stages.dataInit = false;
  stages.openMapList = platform::Value::array();
  stages.gatewayList = platform::Value::object();
  // The dungeon's tables and run.
  resetDungeon();
  // The activity events.
  resetActivities();
  // The battle: its model, its own store and the name pictures it made.
  modules::fight::FightModel::getInstance().reset();
  modules::fight::FightAssets::reset();
  modules::fight::Fight::assetManager().purge();
  // The temporary loads: a load left running holds one of the two slots, and two hold every later one.
  core::ResourceManager::reset();
  // The shared textures, atlases and objects.
  core::Global::assetManager().purge();
  // The object pools, one per class.
  utils::ObjectPoolMgr::reset();
  // The real fetcher and preloader channel: a test's recorder holds its requests open.
  platform::assets::Fetcher::install(nullptr);
  platform::assets::PreloaderChannel::install(nullptr);
  // Only the store edition's start-up asks the renderer to restore lost textures.
  platform::Renderer::setRestoresLostTextures(false);
}

}  // namespace testsupport
