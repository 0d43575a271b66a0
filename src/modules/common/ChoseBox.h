#pragma once
// The check box of the item rows and the on/off switch of other screens. Touches on its image
// toggle it within the list's limit; refusals are toasts.
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"

namespace modules::common {

class ChoseBox : public platform::Sprite {
 public:
  static constexpr const char* CHOSE_CHANGE = "chose_change";
  static constexpr const char* UNSELLABLE = "此物品不可出售";
  explicit ChoseBox(int maxChoseNum, bool canChose = true);

  void setMax(int n) { _maxChoseNum = n; }
  void setChose();
  void setUnChose();

  bool _status = false;
  int _maxChoseNum;
  int _nowChoseNum = 0;
  bool _canChose;
  platform::ImagePtr _img;

 private:
  void onStage(platform::Event& e);
  void offStage(platform::Event& e);
  void onTouch(platform::Event& e);
  void show(bool ticked);
};

}  // namespace modules::common
