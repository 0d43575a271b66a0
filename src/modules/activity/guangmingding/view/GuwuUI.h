#pragma once
// The inspire panel of the battle screen: the three bonuses on a dark plate and the button that
// buys one more inspire for the price the server names (0: none left).
#include <memory>
#include <string>

#include "core/MessageManager.h"
#include "core/View.h"
#include "modules/common/ButtomItem.h"
#include "modules/common/GameText.h"
#include "platform/display/Quad.h"

namespace modules::activity::guangmingding {

class GuwuUI : public core::View {
 public:
  GuwuUI();
  void init();
  void dispose() override;

  // The value of a bonus as shown: 5 -> "5", 7.5 -> "7.5".
  static std::string percent(double v);

  platform::QuadPtr plate;
  common::GameTextPtr label;
  common::ButtomItemPtr guwuBtn;

 private:
  void onInspire(const platform::Args& a);
  void onTouch(platform::Event& e);

  core::MsgFunc onInspire_;
  bool disposed_ = false;
};

}  // namespace modules::activity::guangmingding
