#include "support/home/StubModules.h"

namespace testsupport {

void StubModules::registerNames(const std::vector<std::string>& names) {
  // The name is captured by value because the factory is called after this loop has ended.
  for (const auto& n : names)
    core::ModuleManager::registerModuleFactory(n, [n] { return core::Module::create<StubModule>(n); });
}

std::vector<std::string> StubModules::openedNames() {
  std::vector<std::string> out;
  for (const auto& o : opened) out.push_back(o.first);
  return out;
}

}  // namespace testsupport
