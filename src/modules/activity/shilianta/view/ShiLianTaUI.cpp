/*
 * Swaps the tower's screens according to the "from" key. Each branch of init() drops the screens
 * it replaces, builds its own only if absent and then calls that screen's init(), so repeating a
 * key refreshes the existing screen. An unknown key changes nothing. Closing the inspire or flip
 * page leads back to the map through the module's enterMap().
 */
#include "modules/activity/shilianta/view/ShiLianTaUI.h"

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "modules/activity/shilianta/IShiLianTa.h"
#include "modules/activity/shilianta/view/FanPaiUI.h"
#include "modules/activity/shilianta/view/RankPage.h"
#include "modules/activity/shilianta/view/ReadyUI.h"
#include "modules/activity/shilianta/view/SLTMap.h"
#include "modules/activity/shilianta/view/StartUI.h"
#include "modules/activity/shared/ScreenHolder.h"

namespace modules::activity::shilianta {

namespace {
IShiLianTa* tower() {
  auto m = core::ModuleManager::getModule(core::ModuleName::SHILIANTA, false);
  return dynamic_cast<IShiLianTa*>(m.get());
}
}  // namespace

using shared::drop;

void ShiLianTaUI::dropReady() {
  // The ranking page lies over the ready screen and must leave with it; rank_ still holds the
  // object afterwards.
  if (rank_) rank_->removeFromParent();
  drop(ready_);
}

void ShiLianTaUI::dropMap() { drop(map_); }

void ShiLianTaUI::init(const platform::Value& args) {
  const std::string key = args["from"].toText();
  if (key == "ready") {
    dropMap();
    if (!ready_) {
      ready_ = std::make_shared<ReadyUI>();
      addChild(ready_);
    }
    ready_->init();
  } else if (key == "map") {
    // The inspire and flip pages are not dropped here: their close methods drop them before asking
    // for the map.
    dropReady();
    if (!map_) {
      map_ = std::make_shared<SLTMap>();
      addChild(map_);
    }
    map_->init();
  } else if (key == "start") {
    dropReady();
    dropMap();
    if (!start_) {
      start_ = std::make_shared<StartUI>();
      addChild(start_);
    }
    start_->init();
  } else if (key == "fanpai") {
    dropMap();
    if (!fanpai_) {
      fanpai_ = std::make_shared<FanPaiUI>();
      addChild(fanpai_);
    }
    fanpai_->init();
  }
}

void ShiLianTaUI::onOpenRank() { shared::openOver(*this, rank_, ready_); }

void ShiLianTaUI::closeRankPage() { shared::closeOver(*this, rank_, ready_); }

void ShiLianTaUI::closeGuwuPage() {
  // Dropped first, so the page is already gone when enterMap() brings the map up.
  drop(start_);
  if (auto* t = tower()) t->enterMap();
}

void ShiLianTaUI::closeFanPaiPage() {
  drop(fanpai_);
  if (auto* t = tower()) t->enterMap();
}

void ShiLianTaUI::destroy() {
  drop(ready_);
  drop(map_);
  drop(start_);
  drop(fanpai_);
  drop(rank_);
  core::View::destroy();
}

}  // namespace modules::activity::shilianta
