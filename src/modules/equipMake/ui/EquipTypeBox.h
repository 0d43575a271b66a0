#pragma once
// One of the crafting page's six kind boxes: the kind's icon, a badge with the makeable count,
// and the glow behind the icon while the box is chosen.
#include <memory>

#include "platform/display/Image.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/text/TextField.h"

namespace modules::equipMake {

class EquipTypeBox : public platform::Sprite {
 public:
  static constexpr double SIZE = 100;
  explicit EquipTypeBox(int type);

  void setChose();
  void setUnChose();
  void setNum(long long n);

  int _type;
  bool _status = false;
  platform::ImagePtr _icon, _light;
  std::shared_ptr<platform::TextField> _numText;
};

using EquipTypeBoxPtr = std::shared_ptr<EquipTypeBox>;

}  // namespace modules::equipMake
