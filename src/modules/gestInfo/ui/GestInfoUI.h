#pragma once
// The manual detail "武功信息": one manual's box, name, kind, bonus and description. Mode 0 (the
// `type` inside `data`, absent meaning 0) is the player's own manual, with change and train
// buttons; any other mode (another player's manual) has one back button. Built once.
#include <memory>
#include <string>
#include <vector>

#include "core/View.h"
#include "modules/common/EquipBox.h"
#include "modules/common/KitButton.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"
#include "platform/value/Value.h"

namespace modules::gestInfo {

class GestInfoUI : public core::View {
 public:
  static constexpr const char* CHANGE_GEST = "change_gest";
  static constexpr const char* GEST_LEARN = "gest_learn";
  static constexpr const char* NOT_WORN = "未穿戴的装备不能更换";

  explicit GestInfoUI(platform::Value args = platform::Value());

  int _mode = 0;
  platform::Value _itemData, _heroData, _itemConfig;
  std::shared_ptr<common::GestBox> _gestBox;
  platform::ImagePtr _closeBtn, _proBg, _kindTitle;
  std::shared_ptr<platform::TextField> _nameText, _ownText, _kindText, _detailText;
  std::vector<common::KitButtonPtr> _buttons;

 private:
  void button(const std::string& caption, const std::string& sname, double x);
  void onButton(platform::Event& e);
  void onClose(platform::Event& e);
};

}  // namespace modules::gestInfo
