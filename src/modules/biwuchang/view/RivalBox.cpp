#include "modules/biwuchang/view/RivalBox.h"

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

// Read from the entry: the first card is not made while the grid is scrolled away from it.
int RivalBox::guideGetPalyerId() const { return entries().empty() ? 0 : RivalItem::userIdOf(entries().front()); }

void RivalBox::destroy() {
  onReply = nullptr;
  core::MessageManager::removeListener(NetRecvEvent::BIWUCHANG_RIVAL_DATA, core::MsgFunc(this, &RivalBox::onList));
  CardGrid::destroy();
}

}  // namespace modules::biwuchang
