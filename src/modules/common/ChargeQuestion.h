#pragma once
// The base of the two spend questions: a 500 x 400 frame titled "提示", the message in
// `_scrollArea`, "确认" (okBtn) and "取消" (closeBtn). Each acts when a touch on it begins, takes the
// dialog off the alert layer (or out of its parent where the layer does not hold it) and releases it.
#include <memory>
#include <string>

#include "modules/common/ButtomItem.h"
#include "modules/common/GameText.h"
#include "modules/common/Panel.h"
#include "platform/ui/ScrollContainer.h"

namespace modules::common {

class ChargeQuestion : public platform::Sprite {
 public:
  PanelPtr frame;
  platform::ui::ScrollContainerPtr _scrollArea;
  ButtomItemPtr okBtn, closeBtn;
  GameTextPtr message;

 protected:
  // Each dialog has a display name of its own, so the alert layer never confuses it with another
  // nameless entry (the loading spinner).
  ChargeQuestion(const std::string& displayName, const std::string& text);
  virtual void onOk(platform::Event& touch) = 0;

 private:
  void onTouch(platform::Event& e);
  void leave();
  bool answered_ = false;
};

}  // namespace modules::common
