#pragma once
// The lock layer and the purchase road that the recharge and card screens share: the pay
// configuration ("06059"), the veil with the HUD lock, the payment choice box, the web payment
// page and the result of "07080". Nothing is credited here: gold, VIP and card days come only
// with the role record.
#include <functional>
#include <memory>
#include <string>

#include "modules/common/PublicAlert.h"
#include "modules/common/WebShow.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/signal/Callback.h"
#include "platform/value/Value.h"

namespace modules::recharge {

class PayFlow : public platform::HasLife {
 public:
  static constexpr const char* CHOICE_TEXT = "请选择支付方式";
  static constexpr const char* OK_TEXT = "购买成功";
  static constexpr const char* FAIL_TEXT = "购买失败";
  static constexpr double VEIL_ALPHA = 0.7;

  // The screen the lock layer goes on (it must outlive the flow's calls).
  explicit PayFlow(platform::DisplayObjectContainer& screen);
  ~PayFlow();

  // Keeps the whole reply; a `data` that is not an object gives no choice.
  void setConfig(const platform::Value& reply);
  bool configured() const { return configured_; }
  const platform::Value& configPay() const { return configPay_; }
  bool offersChoice() const;

  // A new, empty lock layer on top of the screen; the previous one goes.
  void makeLockLayer();
  const platform::SpritePtr& lockLayer() const { return lockSp_; }
  void lock(bool loading = true);
  void unlock();
  bool locked() const { return lockSp_ && lockSp_->numChildren() > 0; }

  // A purchase of the product: the choice box when the configuration asks for it, else the
  // platform payment (pay) at once, with no box and no lock.
  void buy(const std::string& pid, std::function<void()> pay);
  // "07080": the hook, the unlock, the toast. The web page stays until the player closes it.
  void payResult(const platform::Value& push);
  // Unlocks, takes the web page away and clears the HUD's payment mark.
  void release();

  const common::PublicAlertPtr& choiceBox() const { return box_; }
  const std::shared_ptr<common::WebShow>& webPage() const { return web_; }
  const std::string& lastPid() const { return pid_; }

  // Whether a "07080" err means a failed payment: present and not empty, of any type.
  static bool failed(const platform::Value& err);

 private:
  void onBox(platform::Event& e);
  void onWebClose(platform::Event& e);
  void closeBox();
  void openWebPage();
  void dropWebPage();

  platform::DisplayObjectContainer& screen_;
  platform::SpritePtr lockSp_;
  platform::Value configPay_;
  bool configured_ = false;
  common::PublicAlertPtr box_;
  std::shared_ptr<common::WebShow> web_;
  std::string pid_;
  std::function<void()> pay_;
};

}  // namespace modules::recharge
