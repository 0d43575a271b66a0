#pragma once
// The six display layers under the root, bottom to top: sceneLayer, UILayer, NavLayer,
// windowLayer, the alert layer (private) and globalEffectLayer (takes no touches).
// The alert layer holds at most one object per display name (nameless objects share one key)
// over a black veil that takes every touch while the layer shows; the last add decides whether
// the veil is at 0.5 or transparent.
#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Quad.h"
#include "platform/runtime/ListenerList.h"

namespace core {

class Layer3DManager {
 public:
  static Layer3DManager& getInstance();
  // Only getInstance() constructs it; any other construction throws std::logic_error.
  Layer3DManager();
  Layer3DManager(const Layer3DManager&) = delete;
  Layer3DManager& operator=(const Layer3DManager&) = delete;

  // Builds the layers inside the parent (once, from Main3D; a second call builds them afresh).
  void createViewLayer(platform::DisplayObjectContainer& parent);

  void addToAlertLayer(const platform::DisplayObjectPtr& obj, bool alphaBg = true);
  // Takes the object off (not disposed) when the layer holds it under a registered name.
  void removeToAlertLayer(const platform::DisplayObjectPtr& obj);
  // Count 0, layer hidden, names emptied, every child but the veil taken off (not disposed).
  void removeAlertAllChild();
  std::int32_t getAlertLayerChildNums() const { return alertNum_; }

  // Puts the nav veil on top of NavLayer unless placed, then the object over it.
  void addToNavWithLock(const platform::DisplayObjectPtr& obj);
  // Takes the nav veil off if placed, then the object.
  void reomveNavWithUnlock(const platform::DisplayObjectPtr& obj);

  platform::SpritePtr sceneLayer, UILayer, NavLayer, windowLayer, globalEffectLayer;

  // Read access for owners that reuse objects on the alert layer, and for tests.
  const platform::SpritePtr& alertLayer() const { return alertLayer_; }
  const platform::QuadPtr& alertVeil() const { return alertBg_; }
  const platform::QuadPtr& navVeil() const { return navBg_; }
  bool hasAlertName(const std::string& name) const { return alertNames_.count(name) != 0; }
  // Fired after removeAlertAllChild, so that owners who keep their objects (the loading bar)
  // count them as hidden.
  platform::ListenerList<>& alertCleared() { return alertCleared_; }

 private:
  platform::SpritePtr alertLayer_;
  platform::QuadPtr alertBg_, navBg_;
  std::set<std::string> alertNames_;
  std::int32_t alertNum_ = 0;
  platform::ListenerList<> alertCleared_;
};

}  // namespace core
