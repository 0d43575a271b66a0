/*
 * Loads the hero book's resources into one class-wide store and registers the page's factory. Load
 * progress comes back through onLoad, which passes the ratio to resLoadCallback.
 */
#include "modules/heroBook/HeroBook.h"

#include "core/Global.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"

namespace modules::heroBook {

platform::assets::AssetManager& HeroBook::assetManager() {
  static platform::assets::AssetManager am;
  return am;
}

void HeroBook::registerFactory() {
  core::ModuleManager::registerModuleFactory(core::ModuleName::HERO_BOOK, [] { return core::Module::create<HeroBook>(); });
}

HeroBook::HeroBook() : TemplePage(core::ModuleName::HERO_BOOK) {}

void HeroBook::preResLoad(const platform::Value& args) {
  core::Module::preResLoad(args);
  // The group and the card atlas arrive in one queue, so the page shows with both.
  auto& am = assetManager();
  const auto it = core::Global::MODULE_RES_LIST.find(core::ModuleManager::getModuleResName(_moduleName));
  // A module without an entry in the list queues only the atlas; find() is used so that the lookup
  // adds no empty entry.
  if (it != core::Global::MODULE_RES_LIST.end())
    for (const auto& entry : it->second) am.enqueue(entry.path);
  am.enqueue(std::string(ATLAS) + ".xml");
  am.enqueue(std::string(ATLAS) + ".png");
  am.loadQueue([cb = platform::Callback<double>(this, &HeroBook::onLoad)](double r) { cb(r); });
}

}  // namespace modules::heroBook
