#pragma once
// The base sprite of module screens. destroy() takes the screen off its parent and disposes it:
// listeners, textures and children go; the memory goes with the last owner. A screen's own
// destroy() releases what only it holds, then calls this one.
#include <memory>

#include "core/IView.h"
#include "platform/display/DisplayObjectContainer.h"

namespace core {

class View : public platform::Sprite, public IView {
 public:
  void destroy() override;
};

using ViewPtr = std::shared_ptr<View>;

}  // namespace core
