/*
 * Runs the login module under the store's own name, swapping back to the base name just while the
 * base loads its resources. Making the screen also starts an attribution object.
 */
#include "modules/qvstart/QVStart.h"

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/QVModuleName.h"
#include "modules/qvstart/QVStartUI.h"

namespace modules::qvstart {

QVStart::QVStart() { _moduleName = core::QVModuleName::QVSTART; }

void QVStart::registerFactory() {
  core::ModuleManager::registerModuleFactory(core::QVModuleName::QVSTART, [] { return Module::create<QVStart>(); });
}

void QVStart::preResLoad(const platform::Value& args) {
  // The login screen's resource group is looked up by the login module's name.
  _moduleName = core::ModuleName::START;
  Start::preResLoad(args);
  _moduleName = core::QVModuleName::QVSTART;
}

std::shared_ptr<modules::start::StartUI> QVStart::initUI(const platform::Value& args) {
  auto ui = QVStartUI::create(args);
  // The list is static, so entries outlive the module until reset().
  ads_.push_back(std::make_unique<com::AdUtils_Android>());
  return ui;
}

}  // namespace modules::qvstart
