#pragma once
// One skill slot: a hero's move (display type 0) or passive skill (any other type), locked,
// empty or filled, with a selection mark the host switches.
#include <memory>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/value/Value.h"

namespace modules::common {

class SkillBox : public platform::Sprite {
 public:
  SkillBox(platform::Value hero, platform::Value skill, double x, double y, int type, bool needBg = false);

  void setChose();
  void unChose();
  void changeData(platform::Value hero, platform::Value skill);

  platform::Value _heroData, _skillData;
  int _type;
  bool _choseStatus = false;
  bool needAddSign = true;

  platform::ImagePtr _bg, _skillImg, _border, _choseMark;
  platform::DisplayObjectPtr _addSign;

 private:
  void centreOnBg(const platform::ImagePtr& img);
};

}  // namespace modules::common
