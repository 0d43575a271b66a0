/*
 * Keeps modules in a registry by name, builds missing ones from factories and opens them by
 * passing an argument record to preResLoad. A switch files the module it replaces in
 * _replacements, which holds it until the new module's resLoadCallback collects it through
 * takeReplaced. Opening by group goes through ModuleResLoader instead, whose callback shows or
 * opens the modules afterwards. All state is static and unlocked, and much of this code can be
 * re-entered from module calls, listeners and factories, so shared lists are copied or moved out
 * before foreign code runs.
 */
#include "core/ModuleManager.h"

#include <algorithm>
#include <deque>
#include <set>

#include "core/ILoadingBar.h"
#include "core/ModuleName.h"
#include "core/ModuleResLoader.h"
#include "platform/runtime/PollRegistry.h"
#include "platform/util/Trace.h"

namespace core {

namespace {
// Modules that left the registry stay allocated until the next loop pass, so a module that is
// destroyed from inside one of its own calls finishes that call on a live object.
std::vector<ModulePtr>& released() {
  static std::vector<ModulePtr> list;
  return list;
}
}  // namespace

void ModuleManager::keepUntilNextPass(ModulePtr m) {
  if (!m) return;
  static bool stepAdded = false;
  if (!stepAdded) {
    stepAdded = true;
    platform::PollRegistry::instance().add([] {
      // Moved out first because destroying a module may release another: that one then lands in
      // the emptied list and waits for the following pass, instead of changing the vector being
      // torn down.
      auto old = std::move(released());
      released().clear();
    });
  }
  released().push_back(std::move(m));
}

void ModuleManager::switchModule(const std::string& name, platform::Value args) {
  ModulePtr target = getModule(name);
  if (!target) return;
  // Compares objects, not names: if the current module has left the registry, getModule builds a
  // new object under the same name and the switch goes ahead.
  if (target == _currentModule) return;
  JH_TRACE("module", "switch to ", name);
  ModulePtr previous = _currentModule;
  if (args.isNullish()) args = platform::Value::object();
  // A record that is not an object cannot take the member; the replacement is tracked all the same.
  if (args.isObject()) args.set("switchModule", previous ? platform::Value(previous->Name()) : platform::Value::null());
  // Filed before preResLoad, since a module without a resource group can reach resLoadCallback(1)
  // inside that call, and takeReplaced must already find the record.
  if (previous) _replacements.push_back({target, previous});
  target->preResLoad(args);
  // Until here getCurrentModule() still gives the previous module, so code running in preResLoad
  // sees the old one, while listeners see the new one.
  _currentModule = target;
  notifySwitch(previous, target);
}

void ModuleManager::addSwitchListener(const SwitchListener& listener) {
  if (!listener.valid()) return;
  for (const auto& l : _switchListeners)
    if (l.sameAs(listener)) return;
  _switchListeners.push_back(listener);
}

void ModuleManager::removeSwitchListener(const SwitchListener& listener) {
  std::erase_if(_switchListeners, [&](const SwitchListener& l) { return l.sameAs(listener); });
}

void ModuleManager::notifySwitch(const ModulePtr& previous, const ModulePtr& current) {
  std::erase_if(_switchListeners, [](const SwitchListener& l) { return !l.alive(); });
  // A listener may switch again or change the list: run over a copy, skipping the removed.
  const auto listeners = _switchListeners;
  // A listener added while this runs is not in the copy, so it first hears the next switch.
  for (const auto& l : listeners) {
    const bool stillThere = std::any_of(_switchListeners.begin(), _switchListeners.end(),
                                        [&](const SwitchListener& x) { return x.sameAs(l); });
    if (stillThere) l(previous, current);
  }
}

// Walks the records breadth-first from target. If A was replaced by B, and B by C before B had
// loaded, the records are {B, A} and {C, B}; when C finishes, the walk takes B, then looks for
// what B replaced and takes A, returning [B, A].
std::vector<ModulePtr> ModuleManager::takeReplaced(const IModule* target) {
  std::vector<ModulePtr> out;
  std::set<const IModule*> seen{target};
  std::deque<const IModule*> todo{target};
  while (!todo.empty()) {
    const IModule* cur = todo.front();
    todo.pop_front();
    for (auto it = _replacements.begin(); it != _replacements.end();) {
      auto t = it->target.lock();
      // A target that no longer exists can never collect its record, so the record is dropped in
      // passing.
      if (!t) {
        it = _replacements.erase(it);
        continue;
      }
      if (t.get() != cur) {
        ++it;
        continue;
      }
      ModulePtr r = std::move(it->replaced);
      it = _replacements.erase(it);
      // seen starts with target, which ends cycles: after A to B and back to A, A collects B, and
      // the record {B, A} is consumed without returning A to be destroyed by itself.
      if (r && seen.insert(r.get()).second) {
        todo.push_back(r.get());
        out.push_back(std::move(r));
      }
    }
  }
  return out;
}

void ModuleManager::enterModule(const std::string& name, const platform::Value& args) {
  if (ModulePtr m = getModule(name)) {
    JH_TRACE("module", "enter ", name);
    m->preResLoad(args);
  }
}

// Calls show() directly, without preResLoad, so the modules receive no argument record. The
// callback holds its own copy of the list, which keeps them alive until the load ends.
void ModuleManager::enterManyModule(const std::vector<ModulePtr>& modules, const platform::Value& addRes,
                                    bool showProgress) {
  std::vector<std::string> groups;
  for (const auto& m : modules)
    if (m) groups.push_back(getModuleResName(m->Name()));
  platform::Value args = platform::Value::object();
  if (!addRes.isNullish()) args.set("addRes", addRes);
  auto bar = showProgress ? std::dynamic_pointer_cast<ILoadingBar>(getModule(ModuleName::LOADINGBAR)) : nullptr;
  ModuleResLoader::getInstance().loadModuleRes(
      groups, ResLoadDone::anonymous([modules](const platform::Value&) {
        for (const auto& m : modules)
          if (m) m->show();
      }),
      args, bar);
}

void ModuleManager::enterModuleByPG(const std::string& name, platform::Value args) {
  ModulePtr m = getModule(name);
  if (!m) return;
  // Without a pointerPosition function the record gets 0, 0.
  const auto [px, py] = pointerPosition ? pointerPosition() : std::pair<double, double>{0, 0};
  if (args.isNullish()) args = platform::Value::object();
  if (args.isObject()) {
    args.set("clickMouseX", px);
    args.set("clickMouseY", py);
  }
  auto bar = std::dynamic_pointer_cast<ILoadingBar>(getModule(ModuleName::LOADINGBAR));
  ModuleResLoader::getInstance().loadModuleRes(
      {getModuleResName(name)},
      ResLoadDone::anonymous([m](const platform::Value& record) { m->preResLoad(record); }), args, bar, 1);
}

void ModuleManager::registerModule(const std::string& name, const ModulePtr& module) {
  auto it = _moduleDict.find(name);
  if (it != _moduleDict.end()) {
    JH_TRACE("module", "警告：模块管理器中已有 ", name, " 模块");
    // The assignment below may drop the old module's last owner while one of its calls is still
    // running.
    keepUntilNextPass(it->second);
    it->second = module;
    return;
  }
  _moduleDict.emplace(name, module);
}

void ModuleManager::removeModule(const std::string& name) {
  auto it = _moduleDict.find(name);
  if (it == _moduleDict.end()) return;
  keepUntilNextPass(std::move(it->second));
  _moduleDict.erase(it);
}

ModulePtr ModuleManager::getModule(const std::string& name, bool tryInstance) {
  if (auto it = _moduleDict.find(name); it != _moduleDict.end()) return it->second;
  if (!tryInstance) return nullptr;
  auto f = _factoryDict.find(name);
  if (f == _factoryDict.end() || !f->second) {
    JH_TRACE("module", "no module of the name ", name);
    return nullptr;
  }
  ModuleFactory factory = f->second;  // a factory may register further factories
  ModulePtr m = factory();
  if (!m) {
    JH_TRACE("module", "the module ", name, " could not be made");
    return nullptr;
  }
  bool registered = false;
  // Searches by object because create<T>() has already registered the module under its
  // construction name, which need not be the name asked for here.
  for (const auto& [n, mod] : _moduleDict) registered = registered || mod == m;
  if (!registered) registerModule(name, m);
  return m;
}

// "activity.shilianta.ShiLianTa" gives "ShiLianTa", the key of its resource group; a name without
// a dot is returned whole.
std::string ModuleManager::getModuleResName(const std::string& name) {
  const auto dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(dot + 1);
}

void ModuleManager::resize() {
  // Collected first because a resize() may register or remove modules, which would disturb a walk
  // over the map itself.
  std::vector<ModulePtr> all;
  for (const auto& [n, m] : _moduleDict) all.push_back(m);
  for (const auto& m : all)
    if (m->isShow() && m->isResize()) m->resize();
}

void ModuleManager::registerModuleFactory(const std::string& name, ModuleFactory factory) {
  _factoryDict[name] = std::move(factory);
}

void ModuleManager::reset() {
  // Registered modules held only here die when this local leaves scope, after the other lists are
  // empty, so a destructor that calls back finds a cleared registry.
  auto dict = std::move(_moduleDict);
  _moduleDict.clear();
  _factoryDict.clear();
  _replacements.clear();
  _switchListeners.clear();
  _currentModule.reset();
  released().clear();
}

}  // namespace core
