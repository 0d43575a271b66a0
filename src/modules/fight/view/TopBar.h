#pragma once
// The round counter at the top right: the round of the action on screen, always out of 20.
#include <memory>

#include "modules/common/GameText.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/value/Value.h"

namespace modules::fight {

class TopBar : public platform::Sprite {
 public:
  TopBar();
  ~TopBar() override;
  // Back to round 0, at each battle and each replay.
  void init();
  const common::GameTextPtr& roundText() const { return _roundTxt; }

 private:
  void onRound(const platform::Args& a);
  void setRound(int round);
  common::GameTextPtr _roundTxt;
};

using TopBarPtr = std::shared_ptr<TopBar>;

}  // namespace modules::fight
