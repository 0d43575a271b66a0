/*
 * Runs the inlay page's life as a module: preResLoad() keeps the arguments and starts the load,
 * show() builds the view from them if there is none and puts it on the scene layer, hide() takes
 * it off, and destroy() releases it. The view outlives hide(), so a page shown again is the same
 * object.
 */
#include "modules/gemInlay/GemInlay.h"

#include "core/Layer3DManager.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "events/ModuleMsgEvent.h"

namespace modules::gemInlay {

platform::assets::AssetManager& GemInlay::assetManager() {
  static platform::assets::AssetManager am;
  return am;
}

void GemInlay::registerFactory() {
  core::ModuleManager::registerModuleFactory(NAME, [] { return core::Module::create<GemInlay>(); });
}

GemInlay::GemInlay() : core::Module(NAME) {}

// The load clears the module's own record, so the arguments are kept apart.
void GemInlay::preResLoad(const platform::Value& args) {
  args_ = args;
  _moduleArgs = args;
  loadMoudleRes(assetManager());
}

void GemInlay::show() {
  if (_showState) return;
  if (!view_) view_ = std::make_shared<GemInLayUI>(args_);
  if (auto layer = core::Layer3DManager::getInstance().sceneLayer) layer->addChild(view_);
  core::Module::show();
}

void GemInlay::hide() {
  core::Module::hide();
  if (view_) view_->removeFromParent();
}

void GemInlay::destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  // Keeps the module alive to the end of this method, even if a call below drops the last other
  // reference.
  auto self = weak_from_this().lock();
  hide();
  // Sent while view_ still exists, so listeners run before the page is torn down.
  core::MessageManager::dispatch(events::ModuleMsgEvent::MODULE_GEMINLAY_TIPS_DESTROY);
  if (view_) view_->destroy();
  view_.reset();
  args_ = platform::Value();
  core::Module::destroy();
  // Purged only after this module has destroyed and released its view.
  assetManager().purge();
}

}  // namespace modules::gemInlay
