#pragma once
// The role's portrait in the home screen's header: the shared texture "head" + role, or nothing
// for role 0 (or a portrait the shared store lacks).
#include <memory>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"

namespace modules::home {

class HeadBox : public platform::Sprite {
 public:
  explicit HeadBox(int role);
  const platform::ImagePtr& portrait() const { return portrait_; }

 private:
  platform::ImagePtr portrait_;
};

}  // namespace modules::home
