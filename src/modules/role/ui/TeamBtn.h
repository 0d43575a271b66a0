#pragma once
// The formation mini-map: a 3 x 3 picture with a marker on every occupied slot and a light on
// the chosen hero's slot.
#include <array>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"

namespace modules::role {

class TeamBtn : public platform::Sprite {
 public:
  static constexpr std::array<int, 7> POS_ID{11, 21, 22, 23, 31, 32, 33};
  // Cell of each code on the picture, in the order of POS_ID.
  static constexpr std::array<std::array<double, 2>, 7> POS_NUMBER{
      {{25, 7}, {3, 36}, {25, 36}, {47, 36}, {3, 65}, {25, 65}, {47, 65}}};

  explicit TeamBtn(const std::vector<int>& occupied);
  // A code not in POS_ID moves nothing.
  void setLight(int code);
  static int indexOf(int code);

  platform::ImagePtr _bg, _light;
  std::vector<platform::ImagePtr> _full;
};

}  // namespace modules::role
