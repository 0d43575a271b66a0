#pragma once
// The confirmation the back key raises: a 500 x 400 panel titled "提示" with the question and the
// buttons "确认" (event "ok") and "取消" (event "close"), carrying the display name "PublicAlert"
// so the alert layer keeps one generic dialog at a time.
#include <memory>
#include <string>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/ui/Button.h"

namespace com {

class QuitAlert : public platform::Sprite {
 public:
  static constexpr const char* NAME = "PublicAlert";
  static constexpr double WIDTH = 500;
  static constexpr double HEIGHT = 400;

  explicit QuitAlert(const std::string& text);
  const platform::ui::ButtonPtr& okButton() const { return ok_; }
  const platform::ui::ButtonPtr& cancelButton() const { return cancel_; }

 private:
  platform::ui::ButtonPtr ok_, cancel_;
};

}  // namespace com
