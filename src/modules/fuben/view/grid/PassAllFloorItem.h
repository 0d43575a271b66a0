#pragma once
// One total line of a run end or sweep ("money", "exp", "vit" and the value). Only its calls so far;
// the floor work fills it.
#include <string>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"

namespace modules::fuben {

class PassAllFloorItem : public platform::Sprite {
 public:
  PassAllFloorItem();
  void setData(const std::string& kind, const std::string& value);
  void dispose() override;
  std::vector<std::string> calls;
  std::string kind, value;
};

}  // namespace modules::fuben
