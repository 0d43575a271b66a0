/*
 * Ties the visit page's module name to its factory and gives its TemplePage base one asset store,
 * created on first use and shared by all openings.
 */
#include "modules/getToken/GetToken.h"

#include "core/ModuleManager.h"
#include "core/ModuleName.h"

namespace modules::getToken {

platform::assets::AssetManager& GetToken::assetManager() {
  static platform::assets::AssetManager am;
  return am;
}

void GetToken::registerFactory() {
  core::ModuleManager::registerModuleFactory(core::ModuleName::GET_TOKEN, [] { return core::Module::create<GetToken>(); });
}

GetToken::GetToken() : TemplePage(core::ModuleName::GET_TOKEN) {}

}  // namespace modules::getToken
