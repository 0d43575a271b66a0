#pragma once
// One row of the settings screen, by kind: 0 server, 1 switch, 2 account (logout), 3 feedback,
// 4 official entry (a link when the url flag is not 0).
#include <memory>
#include <string>

#include "modules/common/ButtomItem.h"
#include "modules/common/ChoseBox.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Event.h"
#include "platform/ui/Label.h"

namespace modules::gameSet {

class SetListBox : public platform::Sprite {
 public:
  static constexpr double ROW_W = 600, ROW_H = 100;
  SetListBox(const std::string& title, int kind = 0, const std::string& contents = "", int url = 0);

  std::shared_ptr<common::ChoseBox> _switchBox;
  common::ButtomItemPtr _btn;
  std::shared_ptr<platform::ui::Label> title, value;
  int kind() const { return kind_; }
  const std::string& contents() const { return contents_; }

 private:
  void onLinkTouch(platform::Event& e);
  int kind_;
  std::string contents_;
};

using SetListBoxPtr = std::shared_ptr<SetListBox>;

}  // namespace modules::gameSet
