/*
 * Forms the common frame of the payment screens and connects it to the message bus. A derived
 * screen's constructor adds the strip, and its build step calls askConfigAndListen(); from then on
 * the configuration and pay results go to the pay flow, and role changes redraw the resource bar.
 * The hooks configArrived() and roleChanged() run after the shared work is done. destroy() undoes
 * the listening and releases the pay flow.
 */
#include "modules/recharge/PayScreen.h"

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/net/GameNet.h"
#include "data/DataManager.h"
#include "modules/common/Holds.h"
#include "modules/common/WidgetTextures.h"

namespace modules::recharge {

using platform::Value;

PayScreen::PayScreen(const std::string& name, const std::string& title, platform::assets::AssetManager& assets)
    : pay_(*this),
      assets_(assets),
      onConfig_(core::MsgFunc(this, &PayScreen::onConfig)),
      onPayResult_(core::MsgFunc(this, &PayScreen::onPayResult)),
      onRole_(core::MsgFunc(this, &PayScreen::onRoleChange)) {
  setName(name);
  bg_ = std::make_shared<common::CommonBg>(640, 720);
  bg_->setY(TITLE_Y);
  addChild(bg_);
  title_ = std::make_shared<common::TitleBox>(title);
  // Centres the title on the 640 wide stage: a title 200 wide starts at 220.
  title_->setPosition((640 - title_->width()) / 2, TITLE_Y);
  addChild(title_);
  closeBtn_ = std::make_shared<common::ButtomItem>(own("closeBtn"), true, CLOSE_X, CLOSE_Y);
  closeBtn_->sname = "closeBtn";
  closeBtn_->setName("closeBtn");
  addChild(closeBtn_);
  topPro_ = std::make_shared<common::TopProBox>();
  topPro_->setPro(data::DataManager::getData("role_data"));
  addChild(topPro_);
}

PayScreen::~PayScreen() = default;

platform::TexturePtr PayScreen::own(const std::string& name) const { return common::textureFrom(&assets_, name); }

void PayScreen::addStrip(double y, double vipBtnY) {
  stripBg_ = std::make_shared<platform::Image>(own("stripBg"));
  stripBg_->setName("stripBg");
  stripBg_->setPosition(STRIP_X, y);
  addChild(stripBg_);
  vipBtn_ = std::make_shared<common::ButtomItem>(own("vipBtn"), true, VIP_BTN_X, vipBtnY);
  vipBtn_->sname = "vipBtn";
  vipBtn_->setName("vipBtn");
  addChild(vipBtn_);
  // Added last, the strip is drawn over its backdrop, which shares its position.
  strip_ = std::make_shared<VipStrip>(&assets_);
  strip_->setPosition(STRIP_X, y);
  addChild(strip_);
}

void PayScreen::askConfigAndListen() {
  // Mod 6 with act 59 is the request whose answer arrives as "06059". Without a link nothing is
  // asked, but the listeners are still added.
  if (auto* link = core::net::GameNet::myLink()) link->sendMsg(Value::object({{"mod", Value(6)}, {"act", Value(59)}}));
  core::MessageManager::addListener("07080", onPayResult_);
  core::MessageManager::addListener("06059", onConfig_);
  core::MessageManager::addListener("role_data_change", onRole_);
  listening_ = true;
}

void PayScreen::destroy() {
  // Comes first, while the lock layer and the screen still exist, so the HUD is not left locked.
  pay_.release();
  // A screen destroyed before it was built has no listeners to remove.
  if (listening_) {
    core::MessageManager::removeListener("07080", onPayResult_);
    core::MessageManager::removeListener("06059", onConfig_);
    core::MessageManager::removeListener("role_data_change", onRole_);
    listening_ = false;
  }
  View::destroy();
}

void PayScreen::onConfig(const platform::Args& args) {
  // A message without arguments becomes a null configuration, which offers no payment choice.
  pay_.setConfig(args.empty() ? Value() : args.front());
  configArrived();
}

void PayScreen::onPayResult(const platform::Args& args) { pay_.payResult(args.empty() ? Value() : args.front()); }

void PayScreen::onRoleChange(const platform::Args&) {
  // The record is read from the data store, not from the message, whose arguments are ignored.
  const Value role = data::DataManager::getData("role_data");
  topPro_->setPro(role);
  roleChanged(role);
}

// Null tells the caller to stop: the touch was spent, has not ended or is not over this screen.
// Callers must check it before their own hit tests, since a spent touch may already have switched
// the module.
const platform::Touch* PayScreen::frameTouch(platform::Event& e, const Value& vipArgs) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te) return nullptr;
  // A switch below may destroy this screen before the handler returns.
  const auto keep = shared();
  // Window close buttons act when the touch begins.
  if (te->getTouch(closeBtn_.get(), platform::TouchPhase::Began)) {
    core::ModuleManager::switchModule(core::ModuleName::HOME);
    return nullptr;
  }
  const platform::Touch* t = te->getTouch(this, platform::TouchPhase::Ended);
  if (!t) return nullptr;
  if (common::releasedOver(*t, vipBtn_)) {
    core::ModuleManager::switchModule(core::ModuleName::VIP, vipArgs);
    return nullptr;
  }
  return t;
}

}  // namespace modules::recharge
