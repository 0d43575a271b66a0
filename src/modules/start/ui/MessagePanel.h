#pragma once
// The message panel ("errorBg"): one centred text of size 30 and an OK button whose sname says
// what OK does ("errorOk", "gotoUpdate", "secussRegOk"). An empty text reads "通信失败".
#include <memory>
#include <string>

#include "platform/display/DisplayObjectContainer.h"
#include "modules/common/ButtomItem.h"
#include "platform/ui/Label.h"

namespace modules::start {

class MessagePanel : public platform::Sprite {
 public:
  static constexpr const char* FAILURE = "通信失败";
  static constexpr double W = 520;
  static constexpr double H = 300;

  MessagePanel(const std::string& text, const std::string& okName);
  std::string text() const { return _txt->text(); }
  const common::ButtomItemPtr& okButton() const { return _ok; }

 private:
  std::shared_ptr<platform::ui::Label> _txt;
  common::ButtomItemPtr _ok;
};

}  // namespace modules::start
