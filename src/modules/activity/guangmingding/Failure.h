#pragma once
// The panel that closes every battle against the boss, put on the alert layer by the battle module:
// the result, the player's figures and ranking place. Its OK returns to the battle screen and
// applies what the battle deferred.
#include <memory>

#include "core/View.h"
#include "modules/common/GameText.h"
#include "platform/display/Image.h"
#include "platform/ui/Button.h"

namespace modules::activity::guangmingding {

class Failure : public core::View {
 public:
  static constexpr const char* NAME = "guangmingdingFailure";
  // Deferred while a battle is on screen, for the whole run: a new gate came (isPass), the event
  // was won (isAllPass). The event module clears both on entry.
  static inline bool isPass = false;
  static inline bool isAllPass = false;

  Failure();
  // Fills from the battle model; without the panel picture it loads it first and fills after.
  void setData();
  void dispose() override;

  // How many times setData ran.
  int filled = 0;
  bool won = false;
  platform::ImagePtr bg, icon, divider;
  common::GameTextPtr single, total, exp, money, rankText, tenthText, passText;
  platform::ui::ButtonPtr okBtn;

 private:
  void build();
  void onOk(platform::Event& e);

  bool loadTried_ = false;
  bool disposed_ = false;
};

}  // namespace modules::activity::guangmingding
