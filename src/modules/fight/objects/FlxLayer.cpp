/*
 * Keeps a member list beside the display children, so the layer itself can step, find and tear
 * down its objects. Slots can be empty, which is why each walk tests the pointer first.
 */
#include "modules/fight/objects/FlxLayer.h"

#include <algorithm>

namespace modules::fight {

FlxObjectPtr FlxLayer::add(const FlxObjectPtr& o) {
  if (!o) return nullptr;
  addChild(o);
  members.push_back(o);
  return o;
}

FlxObjectPtr FlxLayer::remove(const FlxObjectPtr& o, bool Splice) {
  if (!o) return nullptr;
  // Taken off the display only if it still hangs here; an object that is not in the member list
  // gives null even then.
  if (o->parent() == this) removeChild(o);
  auto it = std::find(members.begin(), members.end(), o);
  if (it == members.end()) return nullptr;
  if (Splice) {
    *it = members.back();
    members.pop_back();
  } else {
    it->reset();
  }
  return o;
}

FlxObjectPtr FlxLayer::replace(const FlxObjectPtr& oldObj, const FlxObjectPtr& newObj) {
  auto it = std::find(members.begin(), members.end(), oldObj);
  if (!oldObj || it == members.end()) return nullptr;
  *it = newObj;
  return newObj;
}

FlxObjectPtr FlxLayer::findById(int id) const {
  for (const auto& m : members)
    if (m && m->mId == id) return m;
  return nullptr;
}

void FlxLayer::update() {
  // A member's update may remove members: walk a copy.
  const auto list = members;
  for (const auto& m : list)
    if (m) m->update();
}

void FlxLayer::destroy() {
  // The list is emptied first, so a destroy that reaches back into this layer finds no members.
  auto list = std::move(members);
  members.clear();
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if (!*it) continue;
    if ((*it)->parent() == this) removeChild(*it);
    (*it)->destroy();
  }
}

}  // namespace modules::fight
