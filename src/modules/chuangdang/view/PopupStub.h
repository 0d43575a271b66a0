#pragma once
// A popup of the stage screens that later work fills: it records the calls made on it and,
// once put on the alert layer, takes itself off at the next frame pass, so no veil stays.
#include <string>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"

namespace modules::chuangdang {

class PopupStub : public platform::Sprite {
 public:
  explicit PopupStub(const std::string& name);
  std::vector<std::string> calls;
  void dispose() override;

 protected:
  void record(const std::string& call);

 private:
  void leave();
  bool waiting_ = false;
};

}  // namespace modules::chuangdang
