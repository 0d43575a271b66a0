#pragma once
// Study by oneself (a wanderer) or under one's master (a disciple). The server runs the study;
// the page draws what it reports, counts the time down with a local estimate of the experience,
// and asks again when the time is up.
#include <memory>

#include "core/MessageManager.h"
#include "core/View.h"
#include "modules/common/ButtomItem.h"
#include "modules/common/ElapsedSeconds.h"
#include "modules/common/ExpEstimate.h"
#include "modules/common/GameText.h"
#include "modules/common/TeamHeadBox.h"
#include "platform/display/Event.h"
#include "platform/value/Value.h"

namespace modules::studentLearn {

class StudentLearnUI : public core::View {
 public:
  static constexpr double PAGE_Y = 217, PAGE_H = 499;
  static constexpr int RUNNING = 1, IDLE = 2;

  explicit StudentLearnUI(platform::Value identity);
  void destroy() override;

  // 0 before the first state, then RUNNING or IDLE as drawn.
  int _status = 0;
  common::ElapsedSeconds _activeTime;

  const platform::Value& state() const { return state_; }
  common::GameTextPtr heading, expText, timeText;
  common::TeamHeadBoxPtr head;
  common::ButtomItemPtr button;  // "learnEndBtn" or "learnBeginBtn"
  platform::SpritePtr studyLayer;

 private:
  void buildFrame();
  void buildHead();
  void onAdded(platform::Event& e);
  void getLearnDataBack(const platform::Args& a);
  void learnBeginBack(const platform::Args& a);
  void learnEndBack(const platform::Args& a);
  void showSp();
  void onButton(platform::Event& e);
  void onChange();

  platform::Value identity_;
  platform::Value state_;
  common::ExpEstimate estimate_;
  bool asked_ = false;
  bool destroyed_ = false;
};

}  // namespace modules::studentLearn
