/*
 * Plays a plot on request, loading the box pictures first when the shared asset manager lacks the
 * box background. Both ways end in play(), which makes the view once, puts it on the alert layer
 * and starts the id held in plotId_.
 */
#include "modules/talk/Talk.h"

#include "core/Config.h"
#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"

namespace modules::talk {

Talk::Talk() : core::Module(core::ModuleName::TALK) {}

void Talk::story(int plotId) {
  plotId_ = plotId;
  auto& am = core::Global::assetManager();
  if (am.getTexture("plotTalkBg")) return play();
  // A call during loading only replaces plotId_, so the last id asked for is the one played.
  if (loading_) return;
  loading_ = true;
  ++boxLoads_;
  auto bar = core::ModuleManager::getModule(core::ModuleName::LOADINGBAR);
  if (bar) bar->show();
  am.enqueueWithName(core::Config::RES_PATH + "common/plotTalkBg.png", "plotTalkBg");
  am.enqueueWithName(core::Config::RES_PATH + "common/plotTalkHead.png", "plotTalkHead");
  std::weak_ptr<core::Module> weak = weak_from_this();
  am.loadQueue([weak, this](double ratio) {
    // Progress below 1 is ignored, and the weak pointer guards the captured this, as the module
    // may be gone by then.
    if (ratio < 1 || weak.expired()) return;
    boxReady();
  });
}

void Talk::boxReady() {
  loading_ = false;
  if (auto bar = core::ModuleManager::getModule(core::ModuleName::LOADINGBAR)) bar->hide();
  play();
}

void Talk::play() {
  if (!view_) view_ = std::make_shared<PlotTalkView>();
  if (view_->parent()) return;  // a plot is playing: ignored
  core::Layer3DManager::getInstance().addToAlertLayer(view_, true);
  show();
  view_->start(plotId_);
}

void Talk::show() {
  _showState = true;
  resize();
}

void Talk::resize() {
  if (view_ && view_->parent()) view_->resize();
}

}  // namespace modules::talk
