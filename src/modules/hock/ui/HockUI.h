#pragma once
// The pawn exchange: pawns left, the gold price of the next pawn and the silver it gives, the
// VIP hint when no pawn is left, and the pawn button, which refuses for gold before it refuses
// for the count.
#include <cstdint>
#include <memory>

#include "core/MessageManager.h"
#include "core/View.h"
#include "modules/common/KitButton.h"
#include "modules/common/PublicAlert.h"
#include "modules/common/TitleBox.h"
#include "modules/common/TopProBox.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/text/TextField.h"
#include "platform/value/Value.h"

namespace modules::hock {

class HockUI : public core::View {
 public:
  static constexpr double HOCK_X = 512, HOCK_Y = 700;
  static constexpr std::uint32_t VIP_TIPS_COLOUR = 0xF5DC68;
  static constexpr const char* NO_GOLD = "元宝不足";
  static constexpr const char* ASK_RECHARGE = "元宝不足是否去充值？";
  static constexpr const char* NO_TIMES = "今日典当次数不足";

  HockUI();
  void destroy() override;

  platform::Value _roleData;
  std::shared_ptr<common::TitleBox> _title;
  std::shared_ptr<common::TopProBox> _topPro;
  platform::ImagePtr _closeBtn, _bg;
  common::KitButtonPtr _rechargeBtn, _hockBtn;
  std::shared_ptr<platform::TextField> _timesText, _costText, _silverText, _vipTips;
  std::shared_ptr<platform::Sprite> _overlay;
  platform::QuadPtr _veil;
  common::PublicAlertPtr _alert;

 private:
  void refresh();
  void onClose(platform::Event& e);
  void onRecharge(platform::Event& e);
  void onHock(platform::Event& e);
  void onAlertOk(platform::Event& e);
  void onAlertClose(platform::Event& e);
  void lock();
  void unlock();
  void onReply(const platform::Args& a);
  void onRole(const platform::Args& a);
  std::int64_t cost() const;

  bool destroyed_ = false;
};

}  // namespace modules::hock
