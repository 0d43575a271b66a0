#include "modules/recharge/RechargeUI.h"

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/net/GameNet.h"
#include "data/DataManager.h"
#include "modules/common/WidgetTextures.h"
#include "modules/recharge/Recharge.h"
#include "platform/util/Trace.h"

namespace modules::recharge {

using platform::Value;

namespace {
platform::TexturePtr own(const std::string& name) { return common::textureFrom(&Recharge::assetManager(), name); }
}  // namespace

// By the bounds: a pressed button refuses hit tests for a moment after the touch began.
bool releasedOver(const platform::Touch& t, const platform::DisplayObjectPtr& o) {
  if (!o || !t.isTouching(o.get())) return false;
  const auto p = t.getLocation(o.get());
  const auto b = o->getBounds(o.get());
  return p.x >= b.x && p.x <= b.right() && p.y >= b.y && p.y <= b.bottom();
}

RechargeUI::RechargeUI()
    : pay_(*this),
      onConfig_(core::MsgFunc(this, &RechargeUI::onConfig)),
      onPayResult_(core::MsgFunc(this, &RechargeUI::onPayResult)),
      onRole_(core::MsgFunc(this, &RechargeUI::onRoleChange)) {
  setName("rechargeUI");
  const Value role = data::DataManager::getData("role_data");
  bg_ = std::make_shared<common::CommonBg>(640, 720);
  bg_->setY(TITLE_Y);
  addChild(bg_);
  title_ = std::make_shared<common::TitleBox>("充值");
  title_->setPosition((640 - title_->width()) / 2, TITLE_Y);
  addChild(title_);
  stripBg_ = std::make_shared<platform::Image>(own("stripBg"));
  stripBg_->setName("stripBg");
  stripBg_->setPosition(STRIP_X, STRIP_Y);
  addChild(stripBg_);
  vipBtn_ = std::make_shared<common::ButtomItem>(own("vipBtn"), true, VIP_BTN_X, VIP_BTN_Y);
  vipBtn_->sname = "vipBtn";
  vipBtn_->setName("vipBtn");
  addChild(vipBtn_);
  strip_ = std::make_shared<VipStrip>(&Recharge::assetManager());
  strip_->setPosition(STRIP_X, STRIP_Y);
  addChild(strip_);
  closeBtn_ = std::make_shared<common::ButtomItem>(own("closeBtn"), true, CLOSE_X, CLOSE_Y);
  closeBtn_->sname = "closeBtn";
  closeBtn_->setName("closeBtn");
  addChild(closeBtn_);
  topPro_ = std::make_shared<common::TopProBox>();
  topPro_->setPro(role);
  addChild(topPro_);
  list_ = std::make_shared<platform::ui::LongList>(LIST_W, LIST_H);
  list_->setName("packList");
  list_->setPosition(0, LIST_Y);
  addChild(list_);
  addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &RechargeUI::onTouch));
}

RechargeUI::~RechargeUI() = default;

void RechargeUI::build() {
  if (auto* link = core::net::GameNet::myLink()) link->sendMsg(Value::object({{"mod", Value(6)}, {"act", Value(59)}}));
  core::MessageManager::addListener("07080", onPayResult_);
  core::MessageManager::addListener("06059", onConfig_);
  core::MessageManager::addListener("role_data_change", onRole_);
  listening_ = true;
  com::DoRecharge::Init(shared());
  strip_->draw(data::DataManager::getData("role_data"));
}

void RechargeUI::destroy() {
  pay_.release();
  if (listening_) {
    core::MessageManager::removeListener("07080", onPayResult_);
    core::MessageManager::removeListener("06059", onConfig_);
    core::MessageManager::removeListener("role_data_change", onRole_);
    listening_ = false;
  }
  rows_.clear();
  View::destroy();
}

void RechargeUI::onConfig(const platform::Args& args) {
  pay_.setConfig(args.empty() ? Value() : args.front());
  buildList();
  // A lock still up would leave the HUD covered once its layer is replaced.
  if (pay_.locked()) pay_.unlock();
  pay_.makeLockLayer();
}

void RechargeUI::buildList() {
  list_->removeAllRows(true);
  rows_.clear();
  for (const auto& pack : com::DoRecharge::ITEM_CONFIG) {
    auto row = std::make_shared<RechargeListBox>(pack);
    rows_.push_back(row);
    list_->addRow(row);
  }
  list_->stack(ROW_TOP, ROW_GAP, true);
}

void RechargeUI::onPayResult(const platform::Args& args) { pay_.payResult(args.empty() ? Value() : args.front()); }

void RechargeUI::onRoleChange(const platform::Args&) {
  const Value role = data::DataManager::getData("role_data");
  topPro_->setPro(role);
  strip_->draw(role);
}

void RechargeUI::onTouch(platform::Event& e) {
  handleTouch(e, [](const com::PackRow& pack) { com::DoRecharge::buyProduct(pack.pid); });
}

void RechargeUI::handleTouch(platform::Event& e, const PlatformPay& platformPay) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te) return;
  // A switch below may destroy this screen before the handler returns.
  const auto keep = shared();
  // Window close buttons act when the touch begins.
  if (te->getTouch(closeBtn_.get(), platform::TouchPhase::Began)) {
    core::ModuleManager::switchModule(core::ModuleName::HOME);
    return;
  }
  const platform::Touch* t = te->getTouch(this, platform::TouchPhase::Ended);
  if (!t) return;
  if (releasedOver(*t, vipBtn_)) {
    core::ModuleManager::switchModule(core::ModuleName::VIP);
    return;
  }
  // A drag that ends over a button is no tap.
  if (!list_->isTap(*t)) return;
  for (const auto& row : std::vector<RechargeListBoxPtr>(rows_)) {
    if (!releasedOver(*t, row->_buyBtn)) continue;
    const com::PackRow pack = row->_itemData;
    pay_.buy(pack.pid, [pack, platformPay] { platformPay(pack); });
    return;
  }
}

}  // namespace modules::recharge
