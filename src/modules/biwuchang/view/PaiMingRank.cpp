/*
 * Shows the arena top list and opens another player's view when a row's button is tapped. The
 * constructor subscribes to the list reply and to the closing of that view, and destroy() must run
 * to undo both. Rows pass their own entry back through a callback, so the page keeps no selection
 * of its own.
 */
#include "modules/biwuchang/view/PaiMingRank.h"

#include "core/net/NetRecvEvent.h"
#include "events/ModuleMsgEvent.h"
#include "modules/biwuchang/view/Art.h"
#include "modules/biwuchang/view/PaiMingRankItem.h"

namespace modules::biwuchang {

using core::MessageManager;
using core::net::NetRecvEvent;
using events::ModuleMsgEvent;

PaiMingRank::PaiMingRank() {
  list = std::make_shared<platform::ui::List>(WIDTH, HEIGHT);
  list->setSelectable(false);
  list->setItemRendererFactory([] {
    return std::make_shared<PaiMingRankItem>([](const platform::Value& entry) {
      openOther(platform::Value::object({{"id", entry["user_id"]}, {"my", 0}}));
    });
  });
  addChild(list);
  MessageManager::addListener(NetRecvEvent::BIWUCHANG_RANKTOP_DATA, core::MsgFunc(this, &PaiMingRank::onList));
  MessageManager::addListener(ModuleMsgEvent::OTHER_CLOSE, core::MsgFunc(this, &PaiMingRank::onOtherClose));
}

void PaiMingRank::onList(const platform::Args& a) {
  const platform::Value l = replyList(a.empty() ? platform::Value() : a[0], "04008");
  // A reply that yields no array leaves the rows already shown in place.
  if (!l.isArray()) return;
  // Entries that are not objects get no row: an object, a number and an object make two rows.
  std::vector<platform::Value> rows;
  for (std::size_t i = 0; i < l.size(); ++i)
    if (l[i].isObject()) rows.push_back(l[i]);
  list->setDataProvider(std::move(rows));
}

void PaiMingRank::onOtherClose(const platform::Args&) { closeOther(); }

void PaiMingRank::destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  MessageManager::removeListener(NetRecvEvent::BIWUCHANG_RANKTOP_DATA, core::MsgFunc(this, &PaiMingRank::onList));
  MessageManager::removeListener(ModuleMsgEvent::OTHER_CLOSE, core::MsgFunc(this, &PaiMingRank::onOtherClose));
  closeShownOther();
  removeFromParent(true);
}

}  // namespace modules::biwuchang
