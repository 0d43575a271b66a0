#pragma once
// What the recharge and card screens share: the backdrop, title, close button and resource bar;
// the VIP strip with its button; the purchase road with its lock layer and the listeners of the
// pay configuration ("06059"), the pay result ("07080") and the role record; the close and VIP
// taps.
#include <memory>
#include <string>

#include "core/MessageManager.h"
#include "core/View.h"
#include "modules/common/ButtomItem.h"
#include "modules/common/CommonBg.h"
#include "modules/common/TitleBox.h"
#include "modules/common/TopProBox.h"
#include "modules/recharge/PayFlow.h"
#include "modules/recharge/VipStrip.h"
#include "platform/assets/AssetManager.h"
#include "platform/display/Image.h"
#include "platform/display/TouchEvent.h"

namespace modules::recharge {

class PayScreen : public core::View {
 public:
  static constexpr double TITLE_Y = 100, STRIP_X = 10, CLOSE_X = 598, CLOSE_Y = 136, VIP_BTN_X = 566;

  ~PayScreen() override;
  // Leaving while locked lifts the lock.
  void destroy() override;

  void lock(bool loading = true) { pay_.lock(loading); }
  void unlock() { pay_.unlock(); }
  const platform::Value& configPay() const { return pay_.configPay(); }
  const platform::SpritePtr& _lockSp() const { return pay_.lockLayer(); }
  PayFlow& payFlow() { return pay_; }

  const VipStripPtr& strip() const { return strip_; }
  const std::shared_ptr<common::TopProBox>& topPro() const { return topPro_; }
  const common::ButtomItemPtr& vipBtn() const { return vipBtn_; }
  const common::ButtomItemPtr& closeBtn() const { return closeBtn_; }

 protected:
  // The backdrop, the title, the close button and the resource bar, on the screen's own pictures.
  PayScreen(const std::string& name, const std::string& title, platform::assets::AssetManager& assets);
  // The strip's backdrop, the VIP button and the strip (not drawn yet).
  void addStrip(double y, double vipBtnY);
  // Asks for the pay configuration, then hears it, the pay result and the role record.
  void askConfigAndListen();
  // The touch that ended over the screen, once the close button (as the touch begins) and the VIP
  // button (with vipArgs) have had theirs; null when there is none or it was spent.
  const platform::Touch* frameTouch(platform::Event& e, const platform::Value& vipArgs);
  platform::TexturePtr own(const std::string& name) const;

  // After the configuration has been kept.
  virtual void configArrived() {}
  // After the resource bar has been redrawn.
  virtual void roleChanged(const platform::Value& role) { (void)role; }

  PayFlow pay_;
  std::shared_ptr<common::TopProBox> topPro_;
  platform::ImagePtr stripBg_;
  VipStripPtr strip_;
  common::ButtomItemPtr vipBtn_, closeBtn_;

 private:
  void onConfig(const platform::Args& args);
  void onPayResult(const platform::Args& args);
  void onRoleChange(const platform::Args& args);

  platform::assets::AssetManager& assets_;
  core::MsgFunc onConfig_, onPayResult_, onRole_;
  std::shared_ptr<common::CommonBg> bg_;
  std::shared_ptr<common::TitleBox> title_;
  bool listening_ = false;
};

}  // namespace modules::recharge
