#pragma once
// A manual-kind button of the recipes page: "gestType" + number (1 to 4 for kinds 5 to 8) and,
// while chosen, the highlight "navBgLight" behind it.
#include <memory>

#include "platform/display/Image.h"
#include "platform/display/DisplayObjectContainer.h"

namespace modules::gestMerge {

class GestTypeBox : public platform::Sprite {
 public:
  explicit GestTypeBox(int number);
  void setChose();
  void setUnChose();

  int number() const { return number_; }
  bool _status = false;
  platform::ImagePtr image;
  const platform::ImagePtr& light() const { return light_; }

 private:
  int number_;
  platform::ImagePtr light_;
};

using GestTypeBoxPtr = std::shared_ptr<GestTypeBox>;

}  // namespace modules::gestMerge
