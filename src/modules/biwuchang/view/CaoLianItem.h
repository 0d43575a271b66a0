#pragma once
// A drill card: a rival face and a back, both centred on (58, 73), and a win flag for a beaten
// opponent. The whole 115 x 146 rectangle takes touches as the card.
#include <functional>
#include <memory>

#include "modules/biwuchang/view/RivalItem.h"
#include "platform/anim/Tween.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"

namespace modules::biwuchang {

class CaoLianItem : public platform::Sprite {
 public:
  static constexpr double CX = 58, CY = 73;
  // The whole turn-over: four legs of the two sides and the pause before the callback.
  static constexpr double FLOP_SECONDS = 0.55;

  CaoLianItem();
  void setData(const platform::Value& entry);
  // Turns the card over and calls back with it once the turn has ended.
  void flop(std::function<void(CaoLianItem&)> callback);
  platform::DisplayObject* hitTest(platform::Point local) override;

  // The id to fight (`pk_user_id`).
  int roleId = 0;
  // 0 face down, 1 face up, 2 beaten.
  int status = 0;
  platform::Value data;
  std::shared_ptr<RivalItem> face;
  platform::ImagePtr back, winFlag;

 private:
  void leg(const platform::DisplayObjectPtr& side, double seconds, double scaleX, double height,
           std::function<void()> next);
  std::shared_ptr<int> flopTurn_ = std::make_shared<int>(0);
};

}  // namespace modules::biwuchang
