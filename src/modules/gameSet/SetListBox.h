#pragma once
// One row of the settings screen, by kind: 0 server, 1 switch, 2 account (logout), 3 feedback,
// 4 official entry (a link when the url flag is not 0). The row's size is its background's.
#include <cstdint>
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
  // Drawn when the module's store has no "listBg".
  static constexpr double FALLBACK_W = 600, FALLBACK_H = 100;
  static constexpr std::uint32_t TITLE_COLOUR = 0x4A2A10;
  static constexpr std::uint32_t LINK_COLOUR = 0x0000FF;
  static constexpr int TITLE_SIZE = 40, ENTRY_SIZE = 20;
  static constexpr double TITLE_X = 25, TITLE_W = 180;
  static constexpr double SWITCH_FROM_RIGHT = 130, BUTTON_FROM_RIGHT = 100;
  static constexpr double ACCOUNT_X = 120, ACCOUNT_W = 200;
  static constexpr double ENTRY_X = 45, ENTRY_RISE = 20, ENTRY_GAP = 10;

  SetListBox(const std::string& title, int kind = 0, const std::string& contents = "", int url = 0);

  std::shared_ptr<common::ChoseBox> _switchBox;
  common::ButtomItemPtr _btn;
  std::shared_ptr<platform::ui::Label> title, value;
  int kind() const { return kind_; }
  bool isLink() const { return link_; }
  const std::string& contents() const { return contents_; }
  double rowWidth() const { return w_; }
  double rowHeight() const { return h_; }

 private:
  void onLinkTouch(platform::Event& e);
  std::shared_ptr<platform::ui::Label> label(double x, int size, std::uint32_t colour, const char* align,
                                             double width, const std::string& text);
  int kind_;
  bool link_ = false;
  std::string contents_;
  double w_ = FALLBACK_W, h_ = FALLBACK_H;
};

using SetListBoxPtr = std::shared_ptr<SetListBox>;

}  // namespace modules::gameSet
