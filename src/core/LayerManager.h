#pragma once
// A second UI layer over a parent container, placed only while it has children. The start-up
// creates it; nothing fills it.
#include "platform/display/DisplayObjectContainer.h"

namespace core {

class LayerManager {
 public:
  static LayerManager& getInstance();
  // Only getInstance() constructs it; any other construction throws std::logic_error.
  LayerManager();
  LayerManager(const LayerManager&) = delete;
  LayerManager& operator=(const LayerManager&) = delete;

  // Keeps the parent and makes the UI layer (not yet placed).
  void createViewLayer(platform::DisplayObjectContainer& parent);
  void addToUILayer(const platform::DisplayObjectPtr& obj);
  void removeToUILayer(const platform::DisplayObjectPtr& obj);

  const platform::SpritePtr& uiLayer() const { return uiLayer_; }

 private:
  std::weak_ptr<platform::DisplayObject> parentHold_;
  platform::DisplayObjectContainer* parent_ = nullptr;
  bool parentShared_ = false;
  platform::SpritePtr uiLayer_;
};

}  // namespace core
