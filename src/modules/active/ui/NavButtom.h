#pragma once
// One event tab: its skin, `ac_title` large and `ac_title1` small under it.
#include <memory>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/value/Value.h"

namespace modules::active {

class NavButtom : public platform::Sprite {
 public:
  static constexpr double WIDTH = 150, HEIGHT = 80;
  explicit NavButtom(platform::Value activeData);
  void setChose();
  void setUnChose();

  platform::Value _activeData;
  bool _choseStatus = false;

 private:
  platform::ImagePtr skin_;
};

using NavButtomPtr = std::shared_ptr<NavButtom>;

}  // namespace modules::active
