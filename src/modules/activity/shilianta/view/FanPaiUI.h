#pragma once
// The reward draw after a tower floor: three face-down cards, one turned per accepted request; more
// turns are bought with "再翻一次", and "继续闯关" reveals the rest and returns to the map.
#include <array>
#include <memory>

#include "core/MessageManager.h"
#include "core/View.h"
#include "modules/common/ButtomItem.h"
#include "modules/common/GameText.h"
#include "modules/common/TopProBox.h"
#include "platform/anim/DelayedCall.h"
#include "platform/runtime/Timer.h"

namespace modules::activity::shilianta {

class FanPaiItem;

class FanPaiUI : public core::View {
 public:
  static constexpr const char* NAME = "fanpaiUI";
  static constexpr double GUARD_MS = 5000;
  static constexpr double LEAVE_DELAY = 1.1;

  FanPaiUI();
  ~FanPaiUI() override;
  void init();
  void destroy() override;

  std::array<std::shared_ptr<FanPaiItem>, 3> cards;
  std::shared_ptr<common::TopProBox> topPro;
  common::GameTextPtr floorText, countText, tipText;
  common::ButtomItemPtr againBtn, goBtn;
  bool flipped() const { return flipped_; }
  bool guarded() const { return guard_; }

 private:
  void onData(const platform::Args& a);
  void onResult(const platform::Args& a);
  void onRole(const platform::Args&);
  void onTouch(platform::Event& e);
  void tapCard(FanPaiItem& card);
  void again();
  void leave();
  void releaseGuard();
  void showCount();

  bool flipped_ = false, guard_ = false, destroyed_ = false;
  platform::Timer guardTimer_{GUARD_MS, 1};
  std::shared_ptr<platform::DelayedCall> leaveCall_;
  core::MsgFunc onData_, onResult_, onRole_;
};

}  // namespace modules::activity::shilianta
