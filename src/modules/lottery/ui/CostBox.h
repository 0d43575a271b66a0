#pragma once
// A draw's price tag: a gold icon and the price raised to the next whole number.
#include <memory>
#include <string>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/text/TextField.h"

namespace modules::lottery {

class CostBox : public platform::Sprite {
 public:
  static constexpr double WIDTH = 150, HEIGHT = 32;
  explicit CostBox(const std::string& val);
  // The ceiling of the text's number; 0 for no number.
  static long long ceilOf(const std::string& val);
  const std::shared_ptr<platform::TextField>& text() const { return text_; }

 private:
  std::shared_ptr<platform::TextField> text_;
};

using CostBoxPtr = std::shared_ptr<CostBox>;

}  // namespace modules::lottery
