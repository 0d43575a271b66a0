#pragma once
// The home screen's first-recharge popup: a picture with a close button and a button to the
// recharge screen, built when its three pictures have arrived. A picture that fails dispatches
// "error", on which the home screen drops the popup and lifts its veil.
#include <map>
#include <memory>
#include <string>

#include "modules/common/ButtomItem.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Event.h"
#include "platform/signal/Callback.h"
#include "platform/value/Value.h"

namespace core {
struct ResContent;
}

namespace modules::home {

class FristPayAlert : public platform::Sprite {
 public:
  static constexpr const char* CLOSE = "close";
  static constexpr const char* GOTO_RECHANGE = "goto_recharge";
  static constexpr const char* FAILED = "error";

  FristPayAlert();
  bool built() const { return built_; }
  bool failed() const { return failed_; }

 private:
  void arrived(const core::ResContent& content, const platform::Value& args);
  void failedLoad(const platform::Value& args);
  void build();
  void onTouch(platform::Event& e);

  std::map<std::string, platform::TexturePtr> textures_;
  int arrivals_ = 0;
  bool built_ = false;
  bool failed_ = false;
  common::ButtomItemPtr close_, recharge_;
};

}  // namespace modules::home
