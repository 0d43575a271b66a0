#pragma once
// Feature modules that a battle hides, shows or replaces, played by modules that record what they
// were asked. Registered by tests only.
#include <memory>
#include <string>
#include <vector>

#include "core/Module.h"

namespace testsupport {

class RecordingModule : public core::Module {
 public:
  explicit RecordingModule(std::string name) : core::Module(std::move(name)) {}
  void preResLoad(const platform::Value& args) override {
    core::Module::preResLoad(args);
    opens.push_back(args);
    resLoadCallback(1);
  }
  void show() override {
    core::Module::show();
    ++shows;
  }
  void hide() override {
    core::Module::hide();
    ++hides;
  }
  void destroy() override {
    ++destroys;
    core::Module::destroy();
  }
  std::vector<platform::Value> opens;
  int shows = 0, hides = 0, destroys = 0;
};

// The names of the feature modules the battle knows.
const std::vector<std::string>& featureModuleNames();
// Factories for every feature name, the HUD and the loading bar.
void registerRecordingModules();
std::shared_ptr<RecordingModule> recording(const std::string& name);

}  // namespace testsupport
