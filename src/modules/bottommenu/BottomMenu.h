#pragma once
// The bottom HUD's place in the module registry: entering it only creates the module; the home
// screen shows it. An empty view until the HUD is built.
#include "core/Module.h"
#include "platform/display/DisplayObjectContainer.h"

namespace modules::bottommenu {

class BottomMenu : public core::Module {
 public:
  BottomMenu();
  void preResLoad(const platform::Value& args) override;
  void show() override;
  void hide() override;
  void destroy() override;
  const platform::SpritePtr& view() const { return view_; }

 private:
  platform::SpritePtr view_;
};

}  // namespace modules::bottommenu
