#pragma once
// The gift-code page: a ten-character input of letters and digits and "提交". The code goes to the
// server as typed; the page reads no answer and sends again on every submit.
#include <memory>

#include "core/View.h"
#include "modules/common/GameInput.h"
#include "modules/common/KitButton.h"
#include "platform/display/DisplayObjectContainer.h"

namespace modules::active {

class CDKeyView : public core::View {
 public:
  static constexpr const char* PLACEHOLDER = "请输入礼包序列号";
  static constexpr std::size_t KEY_LENGTH = 10;
  CDKeyView();
  void submit();
  void dispose() override;

  common::GameInputPtr _input;
  common::KitButtonPtr _submitBtn;

 private:
  void onInput(platform::Event& e);
  void onSubmit(platform::Event& e);

  bool selectAll_ = false;
};

using CDKeyViewPtr = std::shared_ptr<CDKeyView>;

}  // namespace modules::active
