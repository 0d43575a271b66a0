#pragma once
// The run's bonus panel: four percentages; on the map it also carries the inspire button with the
// choices left, which bounces while there are any, and the whole panel opens the start screen.
#include <memory>

#include "core/MessageManager.h"
#include "core/View.h"
#include "modules/common/ButtomItem.h"
#include "modules/common/GameText.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"

namespace modules::activity::shilianta {

class JiaCheUI : public core::View {
 public:
  static constexpr double GUWU_Y = -30;

  JiaCheUI();
  void init();
  void showGuwuButton();
  void destroy() override;

  common::GameTextPtr hpText, attackText, defText, agileText, numText;
  platform::ImagePtr title, numBg;
  common::ButtomItemPtr guwuBtn;
  bool bouncing() const { return bouncing_; }
  int badge() const { return badge_; }

 private:
  void onState(const platform::Args&) { init(); }
  void onTouch(platform::Event& e);
  void stopBounce();

  int badge_ = 0;
  bool guwuShown_ = false, bouncing_ = false, destroyed_ = false;
  core::MsgFunc onState_;
};

}  // namespace modules::activity::shilianta
