#pragma once
// One total line of a run end or sweep: a caption by kind ("money", "vit", "exp") and the value
// text as given, both in size 35.
#include <string>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/ui/Label.h"

namespace modules::fuben {

class PassAllFloorItem : public platform::Sprite {
 public:
  static constexpr int TEXT_SIZE = 35;
  static constexpr double VALUE_X = 160;

  PassAllFloorItem();
  // Another kind leaves the line as it was.
  void setData(const std::string& kind, const std::string& value);
  void dispose() override;
  std::string kind, value;
  const std::shared_ptr<platform::ui::Label>& caption() const { return caption_; }
  const std::shared_ptr<platform::ui::Label>& valueLabel() const { return value_; }

 private:
  std::shared_ptr<platform::ui::Label> caption_, value_;
};

}  // namespace modules::fuben
