#pragma once
// The registry of modules by name and the only way to open one: switchModule replaces the current
// screen, enterModule opens a module over it. No stack, no history.
//
// A switch records the module it replaces; the replaced module is destroyed when the new one has
// loaded, so the old screen stays up meanwhile. When a later switch supersedes a target that never
// finished loading, the target that does finish destroys the whole chain it replaced, so no earlier
// screen stays behind whatever order the loads finish in. The record passed to preResLoad holds
// the replaced module's name (or null) under "switchModule".
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/IModule.h"
#include "platform/signal/Callback.h"
#include "platform/value/Value.h"

namespace core {

using ModuleFactory = std::function<ModulePtr()>;
// Told (previous, current) at every switch that changes the current module.
using SwitchListener = platform::Callback<const ModulePtr&, const ModulePtr&>;

class ModuleManager {
 public:
  ModuleManager() = delete;

  static void switchModule(const std::string& name, platform::Value args = platform::Value());
  static ModulePtr getCurrentModule() { return _currentModule; }
  // Loads the groups of the modules through the group loader, then shows each.
  static void enterManyModule(const std::vector<ModulePtr>& modules, const platform::Value& addRes = platform::Value(),
                              bool showProgress = false);
  static void enterModule(const std::string& name, const platform::Value& args = platform::Value());
  // Adds the pointer position to the record, loads the group one file at a time behind the loading
  // bar, then opens the module.
  static void enterModuleByPG(const std::string& name, platform::Value args = platform::Value());
  static void registerModule(const std::string& name, const ModulePtr& module);
  static void removeModule(const std::string& name);
  static ModulePtr getModule(const std::string& name, bool tryInstance = true);
  static std::string getModuleResName(const std::string& name);
  static void resize();
  static void registerModuleFactory(const std::string& name, ModuleFactory factory);
  static bool hasFactory(const std::string& name) { return _factoryDict.count(name) != 0; }
  static const std::map<std::string, ModuleFactory>& factories() { return _factoryDict; }

  // The modules that target's switch replaced (nearest first, never target itself), handed over
  // once: the caller destroys them.
  static std::vector<ModulePtr> takeReplaced(const IModule* target);
  // Registered modules, for tests and diagnostics.
  static const std::map<std::string, ModulePtr>& modules() { return _moduleDict; }
  // Called after the current module changed, in the order added; adding the same listener again
  // changes nothing. A listener removed during a switch is not called by that switch.
  static void addSwitchListener(const SwitchListener& listener);
  static void removeSwitchListener(const SwitchListener& listener);
  static std::size_t switchListenerCount() { return _switchListeners.size(); }

  // A fresh run: no modules, no factories, no current module, no switch listeners (tests).
  static void reset();

  static inline ModulePtr _currentModule;
  // The pointer's position on the stage, for enterModuleByPG (set by the start-up).
  static inline std::function<std::pair<double, double>()> pointerPosition;

 private:
  struct Replacement {
    std::weak_ptr<IModule> target;
    ModulePtr replaced;
  };
  static void keepUntilNextPass(ModulePtr m);
  static void notifySwitch(const ModulePtr& previous, const ModulePtr& current);

  static inline std::map<std::string, ModulePtr> _moduleDict;
  static inline std::map<std::string, ModuleFactory> _factoryDict;
  static inline std::vector<Replacement> _replacements;
  static inline std::vector<SwitchListener> _switchListeners;
};

}  // namespace core
