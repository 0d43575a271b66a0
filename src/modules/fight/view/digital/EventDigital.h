#pragma once
// An event word (dodge, critical hit, parry ...) as one image, with its sound when set.
#include <memory>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"

namespace modules::fight {

class EventDigital : public platform::Sprite {
 public:
  EventDigital();
  // Shows the code's word and plays its sound; an unknown code shows nothing.
  void setHp(int word);
  // Takes the word out; the image is kept for the next one.
  void clearDigital();
  void dispose() override;

  // The texture of a code, or null for an unknown one.
  static const char* textureOf(int word);
  const std::shared_ptr<platform::Image>& image() const { return image_; }

 private:
  std::shared_ptr<platform::Image> image_;
};

}  // namespace modules::fight
