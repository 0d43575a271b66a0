#pragma once
// A typed event of one object (socket connect, HTTP completion, ...): the runtime's listener list
// under the names the network objects use, so both keep the same dispatch rules.
#include <utility>

#include "platform/runtime/ListenerList.h"
#include "platform/signal/Callback.h"

namespace platform::net {

template <class... A>
class Signal {
 public:
  void add(Callback<A...> cb) { listeners_.add(cb); }
  void remove(const Callback<A...>& cb) { listeners_.remove(cb); }
  bool has(const Callback<A...>& cb) const { return listeners_.contains(cb); }
  bool empty() const { return listeners_.empty(); }
  std::size_t size() const { return listeners_.size(); }
  void clear() { listeners_.clear(); }

  template <class... Call>
  void emit(Call&&... a) {
    listeners_.dispatch(std::forward<Call>(a)...);
  }

 private:
  ListenerList<A...> listeners_;
};

}  // namespace platform::net
