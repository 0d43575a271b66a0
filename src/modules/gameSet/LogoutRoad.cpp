/*
 * Runs the logout as one straight list of calls with no early return, reporting a name after each
 * stage through an optional hook.
 */
#include "modules/gameSet/LogoutRoad.h"

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/net/GameNet.h"
#include "data/DataManager.h"
#include "modules/drop/Drop.h"
#include "modules/fuben/model/FubenModel.h"
#include "modules/guide/EndLiveLessons.h"
#include "modules/home/FeatureHooks.h"
#include "modules/home/Home.h"
#include "modules/home/HomeUI.h"

namespace modules::gameSet {

namespace {
// An empty std::function throws when called, so the hook is tested first.
void step(const char* name) {
  if (LogoutRoad::onStep) LogoutRoad::onStep(name);
}
}  // namespace

void LogoutRoad::run() {
  // Without a link the close is skipped, yet "socket" is still reported; the HUD stage below works
  // the same way.
  if (auto* link = core::net::GameNet::myLink()) link->close();
  step("socket");
  fuben::FubenModel::getInstance().dispose();
  step("fuben");
  home::FeatureHooks::fightSwitchAccount();
  step("fight");
  home::Home::createBottomMenu = false;
  step("createBottomMenu");
  if (auto hud = core::ModuleManager::getModule(core::ModuleName::BOTTOMMENU, false)) hud->destroy();
  step("hud");
  data::DataManager::setData("VisitPos", platform::Value());
  step("visitPos");
  drop::Drop::removeListenerDrop();
  step("drop");
  guide::resetLessonSteps();
  step("guides");
  home::HomeUI::NEED_ACTIVE_MV = true;
  step("activeMv");
  // Stays last, so the start screen is requested only after the resets above have run.
  core::ModuleManager::switchModule(core::ModuleName::START);
  step("start");
}

}  // namespace modules::gameSet
