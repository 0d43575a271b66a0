/*
 * Lists the reward packs and opens a panel for the one tapped. onData turns a reply into rows,
 * joining each entry with its base_item row, and onListTouch later searches those same rows for
 * the picture that was hit. The list widget and the rows vector hold the same boxes in the same
 * order, so they are filled and emptied together.
 */
#include "modules/biwuchang/view/JiangliPage.h"

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/net/NetRecvEvent.h"
#include "data/DataManager.h"
#include "modules/biwuchang/BiWuChang.h"
#include "modules/biwuchang/view/Art.h"
#include "modules/biwuchang/view/BiwuchangUI.h"
#include "modules/common/TitleBox.h"
#include "platform/display/TouchEvent.h"
#include "platform/util/Trace.h"

namespace modules::biwuchang {

using platform::Value;

JiangliPage::JiangliPage() {
  setName("jiangliPage");
  if (auto bg = arenaImage("bg_public", 0, 100)) {
    bg->setScale(2);
    addChild(bg);
  }
  auto title = std::make_shared<common::TitleBox>("礼包兑换");
  title->setPosition((640 - title->width()) / 2, 110);
  addChild(title);
  list = std::make_shared<platform::ui::LongList>(LIST_W, LIST_H);
  list->setY(190);
  list->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &JiangliPage::onListTouch));
  addChild(list);
  closeBtn = std::make_shared<common::ButtomItem>(arenaTex("windowCloseBtn"), true, 600, 130);
  closeBtn->setName("windowCloseBtn");
  closeBtn->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &JiangliPage::onClose));
  addChild(closeBtn);
  core::MessageManager::addListener(core::net::NetRecvEvent::BIWUCHANG_JIANGLI_DATA,
                                    core::MsgFunc(this, &JiangliPage::onData));
}

void JiangliPage::clear() {
  list->removeAllRows(true);
  rows.clear();
}

void JiangliPage::onData(const platform::Args& a) {
  const Value reply = a.empty() ? Value() : a[0];
  const Value entries = replyList(reply, "04014");
  // A reply without a usable list returns before clear, so the rows already shown stay.
  if (!entries.isArray()) return;
  clear();
  const Value marked = reply["data"]["item_id"];
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Value e = entries[i];
    if (!e.isObject()) continue;
    const Value row = data::DataManager::getConfigDataById(data::DataManager::T_BASE_ITEM, e["item_id"]);
    // An entry whose item is not in the table has nothing to show and is skipped.
    if (!row.isObject()) continue;
    auto box = std::make_shared<JiangliItemListBox>(e, row);
    // Stacked without gaps: a skipped entry leaves no empty row behind.
    box->setPosition((LIST_W - box->width()) / 2, static_cast<double>(rows.size()) * box->height());
    // Compared as text, so a number 12 and the text "12" match. Without a named pack no row is
    // marked.
    box->setGetFlag(!marked.isUndefined() && e["item_id"].toText() == marked.toText());
    list->addRow(box);
    rows.push_back(box);
  }
}

void JiangliPage::onListTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te || destroyed_) return;
  const platform::Touch* t = te->getTouch(list.get(), platform::TouchPhase::Ended);
  // The end of a drag over the list opens nothing.
  if (!t || !list->isTap(*t)) return;
  for (const auto& row : rows)
    if (row->_itemBox && row->_itemBox->contains(t->target)) return showPackPanel(infoBox, "jiangliInfoBox", row->_itemConfig);
}

void JiangliPage::onClose(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te || destroyed_ || !te->getTouch(closeBtn.get(), platform::TouchPhase::Ended)) return;
  auto m = std::dynamic_pointer_cast<BiWuChang>(core::ModuleManager::getModule(core::ModuleName::BIWUCHANG, false));
  // The page does not destroy itself but leaves closing to the arena's UI; if the module or its UI
  // is not there, the tap has no effect.
  if (m && m->ui()) m->ui()->closeJiangli();
}

void JiangliPage::destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  core::MessageManager::removeListener(core::net::NetRecvEvent::BIWUCHANG_JIANGLI_DATA,
                                       core::MsgFunc(this, &JiangliPage::onData));
  // The rows and the panel go before the base class takes down the view.
  clear();
  disposePackPanel(infoBox);
  core::View::destroy();
}

}  // namespace modules::biwuchang
