#pragma once
// The card screen "超值福利": the week card on the left and the month card on the right, each with
// its purchase picture, claim button and days left; the VIP strip (drawn once) and the lock layer
// on top. Purchases take the recharge screen's road for the card products; a tap before the pay
// configuration has come is ignored.
#include <array>
#include <functional>
#include <memory>

#include "com/DoRecharge.h"
#include "modules/card/CardState.h"
#include "modules/common/ButtomItem.h"
#include "modules/common/GameText.h"
#include "modules/recharge/PayScreen.h"
#include "platform/display/Image.h"
#include "platform/display/TouchEvent.h"

namespace modules::card {

class CardUI : public recharge::PayScreen {
 public:
  static constexpr const char* BOUGHT_TEXT = "已经购买过该卡";
  static constexpr double BANNER_Y = 172, CARD_Y = 290, BUY_Y = 575, CLAIM_Y = 640, DAYS_Y = 676;
  static constexpr double STRIP_Y = 720, VIP_BTN_Y = 755;
  static constexpr double COLUMN_X[2] = {165, 475};
  static constexpr double PULSE_SECONDS = 0.6, PULSE_ALPHA = 0.65;

  // One card's parts; index 0 the week card, 1 the month card.
  struct Column {
    platform::ImagePtr card, buyPic;
    common::ButtomItemPtr claimBtn;
    platform::ImagePtr daysBg;
    common::GameTextPtr daysText;
    std::string state;  // the purchase picture's state name
  };

  explicit CardUI(const platform::Value& args = platform::Value());
  ~CardUI() override;
  // The rest of building once the screen is owned: listeners, card states, strip, hooks, {6,59},
  // lock layer.
  void build();
  void destroy() override;

  const Column& column(int i) const { return columns_[static_cast<std::size_t>(i)]; }

 protected:
  using PlatformPay = std::function<void(const com::CardRow&)>;
  virtual void onTouch(platform::Event& e);
  void handleTouch(platform::Event& e, const PlatformPay& platformPay);

 private:
  void drawStates();
  // Role changes redraw the cards; the strip stays as it was first drawn.
  void roleChanged(const platform::Value&) override { drawStates(); }

  platform::Value args_;
  platform::ImagePtr banner_;
  std::array<Column, 2> columns_;
};

using CardUIPtr = std::shared_ptr<CardUI>;

}  // namespace modules::card
