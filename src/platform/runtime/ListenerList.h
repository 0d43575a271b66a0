#pragma once
// A listener list with the sound dispatch form: every listener present when a dispatch starts and
// not removed before its turn is called exactly once; listeners added meanwhile wait for the next
// dispatch. Safe when a listener destroys the list's owner: entries outlive the list, and a dead
// list's entries count as removed.
#include <memory>
#include <utility>
#include <vector>

#include "platform/signal/Callback.h"

namespace platform {

template <class... A>
class ListenerList {
 public:
  using Cb = Callback<A...>;

  ListenerList() = default;
  ListenerList(const ListenerList&) = delete;
  ListenerList& operator=(const ListenerList&) = delete;
  ~ListenerList() { clear(); }

  // False when the same listener is already there.
  bool add(const Cb& cb) {
    if (!cb.valid() || contains(cb)) return false;
    entries_.push_back(std::make_shared<Entry>(Entry{cb, false}));
    return true;
  }

  bool remove(const Cb& cb) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if ((*it)->cb.sameAs(cb)) {
        (*it)->removed = true;
        entries_.erase(it);
        return true;
      }
    }
    return false;
  }

  bool contains(const Cb& cb) const {
    for (const auto& e : entries_)
      if (e->cb.sameAs(cb)) return true;
    return false;
  }

  void clear() {
    for (auto& e : entries_) e->removed = true;
    entries_.clear();
  }

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

  // Oldest first. Listeners whose owner died are dropped.
  template <class... Call>
  void dispatch(Call&&... args) {
    if (entries_.empty()) return;
    std::vector<std::shared_ptr<Entry>> pass = entries_;
    bool sawDead = false;
    for (auto& e : pass) {
      if (e->removed) continue;
      if (!e->cb.alive()) {
        sawDead = true;
        continue;
      }
      e->cb(args...);
    }
    // `this` may be gone when a listener destroyed the owner; a removed entry tells.
    if (sawDead && !pass.back()->removed) dropDead();
  }

 private:
  struct Entry {
    Cb cb;
    bool removed;
  };

  void dropDead() {
    std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) {
      if (e->cb.alive()) return false;
      e->removed = true;
      return true;
    });
  }

  std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace platform
