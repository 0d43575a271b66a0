#include "modules/biwuchang/view/RivalBox.h"

#include <cmath>

#include "core/net/NetRecvEvent.h"
#include "modules/biwuchang/view/Art.h"
#include "platform/util/Trace.h"

namespace modules::biwuchang {

using core::net::NetRecvEvent;

RivalBox::RivalBox() {
  core::MessageManager::addListener(NetRecvEvent::BIWUCHANG_RIVAL_DATA, core::MsgFunc(this, &RivalBox::onList));
}

void RivalBox::onList(const platform::Args& a) {
  const platform::Value reply = a.empty() ? platform::Value() : a[0];
  if (reply.has("err")) {
    JH_TRACE("arena", "04013 refused: ", reply["err"].toText());
  } else if (const platform::Value list = replyList(reply, "04013"); list.isArray()) {
    setData(list);
  }
  // The page's kept tutorial request is answered after the grid took this reply.
  if (auto cb = onReply) cb();
}

platform::Point RivalBox::cellAt(int i) {
  const int row = i / 3;
  return {(i % 3) * 178.0, row * 175.0 - 5 - (row >= 2 ? THIRD_ROW_LIFT : 0)};
}

void RivalBox::setData(const platform::Value& list) {
  clear();
  int i = 0;
  for (std::size_t k = 0; k < list.size(); ++k) {
    if (!list[k].isObject()) continue;
    // The grid does not scroll: a card below the window would never be seen, so it is not made.
    if ((i / 3) * 175 - 5 >= viewHeight_) break;
    std::shared_ptr<RivalItem> card;
    if (pool_.empty()) {
      card = std::make_shared<RivalItem>();
    } else {
      card = pool_.back();
      pool_.pop_back();
    }
    card->setData(list[k]);
    const auto at = cellAt(i);
    card->setPosition(at.x, at.y);
    addChild(card);
    cards_.push_back(card);
    ++i;
  }
}

void RivalBox::clear() {
  for (auto& card : cards_) {
    card->removeFromParent();
    pool_.push_back(card);
  }
  cards_.clear();
}

int RivalBox::guideGetPalyerId() const { return cards_.empty() ? 0 : cards_.front()->roleId; }

void RivalBox::destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  onReply = nullptr;
  core::MessageManager::removeListener(NetRecvEvent::BIWUCHANG_RIVAL_DATA, core::MsgFunc(this, &RivalBox::onList));
  clear();
  for (auto& card : pool_) card->dispose();
  pool_.clear();
  removeFromParent(true);
}

}  // namespace modules::biwuchang
