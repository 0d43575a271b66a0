#pragma once
// The run-end window. Only its calls so far; the floor work fills it. Until then it takes itself
// off the alert layer at the next frame pass, so no veil stays.
#include <string>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/value/Value.h"

namespace modules::fuben {

class FubenPassAllFloor : public platform::Sprite {
 public:
  FubenPassAllFloor();
  void setData(const platform::Value& reply);
  void dispose() override;
  std::vector<std::string> calls;
  platform::Value data;

 private:
  void leave();
};

}  // namespace modules::fuben
