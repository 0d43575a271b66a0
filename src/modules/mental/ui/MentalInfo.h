#pragma once
// The name and description of the lit slot of the passive-skill wheel.
#include <memory>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/text/TextField.h"
#include "platform/value/Value.h"

namespace modules::mental {

class MentalInfo : public platform::Sprite {
 public:
  static constexpr const char* kFailed = "招式领悟失败";
  MentalInfo();
  // A slot without a skill `id` reads as a failed comprehension.
  void setText(const platform::Value& skill);

  std::shared_ptr<platform::TextField> _nameText, _descText;
};

}  // namespace modules::mental
