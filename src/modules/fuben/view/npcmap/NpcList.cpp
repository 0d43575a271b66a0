/*
 * Slots are recycled through the object pool at open(), so a reopened grid may show items used
 * before. Sweep start and stop are passed on to the slots held at that moment. The guide listener
 * lives from the constructor to dispose(), so a request that comes before open() is answered with
 * a null slot.
 */
#include "modules/fuben/view/npcmap/NpcList.h"

#include "core/MessageManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/fuben/model/FubenModel.h"
#include "modules/guide/Guide02.h"
#include "utils/ObjectPoolMgr.h"

namespace modules::fuben {

using events::ModuleMsgEvent;
using platform::Value;

NpcList::NpcList() {
  setName("npcList");
  core::MessageManager::addListener(ModuleMsgEvent::GUIDE_REQUEST_FUBEN_SMALLMAP, core::MsgFunc(this, &NpcList::onGuideAsk));
}

NpcList::~NpcList() = default;

void NpcList::open() {
  for (auto& s : slots_) {
    s->removeFromParent();
    s->clear();
    utils::ObjectPoolMgr::addObject<NpcItem>(s, NpcItem::POOL_NPCITEM);
  }
  slots_.clear();
  std::vector<Value> nodes = FubenModel::getInstance().getSimpleNpc();
  while (static_cast<int>(nodes.size()) < MIN_SLOTS) nodes.emplace_back();
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    auto slot = utils::ObjectPoolMgr::getObject<NpcItem>();
    // The remainder gives the column and the quotient the row: slot 5 has i % 4 = 1 and i / 4 = 1,
    // so it sits at (160, 160).
    slot->setPosition(STEP * static_cast<double>(i % 4), STEP * static_cast<double>(i / 4));
    slot->setData(nodes[i]);
    addChild(slot);
    slots_.push_back(slot);
  }
}

void NpcList::saodang() {
  for (auto& s : slots_) s->saodang();
}

void NpcList::unSaodang() {
  for (auto& s : slots_) s->unSaodang();
}

void NpcList::onGuideAsk(const platform::Args&) {
  core::MessageManager::dispatch(ModuleMsgEvent::GUIDE_RESPONSE_FUBEN_SMALLMAP,
                                 guide::Guide02::offer(slots_.empty() ? nullptr : slots_.front()));
}

void NpcList::dispose() {
  core::MessageManager::removeListener(ModuleMsgEvent::GUIDE_REQUEST_FUBEN_SMALLMAP, core::MsgFunc(this, &NpcList::onGuideAsk));
  for (auto& s : slots_) s->dispose();
  slots_.clear();
  utils::ObjectPoolMgr::clearPoolsByGroup(NpcItem::POOL_NPCITEM);
  platform::Sprite::dispose();
}

}  // namespace modules::fuben
