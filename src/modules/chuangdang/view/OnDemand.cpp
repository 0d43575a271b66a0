/*
 * Checks the stage module's store for a picture and, when it is missing, starts a load under the
 * loading bar and returns false at once, so the caller must stop there and continue from its
 * callback.
 */
#include "modules/chuangdang/view/OnDemand.h"

#include "core/Config.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "modules/chuangdang/Chuangdang.h"

namespace modules::chuangdang {

bool pictureReady(const std::string& name, const std::string& file, const std::shared_ptr<platform::DisplayObject>& owner,
                  std::function<void()> again) {
  if (Chuangdang::assetManager().getTexture(name)) return true;
  if (auto bar = core::ModuleManager::getModule(core::ModuleName::LOADINGBAR)) bar->show();
  // Held weakly, so a pending load does not keep a closed popup alive.
  std::weak_ptr<platform::DisplayObject> weak = owner;
  Chuangdang::loadFiles({{core::Config::RES_PATH + "chuangdang/" + file, name}}, [weak, again = std::move(again)] {
    // The bar comes down before the owner is checked, so it is hidden even when the popup has
    // gone.
    if (auto bar = core::ModuleManager::getModule(core::ModuleName::LOADINGBAR)) bar->hide();
    auto o = weak.lock();
    if (!o || o->isDisposed()) return;
    if (again) again();
  });
  return false;
}

}  // namespace modules::chuangdang
