#include "core/Module.h"

#include "core/Global.h"
#include "core/ILoadingBar.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "events/ModuleMsgEvent.h"

namespace core {

Module::Module(std::string moduleName) : _moduleName(std::move(moduleName)), constructedName_(_moduleName) {}

void Module::registerSelf() {
  constructed_ = true;
  ModuleManager::registerModule(constructedName_, shared_from_this());
}

void Module::preResLoad(const platform::Value& args) {
  _moduleArgs = args;
  if (auto bar = ModuleManager::getModule(ModuleName::LOADINGBAR)) bar->show();
}

void Module::destroy() {
  // Held for the rest of this call: leaving the registry may drop the last owner.
  auto self = weak_from_this().lock();
  _moduleArgs = platform::Value();
  _showState = false;
  ModuleManager::removeModule(_moduleName);
  // A load still under way for this opening must not show the module afterwards; what the
  // constructor registered stays.
  opening_.renew();
}

void Module::loadMoudleRes(platform::assets::AssetManager& assets) { loadMoudleRes(assets, _moduleName); }

void Module::loadMoudleRes(platform::assets::AssetManager& assets, const std::string& moduleName) {
  const auto it = Global::MODULE_RES_LIST.find(ModuleManager::getModuleResName(moduleName));
  if (it == Global::MODULE_RES_LIST.end()) {
    resLoadCallback(1);
    return;
  }
  for (const auto& entry : it->second) assets.enqueue(entry.path);
  // Guarded by the module's life: a destroyed module's late load reports to nobody.
  assets.loadQueue([cb = platform::Callback<double>(this, &Module::onQueueProgress)](double r) { cb(r); });
}

void Module::resLoadCallback(double ratio) {
  if (ratio != 1) return;
  auto self = weak_from_this().lock();
  for (const auto& replaced : ModuleManager::takeReplaced(this)) replaced->destroy();
  show();
  MessageManager::dispatch(events::ModuleMsgEvent::MOD_SHOW);
  _moduleArgs = platform::Value();
  if (auto bar = ModuleManager::getModule(ModuleName::LOADINGBAR)) bar->hide();
}

}  // namespace core
