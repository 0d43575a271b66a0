#pragma once
// What the boss event's and the tower's modules share: an entry that waits for the tab strip's
// atlas (installed in the shared store as "ACmenu" when "AC_box2" is missing) and the module's own;
// loads of a screen's background of which only the latest counts; a show that puts the root view
// on the scene layer; and a destroy that drops the strip's atlas unless the next module is an
// activity, and empties the module's store.
#include <functional>
#include <memory>
#include <string>

#include "core/CustomAssetManager.h"
#include "core/Layer3DManager.h"
#include "core/Module.h"
#include "platform/value/Value.h"

namespace modules::activity::shared {

// A module's own store: one for the run, never freed, since textures of it outlive a stay.
template <class Module>
core::CustomAssetManager& storeOf() {
  static auto* store = new core::CustomAssetManager();
  return *store;
}

class ActivityModule : public core::Module {
 public:
  static constexpr const char* MENU_ATLAS = "ACmenu";

  bool resReady() const { return resReady_; }

 protected:
  ActivityModule(const std::string& name, core::CustomAssetManager& store, const char* trace);

  // Queues the strip's atlas when it is missing and "<dir><atlas>.xml/.png" as `atlas`, then loads
  // both and calls atlasesReady.
  void loadAtlases(const std::string& dir, const std::string& atlas);
  virtual void atlasesReady() = 0;
  // Loads what is queued in the store; `done` runs only when no later load or destroy came first.
  void loadThen(std::function<void()> done);
  // After a screen's background loaded: the entry ends, or the shown view redraws.
  void backgroundLoaded();
  virtual void redraw() = 0;

  template <class View>
  bool showView(std::shared_ptr<View>& view) {
    if (_showState) return false;
    if (!view) view = std::make_shared<View>();
    if (auto layer = core::Layer3DManager::getInstance().sceneLayer) layer->addChild(view);
    view->init(args_);
    core::Module::show();
    return true;
  }
  template <class View>
  void hideView(const std::shared_ptr<View>& view) {
    core::Module::hide();
    if (view) view->removeFromParent();
  }
  // The first half of destroy: false when it ran already.
  bool startDestroy();
  template <class View>
  void finishDestroy(std::shared_ptr<View>& view) {
    releaseMenuAtlas();
    if (view) view->destroy();
    view.reset();
    core::Module::destroy();
    store_.purge();
  }

  core::CustomAssetManager& store_;
  platform::Value args_;
  bool resReady_ = false;
  bool destroyed_ = false;

 private:
  void releaseMenuAtlas();

  const char* trace_;
  bool menuQueued_ = false;
  // Bumped by every load and by destroy: a late completion of an older load does nothing.
  int loadGen_ = 0;
};

}  // namespace modules::activity::shared
