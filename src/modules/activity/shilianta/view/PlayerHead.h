#pragma once
// The player's portrait on the ladder: a black backing, the head and the quality frame.
#include <memory>
#include <string>

#include "modules/fuben/HeadLoader.h"
#include "modules/fuben/ImgLoader.h"
#include "platform/display/DisplayObjectContainer.h"

namespace modules::activity::shilianta {

class PlayerHead : public platform::Sprite {
 public:
  PlayerHead();
  std::shared_ptr<fuben::HeadLoader> head;
  std::shared_ptr<fuben::ImgLoader> frame;

 private:
  void onFrameLoaded(platform::Event& e);
  std::string frameName_;
};

}  // namespace modules::activity::shilianta
