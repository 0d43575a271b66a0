#pragma once
// One line of the loss log: when, the taker's camp and name, and the fragment taken, in one
// wrapped label over a separator. Names come from other players and are always shown as text.
#include <memory>
#include <string>

#include "platform/display/Image.h"
#include "platform/ui/ItemRenderer.h"
#include "platform/ui/Label.h"
#include "platform/value/Value.h"

namespace modules::gestlog {

class GestLogItem : public platform::ui::ItemRenderer {
 public:
  static constexpr double ROW_W = 600, ROW_H = 100, LABEL_X = 30, LABEL_W = 550;
  static constexpr double ONE_LINE_Y = 30, TWO_LINE_Y = 17, LINE_Y = 95;
  // A row text of this many characters or more is laid out from higher up.
  static constexpr std::size_t LONG_TEXT = 83;

  GestLogItem();

  // "正派" for "1", "邪派" for "2", else nothing.
  static std::string campWord(const platform::Value& faction);
  // The row's markup, with the names escaped.
  static std::string rowMarkup(const platform::Value& entry);
  // The row text with the names as received, markup included: its length places the label.
  static std::string rawRowText(const platform::Value& entry);

  const platform::ui::LabelPtr& label() const { return label_; }

 protected:
  void commitData() override;

 private:
  platform::ui::LabelPtr label_;
  platform::ImagePtr line_;
};

}  // namespace modules::gestlog
