/*
 * Carries a purchase from the buy tap to its result. buy() either pays at once or puts a veil and
 * a choice box on the lock layer; the box then leads to the platform payment, to the web page or
 * back to the screen. The lock layer counts as locked as long as it has children, so unlock()
 * empties it but keeps it for the next lock(). The pid and the payment callback wait in members
 * while the box is up.
 */
#include "modules/recharge/PayFlow.h"

#include "com/DoRecharge.h"
#include "core/LayerManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "modules/bottommenu/BottomMenu.h"
#include "modules/common/PublicMsgBox.h"
#include "platform/device/Opener.h"
#include "platform/display/Quad.h"
#include "platform/runtime/NativeStage.h"
#include "platform/util/Trace.h"

namespace modules::recharge {

using platform::Value;

namespace {
constexpr double DESIGN_W = 640, DESIGN_H = 960;
}

PayFlow::PayFlow(platform::DisplayObjectContainer& screen) : screen_(screen) {}

// The listeners on the box and the page are guarded by the flow's life.
PayFlow::~PayFlow() = default;

void PayFlow::setConfig(const Value& reply) {
  configPay_ = reply;
  configured_ = true;
  if (!reply["data"].isObject()) JH_TRACE("recharge", "06059 without a data object: no payment choice");
}

bool PayFlow::offersChoice() const {
  // Before a configuration arrives configPay_ is null, so no choice is offered and buy() pays
  // directly.
  const Value data = configPay_["data"];
  return data.isObject() && data["use_alipay"].toNumber() == 1;
}

void PayFlow::makeLockLayer() {
  if (lockSp_) {
    lockSp_->removeChildren(0, -1, true);
    lockSp_->removeFromParent(true);
  }
  // The old layer's children, the box among them, have just been removed, so the pointer must not
  // keep a box that is off the screen.
  box_.reset();
  lockSp_ = std::make_shared<platform::Sprite>();
  lockSp_->setName("lockSp");
  screen_.addChild(lockSp_);
}

void PayFlow::lock(bool loading) {
  if (!lockSp_) makeLockLayer();
  auto veil = std::make_shared<platform::Quad>(DESIGN_W, DESIGN_H, 0x000000);
  veil->setName("veil");
  veil->setAlpha(VEIL_ALPHA);
  lockSp_->addChild(veil);
  if (auto hud = bottommenu::BottomMenu::current()) hud->lock();
  if (loading)
    if (auto bar = core::ModuleManager::getModule(core::ModuleName::LOADINGBAR)) bar->show();
}

void PayFlow::unlock() {
  // A choice box still up goes with the veil.
  closeBox();
  // All children go at once, so veils stacked by repeated lock() calls need no count.
  if (lockSp_ && lockSp_->numChildren() > 0) lockSp_->removeChildren(0, -1, true);
  if (auto hud = bottommenu::BottomMenu::current()) {
    hud->unlock();
    hud->outPay();
  }
  if (auto bar = core::ModuleManager::getModule(core::ModuleName::LOADINGBAR, false)) bar->hide();
}

void PayFlow::buy(const std::string& pid, std::function<void()> pay) {
  pid_ = pid;
  if (!offersChoice()) {
    if (pay) pay();
    return;
  }
  pay_ = std::move(pay);
  lock(false);
  box_ = std::make_shared<common::PublicAlert>(5, CHOICE_TEXT);
  const auto b = box_->getBounds(box_.get());
  // Subtracting b.x and b.y allows for a box whose drawing does not start at its origin: 400 wide
  // with b.x = -200 gives (640 - 400) / 2 + 200 = 320.
  box_->setPosition((DESIGN_W - b.width) / 2 - b.x, (DESIGN_H - b.height) / 2 - b.y);
  for (const char* type : {common::PublicAlert::CLOSE, common::PublicAlert::OK, common::PublicAlert::OK1})
    box_->addEventListener(type, platform::EventListener(this, &PayFlow::onBox));
  lockSp_->addChild(box_);
}

void PayFlow::closeBox() {
  if (!box_) return;
  // The local pointer keeps the box alive while it is taken apart, which can happen inside its own
  // event. With box_ cleared first, a nested call returns at once.
  const auto box = box_;
  box_.reset();
  for (const char* type : {common::PublicAlert::CLOSE, common::PublicAlert::OK, common::PublicAlert::OK1})
    box->removeEventListener(type, platform::EventListener(this, &PayFlow::onBox));
  box->removeFromParent(true);
}

void PayFlow::onBox(platform::Event& e) {
  const std::string type = e.type();
  if (type == common::PublicAlert::CLOSE) {
    unlock();
  } else if (type == common::PublicAlert::OK) {
    // The callback is taken out and the lock lifted before it runs, so a payment that locks the
    // screen again is not undone here.
    auto pay = std::move(pay_);
    pay_ = nullptr;
    unlock();
    if (pay) pay();
  } else if (type == common::PublicAlert::OK1) {
    // The veil and the HUD lock stay while the page is up.
    closeBox();
    openWebPage();
  }
}

void PayFlow::openWebPage() {
  dropWebPage();
  // The pid is appended as a further parameter, so the configured url must already contain its
  // query part.
  const std::string url = configPay_["data"]["url"].toText() + "&pid=" + pid_;
  if (!platform::device::isWebAddress(url)) JH_TRACE("recharge", "pay page address refused (not http or https)");
  auto& native = platform::NativeStage::instance();
  web_ = std::make_shared<common::WebShow>(native.fullScreenWidth(), native.fullScreenHeight(), native, url);
  web_->setName("webShow");
  web_->setPosition(0, 0);
  web_->addEventListener(common::WebShow::CLOSE, platform::EventListener(this, &PayFlow::onWebClose));
  core::LayerManager::getInstance().addToUILayer(web_);
}

void PayFlow::onWebClose(platform::Event&) {
  dropWebPage();
  unlock();
}

void PayFlow::dropWebPage() {
  if (!web_) return;
  // As with the box, the member is cleared first and the local pointer keeps the page alive until
  // dispose() has run.
  const auto web = web_;
  web_.reset();
  web->removeEventListener(common::WebShow::CLOSE, platform::EventListener(this, &PayFlow::onWebClose));
  web->removeFromParent();
  core::LayerManager::getInstance().removeToUILayer(web);
  web->dispose();
}

// Null and "" mean success; "x" means failure, and so does a value that is not text, even the
// number 0.
bool PayFlow::failed(const Value& err) {
  if (err.isNullish()) return false;
  if (err.isString()) return !err.toText().empty();
  JH_TRACE("recharge", "07080 err that is not text");
  return true;
}

void PayFlow::payResult(const Value& push) {
  com::DoRecharge::buyFinish();
  unlock();
  const Value err = push.isObject() ? push["err"] : Value();
  if (!push.isObject()) JH_TRACE("recharge", "07080 that is not an object");
  common::PublicMsgBox::send(failed(err) ? FAIL_TEXT : OK_TEXT);
}

void PayFlow::release() {
  // The page goes before the unlock, so no web page is left over a screen that is being closed.
  dropWebPage();
  unlock();
  if (auto hud = bottommenu::BottomMenu::current()) hud->outPay();
}

}  // namespace modules::recharge
