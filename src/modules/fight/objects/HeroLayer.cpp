/*
 * Keeps an id index beside the base layer's own list, updating both on each change so that
 * fighters can be found by id.
 */
#include "modules/fight/objects/HeroLayer.h"

#include "modules/fight/objects/HeroBase.h"

namespace modules::fight {

FlxObjectPtr HeroLayer::add(const FlxObjectPtr& o) {
  if (!o) return nullptr;
  _heroDict[o->mId] = o;
  return FlxLayer::add(o);
}

FlxObjectPtr HeroLayer::remove(const FlxObjectPtr& o, bool Splice) {
  if (!o) return nullptr;
  _heroDict.erase(o->mId);
  return FlxLayer::remove(o, Splice);
}

FlxObjectPtr HeroLayer::replace(const FlxObjectPtr& oldObj, const FlxObjectPtr& newObj) {
  auto r = FlxLayer::replace(oldObj, newObj);
  // Indexed only after the base layer has accepted the exchange.
  if (r) _heroDict[r->mId] = r;
  return r;
}

void HeroLayer::destroy() {
  FlxLayer::destroy();
  _heroDict.clear();
}

std::shared_ptr<HeroBase> HeroLayer::getHeroById(int id) const {
  auto it = _heroDict.find(id);
  // An unknown id or an object that is no fighter gives null.
  return it == _heroDict.end() ? nullptr : std::dynamic_pointer_cast<HeroBase>(it->second);
}

}  // namespace modules::fight
