/*
 * Builds one row per entry of EXP_IDS and turns a finished touch on a row's button into an
 * exchange request. The rows are made once in the constructor from the item table. A touch puts up
 * the wait bar and sends the row's number, and the EXP_SWAP reply takes the bar down again. The
 * page never changes a balance or a row itself.
 */
#include "modules/expSwap/ui/ExpSwapUI.h"

#include "data/DataManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/common/PageHead.h"
#include "modules/common/TitleBox.h"
#include "modules/common/WidgetTextures.h"
#include "modules/heroTemple/TempleKit.h"
#include "platform/display/TouchEvent.h"

namespace modules::expSwap {

using core::MessageManager;
using data::DataManager;
using events::ModuleMsgEvent;
using heroTemple::TempleKit;
using platform::Value;

ExpSwapUI::ExpSwapUI() : onReply_(this, &ExpSwapUI::onReply) {
  setName("expSwapUI");
  auto bg = common::sharedImage("bg_public");
  bg->setY(121);
  addChild(bg);
  common::addPageTitle(*this, "经验丹", 130);
  closeBtn_ = std::make_shared<common::ButtomItem>(common::sharedTexture("windowCloseBtn"), true, 600, 160);
  closeBtn_->setName("windowCloseBtn");
  closeBtn_->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &ExpSwapUI::onClose));
  addChild(closeBtn_);
  MessageManager::addListener(ModuleMsgEvent::EXP_SWAP, onReply_);
  list_ = std::make_shared<platform::ui::LongList>(640, 520);
  list_->setY(LIST_Y);
  addChild(list_);
  for (std::size_t i = 0; i < EXP_IDS.size(); ++i) {
    const Value row = DataManager::getConfigDataById(DataManager::T_BASE_ITEM, Value(EXP_IDS[i]));
    // The config row is cloned because img and needNum are written into it below, and the shared
    // table must not change. An item missing from the table gets a record with just its id.
    Value rec = row.isObject() ? row.clone() : Value::object({{"id", EXP_IDS[i]}});
    rec.set("img", "plate" + std::to_string(i + 1));
    rec.set("needNum", NEED_NUM);
    auto box = std::make_shared<common::ItemListBox>(rec, row, Value::null(), 7);
    box->setName("expRow" + std::to_string(i + 1));
    box->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &ExpSwapUI::onRowTouch));
    list_->addRow(box);
    rows_.push_back(box);
  }
  list_->stack(0, 6, true);
}

ExpSwapUI::~ExpSwapUI() = default;

void ExpSwapUI::destroy() {
  MessageManager::removeListener(ModuleMsgEvent::EXP_SWAP, onReply_);
  closeBtn_->removeEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &ExpSwapUI::onClose));
  for (const auto& r : rows_)
    r->removeEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &ExpSwapUI::onRowTouch));
  rows_.clear();
  View::destroy();
}

void ExpSwapUI::onRowTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te) return;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const auto& row = rows_[i];
    if (e.currentTarget() != row.get() || !row->_choseBtn || !te->getTouch(row->_choseBtn.get(), platform::TouchPhase::Ended))
      continue;
    // The server checks the price.
    TempleKit::showBar(TempleKit::REPLY_WAIT_MS);
    // Tokens count from 1 while rows count from 0: the second row, i = 1, sends token 2.
    TempleKit::send(Value::object({{"mod", 3}, {"act", 15}, {"token", static_cast<int>(i) + 1}}));
    return;
  }
}

void ExpSwapUI::onReply(const platform::Args&) { TempleKit::hideBar(); }

void ExpSwapUI::onClose(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te || !te->getTouch(closeBtn_.get(), platform::TouchPhase::Ended)) return;
  // The close message may drop the last other reference to this view, so one is held until the
  // handler returns.
  auto keep = shared();
  MessageManager::dispatch(ModuleMsgEvent::CHILD_MOD_CLOSE);
}

}  // namespace modules::expSwap
