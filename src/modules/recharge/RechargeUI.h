#pragma once
// The recharge screen: resource bar, title, VIP strip with its button, the pack list and the lock
// layer on top. The list stays empty until the pay configuration ("06059") comes; each one
// builds it again with a new lock layer. The two editions differ only in the platform payment
// that onTouch hands to the purchase.
#include <functional>
#include <memory>
#include <vector>

#include "com/DoRecharge.h"
#include "core/MessageManager.h"
#include "core/View.h"
#include "modules/common/ButtomItem.h"
#include "modules/common/CommonBg.h"
#include "modules/common/TitleBox.h"
#include "modules/common/TopProBox.h"
#include "modules/recharge/PayFlow.h"
#include "modules/recharge/RechargeListBox.h"
#include "modules/recharge/VipStrip.h"
#include "platform/display/TouchEvent.h"
#include "platform/ui/LongList.h"

namespace modules::recharge {

class RechargeUI : public core::View {
 public:
  static constexpr double TITLE_Y = 100, STRIP_X = 10, STRIP_Y = 180, LIST_Y = 264, LIST_W = 640, LIST_H = 526;
  static constexpr double ROW_TOP = 10, ROW_GAP = 5;
  static constexpr double CLOSE_X = 598, CLOSE_Y = 136, VIP_BTN_X = 566, VIP_BTN_Y = 215;

  RechargeUI();
  ~RechargeUI() override;
  // The second half of building, once the screen is owned: {6,59}, the listeners, the hooks,
  // the strip.
  void build();
  void destroy() override;

  void lock(bool loading = true) { pay_.lock(loading); }
  void unlock() { pay_.unlock(); }
  const platform::Value& configPay() const { return pay_.configPay(); }
  const platform::SpritePtr& _lockSp() const { return pay_.lockLayer(); }
  PayFlow& payFlow() { return pay_; }

  const platform::ui::LongListPtr& list() const { return list_; }
  const std::vector<RechargeListBoxPtr>& rows() const { return rows_; }
  const VipStripPtr& strip() const { return strip_; }
  const std::shared_ptr<common::TopProBox>& topPro() const { return topPro_; }
  const common::ButtomItemPtr& vipBtn() const { return vipBtn_; }
  const common::ButtomItemPtr& closeBtn() const { return closeBtn_; }

 protected:
  using PlatformPay = std::function<void(const com::PackRow&)>;
  // The tap handler of the close, VIP and buy buttons; the default edition buys through the hook.
  virtual void onTouch(platform::Event& e);
  void handleTouch(platform::Event& e, const PlatformPay& platformPay);

 private:
  void onConfig(const platform::Args& args);
  void onPayResult(const platform::Args& args);
  void onRoleChange(const platform::Args& args);
  void buildList();

  PayFlow pay_;
  core::MsgFunc onConfig_, onPayResult_, onRole_;
  std::shared_ptr<common::TopProBox> topPro_;
  std::shared_ptr<common::CommonBg> bg_;
  std::shared_ptr<common::TitleBox> title_;
  platform::ImagePtr stripBg_;
  VipStripPtr strip_;
  common::ButtomItemPtr vipBtn_, closeBtn_;
  platform::ui::LongListPtr list_;
  std::vector<RechargeListBoxPtr> rows_;
  bool listening_ = false;
};

using RechargeUIPtr = std::shared_ptr<RechargeUI>;

// Released over the object (a click rather than a slide off it).
bool releasedOver(const platform::Touch& t, const platform::DisplayObjectPtr& o);

}  // namespace modules::recharge
