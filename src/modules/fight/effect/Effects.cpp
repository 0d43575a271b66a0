/*
 * Hands out battle effects by kind and holds the idle display items that effects reuse. Two stores
 * are at work: effect objects wait in ObjectPoolMgr by class, while clips and digit displays wait
 * in the map behind cache(). takeCached removes the item it returns, so no second play can get it
 * until putCached gives it back. clearAll empties the map and leaves the pool alone.
 */
#include "modules/fight/effect/Effects.h"

#include "core/animation/ScriptClip.h"
#include "modules/fight/effect/DaZhaoEffect.h"
#include "modules/fight/effect/DropBlood.h"
#include "modules/fight/effect/EventWord.h"
#include "modules/fight/effect/FullScreenEffect.h"
#include "modules/fight/effect/FullScreenNewEffect.h"
#include "modules/fight/effect/GeneralEffect.h"
#include "modules/fight/effect/GeneralNewEffect.h"
#include "modules/fight/effect/LongLine.h"
#include "modules/fight/effect/LongNewLine.h"
#include "modules/fight/effect/RotationGeneral.h"
#include "modules/fight/effect/XiaoZhaoEffect.h"
#include "utils/ObjectPoolMgr.h"

namespace modules::fight {

namespace {
// A pooled object arrives with the fields its last play left, so play has to set up whatever it
// relies on.
template <class Cls>
EffectPtr pooledOrNew() {
  if (auto o = utils::ObjectPoolMgr::getObject<Cls>(false)) return o;
  return std::make_shared<Cls>();
}
}  // namespace

EffectPtr Effects::createEffect(int kind) {
  switch (kind) {
    case DROP_BLOOD: return pooledOrNew<DropBlood>();
    case GENERAL_EFFECT: return pooledOrNew<GeneralEffect>();
    case THROWFLY_EFFECT: return pooledOrNew<LongLine>();
    case ROTATION_GENERAL: return pooledOrNew<RotationGeneral>();
    case EVENT_WORD: return pooledOrNew<EventWord>();
    case FULL_SCREEN: return pooledOrNew<FullScreenEffect>();
    case DA_ZHAO:
      // A destroyed cut-in has let go of its pictures: it is never handed out again.
      while (auto o = utils::ObjectPoolMgr::getObject<DaZhaoEffect>(false))
        if (!o->isDestroyed()) return o;
      return std::make_shared<DaZhaoEffect>();
    case XIAO_ZHAO: return pooledOrNew<XiaoZhaoEffect>();
    // Skeletal kinds are never pooled.
    case FULL_SCREEN_NEW: return std::make_shared<FullScreenNewEffect>();
    case GENERAL_EFFECT_NEW: return std::make_shared<GeneralNewEffect>();
    case LongLineNew: return std::make_shared<LongNewLine>();
    default: return nullptr;
  }
}

// A function-local static is built on first use, so callers need not care about the order in which
// globals start.
Effects::Cache& Effects::cache() {
  static Cache c;
  return c;
}

Effects::CacheItem Effects::takeCached(const std::string& key) {
  auto it = cache().find(key);
  // find is used because operator[] would add an empty list for each unknown key. A list emptied
  // by earlier takes stays in the map and counts as a miss.
  if (it == cache().end() || it->second.empty()) return nullptr;
  CacheItem item = std::move(it->second.back());
  it->second.pop_back();
  return item;
}

void Effects::putCached(const std::string& key, CacheItem item) {
  if (item) cache()[key].push_back(std::move(item));
}

void Effects::clearAll() {
  Cache all;
  // The swap empties the shared map before the first dispose, so an item cached during the loop
  // lands in the new map and does not disturb the iteration.
  all.swap(cache());
  for (auto& [key, items] : all)
    for (auto& item : items)
      if (dynamic_cast<core::animation::ScriptClip*>(item.get())) item->dispose();
}

}  // namespace modules::fight
