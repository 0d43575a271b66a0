#pragma once
// The info bar under the tabs: name and level, popularity, challenges left, then the arena rank
// (ranking tab) or the drill wins (drill tab). Redraws on every role change.
#include "core/MessageManager.h"
#include "modules/common/GameText.h"
#include "platform/display/DisplayObjectContainer.h"

namespace modules::biwuchang {

class PaiMingInfo : public platform::Sprite {
 public:
  PaiMingInfo();
  void onRoleChange();
  void destroy();

  // 1 on the ranking tab, 2 on the drill tab.
  int from = 1;
  common::GameTextPtr nameText, popularityText, timesText, lastText;

 private:
  void onRole(const platform::Args&) { onRoleChange(); }
  bool listening_ = true;
};

}  // namespace modules::biwuchang
