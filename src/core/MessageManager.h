#pragma once
// The process-wide event bus: a key (message id or event name) maps to an ordered list of
// listeners. Static; one thread calls it.
//
// Order: a listener added with priority 1 is appended, any other priority inserts at the
// front; dispatch runs the list from the last position to the first (newest priority-1
// listener first, front-inserted ones last).
//
// Re-entrancy: a dispatch calls each listener that was registered when it started exactly
// once, unless it was removed before its turn; a listener added during a dispatch waits for
// the next one. A listener whose owner has died is skipped and dropped.
#include <cstddef>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/signal/Callback.h"
#include "platform/value/Value.h"

namespace core {

using MsgFunc = platform::Callback<const platform::Args&>;

class MessageManager {
 public:
  MessageManager() = delete;

  static void addListener(std::string_view msgType, const MsgFunc& msgFunc, int priority = 1);
  static void removeListener(std::string_view msgType, const MsgFunc& msgFunc);
  static bool hasListener(std::string_view msgType);

  // Calls every listener of the key with the values, before it returns.
  template <class... V>
    requires(std::is_constructible_v<platform::Value, V&&> && ...)
  static void dispatch(std::string_view msgType, V&&... values) {
    dispatchArgs(msgType, platform::Args{platform::Value(std::forward<V>(values))...});
  }
  static void dispatchArgs(std::string_view msgType, const platform::Args& args);

  static void removeAll();
  // Number of keys that have listeners.
  static std::size_t cmdTotal();
};

}  // namespace core
