#pragma once
// Feature modules that do not exist yet, as named stand-ins: each opening is recorded with its
// arguments, and the module shows at once.
#include <string>
#include <utility>
#include <vector>

#include "core/Module.h"
#include "core/ModuleManager.h"
#include "platform/value/Value.h"

namespace testsupport {

struct StubModules {
  static inline std::vector<std::pair<std::string, platform::Value>> opened;
  // Registers a factory for each name.
  static void registerNames(const std::vector<std::string>& names);
  static std::vector<std::string> openedNames();
  static void reset() { opened.clear(); }
};

class StubModule : public core::Module {
 public:
  explicit StubModule(std::string name) : core::Module(std::move(name)) {}
  void preResLoad(const platform::Value& args) override {
    core::Module::preResLoad(args);
    StubModules::opened.emplace_back(_moduleName, args);
    resLoadCallback(1);
  }
};

}  // namespace testsupport
