/*
 * Holds one UI sprite that joins the parent when it gets its first child and leaves it with its
 * last. createViewLayer must come first, as adding and removing do nothing without the sprite.
 */
#include "core/LayerManager.h"

#include <stdexcept>

namespace core {

namespace {
bool g_constructing = false;
}

LayerManager& LayerManager::getInstance() {
  static LayerManager* instance = [] {
    g_constructing = true;
    auto* m = new LayerManager();
    g_constructing = false;
    return m;
  }();
  return *instance;
}

LayerManager::LayerManager() {
  if (!g_constructing) throw std::logic_error("请用 getInstance() 取实例");
}

void LayerManager::createViewLayer(platform::DisplayObjectContainer& parent) {
  parent_ = &parent;
  parentHold_ = parent.shared();
  // Tells an expired parent from one that never had a shared owner. The latter is used through the
  // raw pointer, so it has to outlive this use.
  parentShared_ = !parentHold_.expired();
  uiLayer_ = std::make_shared<platform::Sprite>();
}

void LayerManager::addToUILayer(const platform::DisplayObjectPtr& obj) {
  if (!uiLayer_ || !obj) return;
  uiLayer_->addChild(obj);
  // A shared parent that is gone is not touched.
  const auto hold = parentHold_.lock();
  if (!parent_ || (parentShared_ && !hold)) return;
  if (uiLayer_->numChildren() > 0 && !uiLayer_->parent()) parent_->addChild(uiLayer_);
}

void LayerManager::removeToUILayer(const platform::DisplayObjectPtr& obj) {
  if (!uiLayer_ || !obj) return;
  if (obj->parent() == uiLayer_.get()) uiLayer_->removeChild(obj);
  if (uiLayer_->numChildren() == 0) uiLayer_->removeFromParent();
}

}  // namespace core
