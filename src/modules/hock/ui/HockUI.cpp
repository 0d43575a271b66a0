/*
 * Shows the pawn page from the "role_data" record and sends the pawn request. The constructor
 * builds the controls once; after that each role push reloads the record in onRole and redraws the
 * figures through refresh. A press of the pawn button checks gold, then the times left, then sends
 * {mod 6, act 50}. The reply handler just lowers the loading bar, so new figures come by the role
 * push. Short gold opens a question in _overlay, which lock puts up and unlock takes down.
 */
#include "modules/hock/ui/HockUI.h"

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/net/GameNet.h"
#include "data/DataManager.h"
#include "data/VipUtils.h"
#include "events/DataEvent.h"
#include "events/ModuleMsgEvent.h"
#include "modules/common/KitSupport.h"
#include "modules/common/LockLayer.h"
#include "modules/common/PageHead.h"
#include "modules/common/VeiledQuestion.h"
#include "modules/common/WaitBar.h"
#include "modules/hock/Hock.h"
#include "platform/display/TouchEvent.h"

namespace modules::hock {

using core::MessageManager;
using core::MsgFunc;
using data::DataManager;
using platform::Event;
using platform::EventListener;
using platform::TouchEvent;
using platform::text::HAlign;
namespace kit = common::kit;

namespace {
}  // namespace

HockUI::HockUI() {
  setName("hockUI");
  _roleData = DataManager::getData("role_data");
  auto* own = &Hock::assetManager();
  _bg = kit::imageFrom(own, "bg_hock");
  _bg->setName("bg_hock");
  _bg->setPosition(0, 190);
  addChild(_bg);
  _topPro = std::make_shared<common::TopProBox>();
  _topPro->setPro(_roleData);
  addChild(_topPro);
  _title = common::addPageTitle(*this, "典当", 110);
  _closeBtn = common::addCloseImage(*this, 560, 117, EventListener(this, &HockUI::onClose), 60);
  _rechargeBtn = std::make_shared<common::KitButton>("rechargeBtn", true, 540, 250, "", own);
  _rechargeBtn->sname = "rechangreBtn";
  _rechargeBtn->setName("rechangreBtn");
  _rechargeBtn->addEventListener(TouchEvent::TOUCH, EventListener(this, &HockUI::onRecharge));
  addChild(_rechargeBtn);
  _timesText = kit::text(160, 30, "", 300, 400, HAlign::Left, 24, 0xFFFFFF);
  _timesText->setName("timesText");
  _costText = kit::text(160, 30, "", 300, 460, HAlign::Left, 24, 0xFFFFFF);
  _costText->setName("costText");
  // Silver for the role's level: read once, at build.
  _silverText = kit::text(160, 30, std::to_string(DataManager::getHockSliverByLevel(_roleData.get("level"))), 300, 520,
                          HAlign::Left, 24, 0xFFFFFF);
  _silverText->setName("silverText");
  for (auto& t : {_timesText, _costText, _silverText}) addChild(t);
  MessageManager::addListener(events::DataEvent::ROLE_DATA_CHANGE, MsgFunc(this, &HockUI::onRole));
  MessageManager::addListener(events::ModuleMsgEvent::HOCK, MsgFunc(this, &HockUI::onReply));
  _hockBtn = std::make_shared<common::KitButton>("globalBtn1", true, HOCK_X, HOCK_Y, "典当");
  _hockBtn->sname = "hockBtn";
  _hockBtn->setName("hockBtn");
  _hockBtn->addEventListener(TouchEvent::TOUCH, EventListener(this, &HockUI::onHock));
  addChild(_hockBtn);
  // Needs the pawn button already on the page, because the VIP tip is inserted at that button's
  // child index.
  refresh();
  // Added last so that the question and its veil lie above the controls; a later VIP tip goes in
  // below the button and so stays under it too.
  _overlay = std::make_shared<platform::Sprite>();
  _overlay->setName("hockOverlay");
  addChild(_overlay);
}

// Looked up afresh from the record on each call, so the label and the check in onHock use the same
// price.
std::int64_t HockUI::cost() const { return DataManager::getHockCostByTime(_roleData.get("use_pawn_times")); }

void HockUI::refresh() {
  const int times = _roleData.get("pawn_times").toInt();
  _timesText->setText(times == -1 ? "无限" : std::to_string(times));
  const std::int64_t c = cost();
  _costText->setText(c == 0 ? "免费" : std::to_string(c));
  // The old tip goes before the early return below, so it also disappears when the times rise from
  // 0 to, say, 3.
  if (_vipTips) _vipTips->removeFromParent(true);
  _vipTips = nullptr;
  // Tests the label just written: pawn_times 0 gives "0" and goes on to the tip, while 3 gives "3"
  // and -1 gives "无限", and both stop here.
  if (_timesText->text() != "0") return;
  const int vip = _roleData.get("vip_lv").toInt();
  for (const auto& row : data::VipUtils::getInstance().rowsOfCode(data::VipUtils::CODE_DDCS)) {
    if (row.get("vip_lv").toInt() != vip) continue;
    const std::string tips = kit::field(row, "tips");
    if (!tips.empty()) {
      // Gold, not red: the board under the figures is dark, and red does not read on it.
      _vipTips = kit::text(300, 30, tips, 340, 400, HAlign::Left, 20, VIP_TIPS_COLOUR);
      _vipTips->setName("vipTips");
      addChildAt(_vipTips, getChildIndex(_hockBtn.get()));
    }
    // The first row of the role's VIP level settles it, even when its tip is empty.
    return;
  }
}

void HockUI::onClose(Event& e) {
  const auto* te = TouchEvent::cast(e);
  // Reacts as the finger goes down, unlike the other two buttons, which wait for the release.
  if (!te || destroyed_ || !te->getTouch(_closeBtn.get(), platform::TouchPhase::Began)) return;
  core::ModuleManager::switchModule(core::ModuleName::HOME);
}

void HockUI::onRecharge(Event& e) {
  const auto* te = TouchEvent::cast(e);
  if (!te || destroyed_ || !te->getTouch(_rechargeBtn.get(), platform::TouchPhase::Ended)) return;
  core::ModuleManager::switchModule(core::ModuleName::RECHARGE);
}

void HockUI::onHock(Event& e) {
  const auto* te = TouchEvent::cast(e);
  if (!te || destroyed_ || !te->getTouch(_hockBtn.get(), platform::TouchPhase::Ended)) return;
  // Both currencies count together: 30 yb and 20 vouchers cover a cost of 50, since only a smaller
  // sum is refused.
  const double gold = _roleData.get("yb").toNumber() + _roleData.get("vouchers").toNumber();
  if (gold < static_cast<double>(cost())) {
    kit::toast(NO_GOLD);
    return lock();
  }
  // Comes after the gold check, so a role short of both gets the recharge question and not this
  // toast. Unlimited times (-1) pass.
  if (_roleData.get("pawn_times").toInt() == 0) return kit::toast(NO_TIMES);
  common::loadingBar(true);
  core::net::GameNet::getinstance().sendMsg(platform::Value::object({{"mod", 6}, {"act", 50}}));
  MessageManager::dispatch(events::ModuleMsgEvent::MODULE_HOCK_TIPS_DESTROY);
}

void HockUI::lock() {
  // One question at a time: a second would overwrite _alert, and unlock could no longer take the
  // listeners off the first.
  if (_alert) return;
  auto q = common::askOverHud(*_overlay, ASK_RECHARGE, EventListener(this, &HockUI::onAlertOk),
                              EventListener(this, &HockUI::onAlertClose));
  _veil = q.veil;
  _alert = q.alert;
}

// Also called by destroy with no question open, hence the null checks. The listeners come off
// while _alert still holds the dialog; then the overlay is emptied and the HUD uncovered.
void HockUI::unlock() {
  if (_alert) {
    _alert->removeEventListeners(common::PublicAlert::OK);
    _alert->removeEventListeners(common::PublicAlert::CLOSE);
  }
  _alert = nullptr;
  _veil = nullptr;
  if (_overlay) _overlay->removeChildren(0, -1, true);
  common::coverHud(false);
}

void HockUI::onAlertOk(Event&) {
  // Closes the question and uncovers the HUD before the page is left.
  unlock();
  core::ModuleManager::switchModule(core::ModuleName::RECHARGE);
}

void HockUI::onAlertClose(Event&) { unlock(); }

void HockUI::onReply(const platform::Args&) { common::loadingBar(false); }

void HockUI::onRole(const platform::Args&) {
  if (destroyed_) return;
  _roleData = DataManager::getData("role_data");
  _topPro->setPro(_roleData);
  refresh();
}

void HockUI::destroy() {
  if (destroyed_) return;
  // Set before the teardown, so a repeated call returns at once and the touch and role handlers
  // ignore late events.
  destroyed_ = true;
  MessageManager::removeListener(events::DataEvent::ROLE_DATA_CHANGE, MsgFunc(this, &HockUI::onRole));
  MessageManager::removeListener(events::ModuleMsgEvent::HOCK, MsgFunc(this, &HockUI::onReply));
  _hockBtn->removeEventListener(TouchEvent::TOUCH, EventListener(this, &HockUI::onHock));
  _closeBtn->removeEventListener(TouchEvent::TOUCH, EventListener(this, &HockUI::onClose));
  _rechargeBtn->removeEventListener(TouchEvent::TOUCH, EventListener(this, &HockUI::onRecharge));
  // An open question is closed while _overlay is still intact, ahead of the base class's destroy.
  unlock();
  core::View::destroy();
}

}  // namespace modules::hock
