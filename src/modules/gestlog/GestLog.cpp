/*
 * Registers the page's factory, loads its two images into a store of its own and keeps one view
 * between showings. show() makes the view on first use, puts it on the scene layer and has it ask
 * for the log; hide() just detaches it, so listed entries stay until destroy().
 */
#include "modules/gestlog/GestLog.h"

#include "core/Config.h"
#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"
#include "platform/signal/Callback.h"

namespace modules::gestlog {

platform::assets::AssetManager& GestLog::assetManager() {
  static platform::assets::AssetManager am;
  return am;
}

void GestLog::registerFactory() {
  core::ModuleManager::registerModuleFactory(NAME, [] { return core::Module::create<GestLog>(); });
}

GestLog::GestLog() : core::Module(NAME) {}

void GestLog::preResLoad(const platform::Value& args) {
  core::Module::preResLoad(args);
  auto& am = assetManager();
  am.enqueue(core::Config::RES_PATH + "UIGestMerge/gestLogHead.png");
  am.enqueue(core::Config::RES_PATH + "UIGestMerge/gestLogLine.png");
  // Guarded by this opening: a load that ends after destroy reports to nobody.
  am.loadQueue([cb = platform::Callback<double>(this, &GestLog::onFilesProgress)](double r) { cb(r); });
}

void GestLog::show() {
  // A repeated call while shown would otherwise send another log request.
  if (_showState) return;
  if (!view_) view_ = std::make_shared<GestLogUI>();
  if (auto layer = core::Layer3DManager::getInstance().sceneLayer) layer->addChild(view_);
  core::Module::show();
  view_->init();
}

void GestLog::hide() {
  core::Module::hide();
  if (view_) view_->removeFromParent();
}

void GestLog::destroy() {
  // Keeps the module alive to the end of this method, should a step below drop another owner's
  // reference.
  auto self = weak_from_this().lock();
  hide();
  if (view_) view_->destroy();
  view_.reset();
  core::Module::destroy();
  assetManager().purge();
}

}  // namespace modules::gestlog
