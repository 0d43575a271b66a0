#pragma once
// A typed event of one object (socket connect, HTTP completion, ...).
// Listeners match by Callback identity and stand at most once; every listener registered
// when an emit starts runs once unless removed before its turn; listeners added meanwhile wait.
#include <memory>
#include <utility>
#include <vector>

#include "platform/signal/Callback.h"

namespace platform::net {

template <class... A>
class Signal {
 public:
  void add(Callback<A...> cb) {
    if (!cb.valid() || has(cb)) return;
    entries_.push_back(std::make_shared<Entry>(Entry{std::move(cb), false}));
  }

  void remove(const Callback<A...>& cb) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if ((*it)->cb.sameAs(cb)) {
        (*it)->removed = true;
        entries_.erase(it);
        return;
      }
    }
  }

  bool has(const Callback<A...>& cb) const {
    for (const auto& e : entries_)
      if (e->cb.sameAs(cb)) return true;
    return false;
  }

  bool empty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size(); }
  void clear() {
    for (auto& e : entries_) e->removed = true;
    entries_.clear();
  }

  template <class... Call>
  void emit(Call&&... a) {
    dropDead();
    const auto snapshot = entries_;
    for (const auto& e : snapshot)
      if (!e->removed) e->cb(a...);
  }

 private:
  struct Entry {
    Callback<A...> cb;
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

}  // namespace platform::net
