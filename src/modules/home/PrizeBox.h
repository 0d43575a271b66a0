#pragma once
// The online-gift box of the home screen: the countdown to the next gift, the gift's name and a
// bob while it is ready. It asks {6,54} when first placed on the stage; "06054" sets its state.
#include <functional>
#include <memory>

#include "core/MessageManager.h"
#include "modules/home/GiftCountdown.h"
#include "platform/anim/Tween.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/runtime/Timer.h"
#include "platform/ui/Label.h"

namespace modules::home {

class PrizeBox : public platform::Sprite {
 public:
  static constexpr const char* REPLY = "06054";
  static constexpr const char* COUNTING_TOAST = "在线时间越多，礼包越丰厚";
  static constexpr double BOB_S = 0.5;

  // Where requests go; the game socket unless replaced.
  static inline std::function<void(const platform::Value&)> sender;

  PrizeBox();
  ~PrizeBox() override;
  void show();
  void hide();
  void move();
  void stop();
  void destory();
  // The home screen's tap: a claim once while ready, else the toast.
  void tap();

  const GiftCountdown& countdown() const { return gift_; }
  int _id() const { return gift_.id(); }
  int _status() const { return gift_.status(); }
  bool timerRunning() const { return timer_.running(); }
  bool bobbing() const { return bob_ != nullptr; }
  double contentY() const { return content_->y(); }
  bool contentShown() const { return content_->parent() == this; }
  std::string labelText() const;

 private:
  void onReply(const platform::Args& args);
  void onTick();
  void onAdded(platform::Event& e);
  void apply(const GiftCountdown::Effects& fx);
  void bobStep(double dy);
  static void send(const platform::Value& req);

  GiftCountdown gift_;
  platform::SpritePtr content_;
  std::shared_ptr<platform::ui::Label> label_;
  platform::Timer timer_{1000, 0};
  std::shared_ptr<platform::Tween> bob_;
  bool waitingStage_ = true;
  bool listening_ = true;
  core::MsgFunc onReply_;
};

}  // namespace modules::home
