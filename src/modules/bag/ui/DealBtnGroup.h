#pragma once
// The bag's deal strip: "操作" switches to sell mode ("出售" and "返回"), "返回" back to view
// mode; both fire "STYLE_CHANGE", "出售" fires "SELL". Taken off the stage it stops listening and
// disposes itself.
#include "modules/common/KitButton.h"
#include "platform/display/DisplayObjectContainer.h"

namespace modules::bag {

class DealBtnGroup : public platform::Sprite {
 public:
  static constexpr const char* STYLE_CHANGE = "STYLE_CHANGE";
  static constexpr const char* SELL = "SELL";
  DealBtnGroup();

  int _status = 0;
  common::KitButtonPtr _dealBtn, _sellBtn, _backBtn;

 private:
  void show();
  void onTouch(platform::Event& e);
  void onRemoved(platform::Event& e);
};

using DealBtnGroupPtr = std::shared_ptr<DealBtnGroup>;

}  // namespace modules::bag
