/*
 * Registers factories under the feature names, the HUD and the loading bar, so that ModuleManager
 * builds recorders, which tests then fetch by name.
 */
#include "support/fight/RecordingModules.h"

#include "core/ModuleManager.h"
#include "core/ModuleName.h"

namespace testsupport {

const std::vector<std::string>& featureModuleNames() {
  static const std::vector<std::string> names = {
      core::ModuleName::FUBEN,      core::ModuleName::GEST_PATCH_LOOT, core::ModuleName::BIWUCHANG,
      core::ModuleName::GMD,        core::ModuleName::SHILIANTA,       core::ModuleName::CHUANGDANG};
  return names;
}

void registerRecordingModules() {
  // A copy, so the two extra names stay out of the shared static list.
  std::vector<std::string> all = featureModuleNames();
  all.push_back(core::ModuleName::BOTTOMMENU);
  all.push_back(core::ModuleName::LOADINGBAR);
  for (const auto& n : all)
    core::ModuleManager::registerModuleFactory(n, [n] { return core::Module::create<RecordingModule>(n); });
}

// Null when the manager returns nothing or a module of another type.
std::shared_ptr<RecordingModule> recording(const std::string& name) {
  return std::dynamic_pointer_cast<RecordingModule>(core::ModuleManager::getModule(name, false));
}

}  // namespace testsupport
