/*
 * Gives the module tests a fake screen module, a loading bar that counts, and a fixture that
 * empties the shared registries around a test. A ShapeModule puts its name in scene() when shown,
 * takes it out when hidden, and logs preResLoad and destroy in journal(). Its loads stay open in
 * the recording fetcher until finishLoad() answers them, so a test picks the moment and the order
 * in which they end. scene(), journal() and fetcher() hold function statics that outlive a single
 * test, which is why SetUp clears or replaces them.
 */
#pragma once
// Modules of the standard shape over a queue the test finishes by hand, and a scene list that
// stands for the scene layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/Global.h"
#include "core/MessageManager.h"
#include "core/Module.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "platform/assets/AssetManager.h"
#include "support/assets/RecordingFetcher.h"

namespace moduletest {

inline std::vector<std::string>& scene() {
  static std::vector<std::string> s;
  return s;
}
inline std::vector<std::string>& journal() {
  static std::vector<std::string> j;
  return j;
}

// The fetcher of the running test: loads answer when finishLoad() says so.
inline std::shared_ptr<testsupport::RecordingFetcher>& fetcher() {
  static std::shared_ptr<testsupport::RecordingFetcher> f;
  return f;
}

class ShapeModule : public core::Module {
 public:
  explicit ShapeModule(std::string name, bool withBar = false) : Module(std::move(name)), withBar_(withBar) {}
  void preResLoad(const platform::Value& args) override {
    journal().push_back("preResLoad " + _moduleName);
    // The base version brings up the loading bar, so only modules built with withBar touch it
    // here.
    if (withBar_) Module::preResLoad(args);
    // Set before the load starts: a module without a group shows inside loadMoudleRes, before this
    // method returns.
    _moduleArgs = args;
    lastArgs = args;
    loadMoudleRes(queue);
  }
  void show() override {
    // A repeated show returns before the count and the push, so reloading a shown module leaves
    // one scene entry.
    if (_showState) return;
    ++shows;
    scene().push_back(_moduleName);
    Module::show();
  }
  void hide() override {
    // Erasing an absent name does nothing, so destroy() may hide a module that never showed.
    std::erase(scene(), _moduleName);
    Module::hide();
  }
  void destroy() override {
    journal().push_back("destroy " + _moduleName);
    ++destroys;
    hide();
    Module::destroy();
    // With the flag off, open loads survive the destroy and a test can still answer them late.
    if (purgeOnDestroy) queue.purge();
  }
  // Answers every open load of the module's group.
  void finishLoad() {
    // The key is the last segment of the name: "a.A" looks up "A". A module without a group has
    // nothing to answer.
    auto it = core::Global::MODULE_RES_LIST.find(core::ModuleManager::getModuleResName(_moduleName));
    if (it == core::Global::MODULE_RES_LIST.end()) return;
    // The loop walks the live list, so whatever a finished load sets off must not change this
    // group's entries.
    for (const auto& e : it->second)
      while (fetcher()->isOpen(e.path)) fetcher()->succeed(e.path, "{}");
  }
  using Module::resLoadCallback;

  platform::assets::AssetManager queue;
  bool purgeOnDestroy = true;
  platform::Value lastArgs;
  int shows = 0;
  int destroys = 0;
  std::function<void()> onShow;

 private:
  bool withBar_;
};

// Counts what the framework asks of the loading bar.
class CountingBar : public core::Module {
 public:
  CountingBar() : Module(core::ModuleName::LOADINGBAR) {}
  void show() override {
    ++shows;
    Module::show();
  }
  void hide() override {
    ++hides;
    Module::hide();
  }
  int shows = 0;
  int hides = 0;
};

class ModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    core::ModuleManager::reset();
    core::MessageManager::removeAll();
    core::Global::MODULE_RES_LIST.clear();
    scene().clear();
    journal().clear();
    fetcher() = testsupport::RecordingFetcher::install();
  }
  void TearDown() override {
    core::ModuleManager::reset();
    core::MessageManager::removeAll();
    core::Global::MODULE_RES_LIST.clear();
    platform::assets::Fetcher::install(nullptr);
    fetcher().reset();
  }

  // A factory for name; the group (last segment) gets one entry unless noGroup.
  std::shared_ptr<ShapeModule>& addModule(const std::string& name, bool noGroup = false, bool withBar = false) {
    // References into a std::map survive later insertions, so a caller may take the slot before
    // the module exists and read it after the factory has run.
    auto& slot = made_[name];
    if (!noGroup)
      core::Global::MODULE_RES_LIST[core::ModuleManager::getModuleResName(name)] = {
          {core::ModuleManager::getModuleResName(name) + "_1", "png", "./Resource/" + name + ".json"}};
    core::ModuleManager::registerModuleFactory(name, [this, name, withBar] {
      auto m = core::Module::create<ShapeModule>(name, withBar);
      made_[name] = m;
      return m;
    });
    return slot;
  }
  std::shared_ptr<ShapeModule> made(const std::string& name) { return made_[name]; }
  std::shared_ptr<CountingBar> addBar() {
    bar_ = core::Module::create<CountingBar>();
    return bar_;
  }

  std::map<std::string, std::shared_ptr<ShapeModule>> made_;
  std::shared_ptr<CountingBar> bar_;
};

}  // namespace moduletest
