#pragma once
// The reports panel: the top three's battles and the player's own, from the last "04023", each
// row with its replay. A replay waits for its "04009" (or 5 s) before another may be sent.
#include <memory>

#include "core/MessageManager.h"
#include "core/View.h"
#include "platform/anim/DelayedCall.h"
#include "platform/ui/List.h"

namespace modules::biwuchang {

class ZhankuangSubPage : public core::View {
 public:
  static constexpr double LIST_W = 607, LIST_H = 150, REPLAY_WAIT = 5;

  ZhankuangSubPage();
  void destroy() override;
  void replay(const platform::Value& entry);
  bool replayPending() const { return replayPending_; }

  platform::ui::ListPtr list1, list2;

 private:
  void onData(const platform::Args& a);
  void onReplayReply(const platform::Args&);
  void endWait();

  bool replayPending_ = false, destroyed_ = false;
  std::shared_ptr<platform::DelayedCall> waitEnd_;
};

}  // namespace modules::biwuchang
