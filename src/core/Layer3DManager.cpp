/*
 * Builds the stack of display layers and keeps the alert layer's count, name set and visibility in
 * step with its children. createViewLayer has to run first: until then the add and remove methods
 * return without effect. Adding the first alert shows the layer and removing the last hides it,
 * while the nav methods only place and lift their own veil.
 */
#include "core/Layer3DManager.h"

#include <stdexcept>

#include "core/Global.h"
#include "platform/util/Trace.h"

namespace core {

using platform::DisplayObjectPtr;
using platform::Quad;
using platform::Sprite;

namespace {
// Set only while getInstance constructs, which is how the public constructor tells that call from
// others.
bool g_constructing = false;

platform::QuadPtr veil() {
  // The size is read once, here; a later change of GameWidth or GameHeight does not reach an
  // existing veil.
  auto q = std::make_shared<Quad>(Global::GameWidth, Global::GameHeight, 0x000000);
  q->setAlpha(0.5);
  return q;
}
}  // namespace

Layer3DManager& Layer3DManager::getInstance() {
  static Layer3DManager* instance = [] {
    g_constructing = true;
    auto* m = new Layer3DManager();
    g_constructing = false;
    return m;
  }();
  return *instance;
}

Layer3DManager::Layer3DManager() {
  if (!g_constructing) throw std::logic_error("请用 getInstance() 取实例");
}

void Layer3DManager::createViewLayer(platform::DisplayObjectContainer& parent) {
  sceneLayer = std::make_shared<Sprite>();
  UILayer = std::make_shared<Sprite>();
  NavLayer = std::make_shared<Sprite>();
  windowLayer = std::make_shared<Sprite>();
  alertLayer_ = std::make_shared<Sprite>();
  globalEffectLayer = std::make_shared<Sprite>();
  alertBg_ = veil();
  navBg_ = veil();
  alertNames_.clear();
  alertNum_ = 0;

  // Added first so that it lies below every alert; it is not counted in alertNum_.
  alertLayer_->addChild(alertBg_);
  alertLayer_->setVisible(false);
  globalEffectLayer->setTouchable(false);
  for (const auto& layer : {sceneLayer, UILayer, NavLayer, windowLayer, alertLayer_, globalEffectLayer})
    parent.addChild(layer);
}

void Layer3DManager::addToAlertLayer(const DisplayObjectPtr& obj, bool alphaBg) {
  if (!obj || !alertLayer_) return;
  const std::string& name = obj->name();
  if (alertNames_.count(name)) {
    JH_TRACE("layers", "alert layer already holds \"", name, "\"; add ignored");
    return;
  }
  alertLayer_->addChild(obj);
  alertBg_->setAlpha(alphaBg ? 0.5 : 0);
  ++alertNum_;
  alertNames_.insert(name);
  if (alertNum_ < 2) alertLayer_->setVisible(true);
}

void Layer3DManager::removeToAlertLayer(const DisplayObjectPtr& obj) {
  if (!obj || !alertLayer_) return;
  const std::string name = obj->name();
  if (!alertNames_.count(name)) return;
  // Only the object the layer holds frees its name: a stranger of the same name changes nothing.
  if (obj->parent() != alertLayer_.get() || obj == alertBg_) return;
  // The name is freed before the child goes, so a listener that adds the same name again during
  // the removal is accepted: the count runs 1, 2, 1 and the layer stays visible.
  alertNames_.erase(name);
  alertLayer_->removeChild(obj);
  --alertNum_;
  if (alertNum_ == 0) alertLayer_->setVisible(false);
}

void Layer3DManager::removeAlertAllChild() {
  if (!alertLayer_) return;
  // Reset before the loop, so a removeToAlertLayer call made by a listener meanwhile finds no name
  // and cannot push the count below 0.
  alertNum_ = 0;
  alertLayer_->setVisible(false);
  alertNames_.clear();
  for (int i = alertLayer_->numChildren() - 1; i >= 0; --i) {
    if (alertLayer_->getChildAt(i) != alertBg_) alertLayer_->removeChildAt(i);
    // With i at 5 and 2 children left, i becomes 2 and the loop's decrement makes it 1, the last
    // valid index.
    if (i > alertLayer_->numChildren()) i = alertLayer_->numChildren();  // a listener removed more
  }
  alertCleared_.dispatch();
}

void Layer3DManager::addToNavWithLock(const DisplayObjectPtr& obj) {
  if (!NavLayer) return;
  if (navBg_->parent() != NavLayer.get()) NavLayer->addChild(navBg_);
  if (obj) NavLayer->addChild(obj);
}

void Layer3DManager::reomveNavWithUnlock(const DisplayObjectPtr& obj) {
  if (!NavLayer) return;
  // Locks are not counted: one unlock lifts the veil however many objects were added with a lock.
  if (navBg_->parent() == NavLayer.get()) NavLayer->removeChild(navBg_);
  if (obj) NavLayer->removeChild(obj);
}

}  // namespace core
