/*
 * Steps a list of animatables with one shared time step and keeps that list usable while callbacks
 * change it. Removal during a pass only empties a slot, and the outermost advanceTime() compacts
 * the list once its loop is done. The running juggler is published through current() so that a
 * finishing tween can hand its successor to it.
 */
#include "platform/anim/Juggler.h"

#include <algorithm>

#include "platform/anim/DelayedCall.h"
#include "platform/anim/IFinite.h"
#include "platform/anim/Tween.h"

namespace platform {
namespace {
Juggler* g_current = nullptr;
}

Juggler& Juggler::main() {
  static Juggler j;
  return j;
}

Juggler* Juggler::current() { return g_current; }

bool Juggler::add(std::shared_ptr<IAnimatable> obj) {
  if (!obj || obj.get() == this || contains(obj.get())) return false;
  // Looked up once here, so the pass needs no cast per object. The raw pointer lives in the same
  // object as obj, so both are cleared together.
  IFinite* finite = dynamic_cast<IFinite*>(obj.get());
  items_.push_back({std::move(obj), finite});
  return true;
}

bool Juggler::remove(const IAnimatable* obj) {
  if (!obj) return false;
  for (auto& it : items_) {
    if (it.obj.get() == obj) {
      it.obj.reset();
      it.finite = nullptr;
      // During a pass the loop in advanceTime() walks by index; erasing here would shift the slots
      // it has yet to visit.
      if (depth_ == 0) std::erase_if(items_, [](const Item& i) { return !i.obj; });
      return true;
    }
  }
  return false;
}

bool Juggler::contains(const IAnimatable* obj) const {
  if (!obj) return false;
  return std::any_of(items_.begin(), items_.end(), [obj](const Item& i) { return i.obj.get() == obj; });
}

void Juggler::removeTweens(const void* target) {
  if (!target) return;
  for (auto& it : items_) {
    auto* t = dynamic_cast<Tween*>(it.obj.get());
    if (t && t->target() == target) {
      it.obj.reset();
      it.finite = nullptr;
    }
  }
  if (depth_ == 0) std::erase_if(items_, [](const Item& i) { return !i.obj; });
}

bool Juggler::containsTweens(const void* target) const {
  if (!target) return false;
  return std::any_of(items_.begin(), items_.end(), [target](const Item& i) {
    auto* t = dynamic_cast<Tween*>(i.obj.get());
    return t && t->target() == target;
  });
}

void Juggler::purge() {
  if (depth_ == 0) {
    items_.clear();
    return;
  }
  for (auto& it : items_) {
    it.obj.reset();
    it.finite = nullptr;
  }
}

std::shared_ptr<DelayedCall> Juggler::delayedCall(const Callback<>& cb, double delaySeconds) {
  auto call = std::make_shared<DelayedCall>(cb, delaySeconds);
  add(call);
  return call;
}

std::shared_ptr<DelayedCall> Juggler::delayedCall(const Callback<const Args&>& cb, double delaySeconds,
                                                  Args args) {
  auto call = std::make_shared<DelayedCall>(cb, delaySeconds, std::move(args));
  add(call);
  return call;
}

std::size_t Juggler::size() const {
  return static_cast<std::size_t>(std::count_if(items_.begin(), items_.end(), [](const Item& i) { return i.obj; }));
}

void Juggler::advanceTime(double seconds) {
  elapsed_ += seconds;
  Juggler* outer = g_current;
  g_current = this;
  ++depth_;
  // Fixed before the loop: anything added by a callback lands at index n or later and waits.
  const std::size_t n = items_.size();
  for (std::size_t i = 0; i < n; ++i) {
    std::shared_ptr<IAnimatable> obj = items_[i].obj;  // alive through its own step
    if (!obj) continue;
    obj->advanceTime(seconds);
    // Fetched again after the step, because an add() inside it may have reallocated items_. The
    // comparison below then skips a slot the step emptied itself.
    Item& it = items_[i];
    if (it.obj == obj && it.finite && it.finite->isComplete()) {
      it.obj.reset();
      it.finite = nullptr;
    }
  }
  --depth_;
  g_current = outer;
  if (depth_ == 0) std::erase_if(items_, [](const Item& i) { return !i.obj; });
}

}  // namespace platform
