/*
 * Keeps listeners in lists by event type and runs them on one object or up a bubbling chain.
 * dispatchEventWith makes the event, dispatchEvent fixes the chain, and invoke runs one object's
 * list from a copy. The copy shares its entries with the table, so the removed flag also reaches a
 * pass under way. A list that becomes empty is erased, which lets a lookup by type tell whether
 * anything is registered.
 */
#include "platform/display/EventDispatcher.h"

#include <algorithm>

namespace platform {

EventDispatcher::~EventDispatcher() { removeEventListeners(); }

void EventDispatcher::addEventListener(const std::string& type, const EventListener& listener) {
  if (!listener.valid()) return;
  List& list = listeners_[type];
  for (const auto& e : list)
    if (e->cb.sameAs(listener)) return;
  list.push_back(std::make_shared<Entry>(Entry{listener, false}));
}

void EventDispatcher::removeEventListener(const std::string& type, const EventListener& listener) {
  auto it = listeners_.find(type);
  if (it == listeners_.end()) return;
  List& list = it->second;
  for (auto e = list.begin(); e != list.end(); ++e) {
    if ((*e)->cb.sameAs(listener)) {
      (*e)->removed = true;
      list.erase(e);
      // Adding refuses duplicates, so there is no second match to find, and the erase has made the
      // iterator invalid.
      break;
    }
  }
  if (list.empty()) listeners_.erase(it);
}

void EventDispatcher::removeEventListeners(const std::string& type) {
  if (type.empty()) {
    for (auto& [t, list] : listeners_)
      for (auto& e : list) e->removed = true;
    listeners_.clear();
    return;
  }
  auto it = listeners_.find(type);
  if (it == listeners_.end()) return;
  for (auto& e : it->second) e->removed = true;
  listeners_.erase(it);
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
  auto it = listeners_.find(type);
  if (it == listeners_.end()) return false;
  // An entry whose owner died stays listed until a pass drops it, so being in the table is not
  // enough.
  for (const auto& e : it->second)
    if (e->cb.alive()) return true;
  return false;
}

bool EventDispatcher::hasEventListener(const std::string& type, const EventListener& listener) const {
  auto it = listeners_.find(type);
  if (it == listeners_.end()) return false;
  for (const auto& e : it->second)
    if (e->cb.sameAs(listener)) return true;
  return false;
}

void EventDispatcher::invoke(Event& event) {
  auto it = listeners_.find(event.type());
  if (it == listeners_.end()) return;
  const List pass = it->second;  // listeners may add and remove during the pass
  event.currentTarget_ = this;
  bool sawDead = false;
  for (const auto& e : pass) {
    // Removed by an earlier listener of this pass; the copy still holds the entry, and only the
    // flag tells.
    if (e->removed) continue;
    if (!e->cb.alive()) {
      sawDead = true;
      continue;
    }
    e->cb(event);
    if (event.stopsImmediatePropagation()) break;
  }
  if (sawDead) {
    // Looked up again: a listener may have changed the table.
    auto again = listeners_.find(event.type());
    if (again != listeners_.end()) {
      std::erase_if(again->second, [](const std::shared_ptr<Entry>& e) {
        if (e->cb.alive()) return false;
        // Another pass, such as an outer one for the same type, may hold this entry in its own
        // copy.
        e->removed = true;
        return true;
      });
      if (again->second.empty()) listeners_.erase(again);
    }
  }
}

void EventDispatcher::dispatchEvent(Event& event) {
  // The chain is fixed before any listener runs, and each link is held alive.
  std::vector<std::shared_ptr<const void>> hold;
  std::vector<EventDispatcher*> chain;
  chain.push_back(this);
  hold.push_back(keepAlive());
  if (event.bubbles()) {
    for (EventDispatcher* p = bubbleParent(); p; p = p->bubbleParent()) {
      chain.push_back(p);
      hold.push_back(p->keepAlive());
    }
  }
  event.target_ = this;
  for (EventDispatcher* d : chain) {
    d->invoke(event);
    // Checked after the whole invoke, so stopPropagation lets the current object's other listeners
    // finish.
    if (event.stopsPropagation()) break;
  }
}

void EventDispatcher::dispatchEventWith(const std::string& type, bool bubbles, Value data) {
  // A bubbling event goes on even without listeners here, because an ancestor may have some.
  if (!bubbles && listeners_.find(type) == listeners_.end()) return;
  Event e(type, bubbles, std::move(data));
  dispatchEvent(e);
}

}  // namespace platform
