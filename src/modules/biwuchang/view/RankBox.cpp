/*
 * Shows up to three leading players with RankItems that move between pool_ and slots. The
 * constructor makes all of them; setData() takes back the shown ones and hands out as many as the
 * new list fills. A touch opens the view of the player whose entry the item holds. destroy() must
 * run to drop the message listeners.
 */
#include "modules/biwuchang/view/RankBox.h"

#include "core/net/NetRecvEvent.h"
#include "events/ModuleMsgEvent.h"
#include "modules/biwuchang/view/Art.h"
#include "platform/display/TouchEvent.h"

namespace modules::biwuchang {

using core::MessageManager;
using core::net::NetRecvEvent;
using events::ModuleMsgEvent;

RankBox::RankBox() {
  if ((bg = arenaImage("biwuRankBg"))) addChild(bg);
  for (int i = 0; i < SLOTS; ++i) {
    auto item = std::make_shared<RankItem>();
    item->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &RankBox::onTouch));
    pool_.push_back(item);
  }
  MessageManager::addListener(NetRecvEvent::BIWUCHANG_RANK_DATA, core::MsgFunc(this, &RankBox::onList));
  MessageManager::addListener(ModuleMsgEvent::OTHER_CLOSE, core::MsgFunc(this, &RankBox::onOtherClose));
}

void RankBox::onList(const platform::Args& a) {
  const platform::Value list = replyList(a.empty() ? platform::Value() : a[0], "04012");
  if (list.isArray()) setData(list);
}

void RankBox::setData(const platform::Value& list) {
  // Without this the pool would be empty whenever three items are on show, and the new list would
  // have nothing to draw with.
  clear();
  std::vector<platform::Value> entries;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].isObject()) entries.push_back(list[i]);
  // Second place left, first in the middle, third right; one entry stands in the middle.
  constexpr std::array<std::size_t, SLOTS> order = {1, 0, 2};
  // For entries A, B and C, slot 0 shows B at x = 37, slot 1 shows A at 163 and slot 2 shows C at
  // 289. With two entries the right slot stays null.
  for (int slot = 0; slot < SLOTS; ++slot) {
    if (order[slot] >= entries.size() || pool_.empty()) continue;
    auto item = pool_.back();
    pool_.pop_back();
    item->setData(entries[order[slot]]);
    item->setPosition(37 + slot * 126, 10);
    addChild(item);
    slots[slot] = item;
  }
}

void RankBox::clear() {
  for (auto& item : slots) {
    if (!item) continue;
    // Taken off without being disposed, so the item and its touch listener serve again.
    item->removeFromParent();
    pool_.push_back(item);
    item.reset();
  }
}

void RankBox::onTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te) return;
  for (const auto& item : slots)
    if (item && te->getTouch(item.get(), platform::TouchPhase::Ended)) {
      openOther(platform::Value::object({{"id", item->data["user_id"]}}));
      return;
    }
}

void RankBox::onOtherClose(const platform::Args&) { closeOther(); }

void RankBox::destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  MessageManager::removeListener(NetRecvEvent::BIWUCHANG_RANK_DATA, core::MsgFunc(this, &RankBox::onList));
  MessageManager::removeListener(ModuleMsgEvent::OTHER_CLOSE, core::MsgFunc(this, &RankBox::onOtherClose));
  closeShownOther();
  // Shown items go back to the pool first, so that the loop below disposes them along with the
  // idle ones.
  clear();
  for (auto& item : pool_) item->dispose();
  pool_.clear();
  removeFromParent(true);
}

}  // namespace modules::biwuchang
