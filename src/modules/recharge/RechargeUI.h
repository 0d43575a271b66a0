#pragma once
// The recharge screen: resource bar, title, VIP strip with its button, the pack list and the lock
// layer on top. The list stays empty until the pay configuration ("06059") comes; each one
// builds it again with a new lock layer. The two editions differ only in the platform payment
// that onTouch hands to the purchase.
#include <functional>
#include <memory>
#include <vector>

#include "com/DoRecharge.h"
#include "modules/recharge/PayScreen.h"
#include "modules/recharge/RechargeListBox.h"
#include "platform/display/TouchEvent.h"
#include "platform/ui/LongList.h"

namespace modules::recharge {

class RechargeUI : public PayScreen {
 public:
  static constexpr double STRIP_Y = 180, LIST_Y = 264, LIST_W = 640, LIST_H = 526;
  static constexpr double ROW_TOP = 10, ROW_GAP = 5;
  static constexpr double VIP_BTN_Y = 215;

  RechargeUI();
  ~RechargeUI() override;
  // The second half of building, once the screen is owned: {6,59}, the listeners, the hooks,
  // the strip.
  void build();
  void destroy() override;

  const platform::ui::LongListPtr& list() const { return list_; }
  const std::vector<RechargeListBoxPtr>& rows() const { return rows_; }

 protected:
  using PlatformPay = std::function<void(const com::PackRow&)>;
  // The tap handler of the close, VIP and buy buttons; the default edition buys through the hook.
  virtual void onTouch(platform::Event& e);
  void handleTouch(platform::Event& e, const PlatformPay& platformPay);

 private:
  void configArrived() override;
  void roleChanged(const platform::Value& role) override { strip_->draw(role); }
  void buildList();

  platform::ui::LongListPtr list_;
  std::vector<RechargeListBoxPtr> rows_;
};

using RechargeUIPtr = std::shared_ptr<RechargeUI>;

}  // namespace modules::recharge
