#pragma once
// The drifting words behind the carousel; takes no touches.
#include <string>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"

namespace modules::chuangdang {

class WordEffect : public platform::Sprite {
 public:
  WordEffect() {
    setTouchable(false);
    calls.push_back("create");
  }
  void dispose() override {
    calls.push_back("dispose");
    platform::Sprite::dispose();
  }
  std::vector<std::string> calls;
};

}  // namespace modules::chuangdang
