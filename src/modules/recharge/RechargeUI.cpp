/*
 * Shows the packs for sale and turns a tap on a buy button into a purchase. The list stays empty
 * until the pay configuration arrives, and each arrival rebuilds it along with the lock layer.
 * Taps pass through the shared frame first, and the platform payment is a callback, so a derived
 * screen can replace just that step.
 */
#include "modules/recharge/RechargeUI.h"

#include "data/DataManager.h"
#include "modules/common/Holds.h"
#include "modules/recharge/Recharge.h"

namespace modules::recharge {

using platform::Value;

RechargeUI::RechargeUI() : PayScreen("rechargeUI", "充值", Recharge::assetManager()) {
  addStrip(STRIP_Y, VIP_BTN_Y);
  list_ = std::make_shared<platform::ui::LongList>(LIST_W, LIST_H);
  list_->setName("packList");
  list_->setPosition(0, LIST_Y);
  addChild(list_);
  // onTouch is virtual, so this binding reaches the override of a derived screen.
  addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &RechargeUI::onTouch));
}

RechargeUI::~RechargeUI() = default;

void RechargeUI::build() {
  askConfigAndListen();
  com::DoRecharge::Init(shared());
  strip_->draw(data::DataManager::getData("role_data"));
}

void RechargeUI::destroy() {
  rows_.clear();
  PayScreen::destroy();
}

void RechargeUI::configArrived() {
  buildList();
  // A lock still up would leave the HUD covered once its layer is replaced.
  if (pay_.locked()) pay_.unlock();
  pay_.makeLockLayer();
}

void RechargeUI::buildList() {
  list_->removeAllRows(true);
  // rows_ mirrors the list for hit tests, so both are emptied together.
  rows_.clear();
  for (const auto& pack : com::DoRecharge::ITEM_CONFIG) {
    auto row = std::make_shared<RechargeListBox>(pack);
    rows_.push_back(row);
    list_->addRow(row);
  }
  list_->stack(ROW_TOP, ROW_GAP, true);
}

void RechargeUI::onTouch(platform::Event& e) {
  handleTouch(e, [](const com::PackRow& pack) { com::DoRecharge::buyProduct(pack.pid); });
}

void RechargeUI::handleTouch(platform::Event& e, const PlatformPay& platformPay) {
  const auto keep = shared();
  const platform::Touch* t = frameTouch(e, Value());
  if (!t) return;
  // A drag that ends over a button is no tap.
  if (!list_->isTap(*t)) return;
  // Iterates over a copy, so a purchase that rebuilds the list cannot invalidate the loop.
  for (const auto& row : std::vector<RechargeListBoxPtr>(rows_)) {
    if (!common::releasedOver(*t, row->_buyBtn)) continue;
    const com::PackRow pack = row->_itemData;
    // The pack is captured by value because the payment may run later, from the choice box, when
    // the row may be gone.
    pay_.buy(pack.pid, [pack, platformPay] { platformPay(pack); });
    return;
  }
}

}  // namespace modules::recharge
