/*
 * Builds the exchange page from the role record and the offer table, then turns taps on the list
 * into a count dialog, an item panel or a notice about the level. The dialog reports its choice as
 * an event, and the page checks the price again before it sends the request. Dialog and panel both
 * sit on one cover layer, which is locked when either opens and unlocked when it closes. The
 * balance text follows the role_data_change message until destroy() removes the listener.
 */
#include "modules/sideSwap/ui/SideSwapUI.h"

#include "data/DataManager.h"
#include "modules/common/Holds.h"
#include "modules/common/PublicMsgBox.h"
#include "modules/common/SectNet.h"
#include "modules/common/WidgetTextures.h"
#include "modules/side/Side.h"
#include "modules/sideSwap/SideSwap.h"
#include "platform/display/Image.h"
#include "platform/display/TouchEvent.h"
#include "platform/util/Trace.h"

namespace modules::sideSwap {

using common::holds;
using platform::Value;

SideSwapUI::SideSwapUI() {
  setName("sideSwapUI");
  roleData = data::DataManager::getData("role_data");
  rows = data::DataManager::getConfigData("faction_exchange");
  auto head = std::make_shared<platform::Image>(common::textureFrom(&side::Side::assetManager(), "swapBg"));
  head->setName("swapBg");
  head->setPosition((640 - head->width()) / 2, HEAD_Y);
  addChild(head);
  points_ = std::make_shared<common::GameText>(300, 30, roleData["practice_gx"].toText(), 300, HEAD_Y + 30, false,
                                               "left", 24, false, 0xFFFFFF);
  points_->setName("points");
  points_->setTouchable(false);
  addChild(std::make_shared<common::GameText>(200, 30, "阵营贡献：", 100, HEAD_Y + 30, false, "right", 24, false,
                                              0xFFFFFF));
  addChild(points_);
  auto listBg = std::make_shared<platform::Image>(common::textureFrom(&SideSwap::assetManager(), "swapListBg"));
  listBg->setName("swapListBg");
  listBg->setPosition(0, LIST_Y);
  addChild(listBg);
  list_ = std::make_shared<platform::ui::LongList>(LIST_W, LIST_H);
  list_->setY(LIST_Y);
  addChild(list_);
  const int level = roleData["level"].toInt();
  if (rows.isArray()) {
    for (const auto& r : rows.items()) {
      // Entries that are not objects get no row, while an offer whose item has no config still
      // gets one, with an empty item record.
      if (!r.isObject()) continue;
      const Value item = data::DataManager::getConfigDataById("base_item", r["item_id"]);
      // The last argument is the row type that onListTouch() later reads: at level 30 an offer
      // needing 40 becomes type 23, locked, while one needing 30 becomes 22.
      auto row = std::make_shared<common::ItemListBox>(r, item.isObject() ? item : Value::object(), Value::null(),
                                                       level < r["need_level"].toInt() ? 23 : 22);
      list_->addRow(row);
      items_.push_back(row);
    }
  } else {
    JH_TRACE("side", "no exchange table");
  }
  list_->stack(0, 0, true);
  list_->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &SideSwapUI::onListTouch));
  cover_ = std::make_shared<common::LockLayer>();
  addChild(cover_);
  core::MessageManager::addListener("role_data_change", core::MsgFunc(this, &SideSwapUI::roleDataChange));
}

void SideSwapUI::roleDataChange(const platform::Args&) {
  roleData = data::DataManager::getData("role_data");
  rows = data::DataManager::getConfigData("faction_exchange");
  points_->setText(roleData["practice_gx"].toText());
}

void SideSwapUI::onListTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  // An open dialog blocks the list here as well, so a second tap cannot replace swapBox_ while its
  // listeners are attached.
  if (!te || destroyed_ || swapBox_) return;
  const platform::Touch* t = te->getTouch(list_.get(), platform::TouchPhase::Ended);
  // A drag that ends over a button is no tap.
  if (!t || !list_->isTap(*t)) return;
  // The button is tested before the icon, and the first row that holds the touched object ends the
  // search.
  for (const auto& row : items_) {
    if (row->_choseBtn && holds(row->_choseBtn.get(), t->target)) {
      if (row->_type == 23) {
        common::PublicMsgBox::send("需要等级" + row->_itemData["need_level"].toText());
        return;
      }
      return openSwap(row);
    }
    if (row->_itemBox && holds(row->_itemBox.get(), t->target)) return openInfo(row);
  }
}

void SideSwapUI::openSwap(const std::shared_ptr<common::ItemListBox>& row) {
  cover_->raise();
  cover_->lock();
  swapBox_ = std::make_shared<SwapBox>(row->_itemData, row->_itemConfig,
                                       data::DataManager::getData("role_data")["practice_gx"].toInt());
  swapBox_->setPosition((640 - SwapBox::W) / 2, (960 - SwapBox::H) / 2);
  swapBox_->addEventListener(SwapBox::OK, platform::EventListener(this, &SideSwapUI::swapBoxOk));
  swapBox_->addEventListener(SwapBox::CLOSE, platform::EventListener(this, &SideSwapUI::swapBoxClose));
  cover_->addChild(swapBox_);
}

void SideSwapUI::swapBoxOk(platform::Event&) {
  if (!swapBox_) return;
  const std::int64_t num = swapBox_->_num;
  const std::int64_t per = swapBox_->_swapData["need_point"].toInt();
  // The balance is read afresh because it may have changed since the dialog opened, and the
  // dialog's buttons keep the count at 1 or more even when one piece is too dear. At 30 points a
  // piece, 3 pieces cost 90, so a balance of 80 brings the notice instead of the request.
  const std::int64_t held = data::DataManager::getData("role_data")["practice_gx"].toInt();
  if (num >= 1 && num * per <= held)
    common::sendRequest(
        Value::object({{"mod", 6}, {"act", 88}, {"item_id", swapBox_->_itemConfig["id"]}, {"num", static_cast<double>(num)}}));
  else common::PublicMsgBox::send("贡献不足");
  closeSwap();
}

void SideSwapUI::swapBoxClose(platform::Event&) { closeSwap(); }

void SideSwapUI::closeSwap() {
  if (swapBox_) {
    auto keep = swapBox_;  // it may be dispatching the event that closes it
    swapBox_->destroy();
    swapBox_->removeEventListener(SwapBox::OK, platform::EventListener(this, &SideSwapUI::swapBoxOk));
    swapBox_->removeEventListener(SwapBox::CLOSE, platform::EventListener(this, &SideSwapUI::swapBoxClose));
    swapBox_.reset();
  }
  cover_->unlock();
}

void SideSwapUI::openInfo(const std::shared_ptr<common::ItemListBox>& row) {
  // Built on first use and then kept: closeInfo() merely detaches it, so its listener is attached
  // once.
  if (!infoBox_) {
    infoBox_ = std::make_shared<common::InfoBox>();
    infoBox_->setName("infoBox");
    infoBox_->addEventListener(common::InfoBox::CLOSE, platform::EventListener(this, &SideSwapUI::closeInfo));
  }
  infoBox_->setShowItem(row->_itemConfig, row->_itemConfig);
  infoBox_->setPosition((640 - common::InfoBox::PANEL_W) / 2, (960 - common::InfoBox::PANEL_H) / 2);
  cover_->raise();
  cover_->lock();
  cover_->addChild(infoBox_);
}

void SideSwapUI::closeInfo(platform::Event&) {
  if (infoBox_) infoBox_->removeFromParent();
  cover_->unlock();
}

void SideSwapUI::destroy() {
  // A second call finds the flag set and does nothing. The first one detaches the page from the
  // list and the message manager before its children go, so that neither can call into a page half
  // taken down.
  if (destroyed_) return;
  destroyed_ = true;
  list_->removeEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &SideSwapUI::onListTouch));
  core::MessageManager::removeListener("role_data_change", core::MsgFunc(this, &SideSwapUI::roleDataChange));
  if (swapBox_) closeSwap();
  if (infoBox_) {
    infoBox_->removeEventListener(common::InfoBox::CLOSE, platform::EventListener(this, &SideSwapUI::closeInfo));
    infoBox_->removeFromParent();
    infoBox_->dispose();
    infoBox_.reset();
  }
  // Needed when the page goes while the item panel is open, since that path does not pass through
  // closeInfo().
  cover_->unlock();
  items_.clear();
  View::destroy();
}

}  // namespace modules::sideSwap
