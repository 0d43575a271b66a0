#pragma once
// The home screen's place in the module registry: an empty screen until the home screen is built.
#include <memory>

#include "core/Module.h"
#include "platform/display/DisplayObjectContainer.h"

namespace modules::home {

class Home : public core::Module {
 public:
  // While false, the next showing builds the bottom HUD anew.
  static inline bool createBottomMenu = false;
  Home();
  void preResLoad(const platform::Value& args) override;
  void show() override;
  void hide() override;
  void destroy() override;
  const platform::SpritePtr& view() const { return view_; }

 private:
  platform::SpritePtr view_;
};

}  // namespace modules::home
