#pragma once
// Calls registered callbacks once on every frame of the native stage, newest registration first.
// Every entry present when a frame starts and not removed before its turn runs exactly once in that
// frame; entries added during a frame wait for the next. Callbacks whose owner died are dropped.
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/signal/Callback.h"
#include "platform/value/Value.h"

namespace core {

class LoopFrame {
 public:
  using Plain = platform::Callback<>;
  using WithArgs = platform::Callback<const platform::Args&>;

  // Subscribes to the frame event of Global::STAGE on first use.
  static LoopFrame& instance();

  // The millisecond clock since start, as read at the start of the latest frame.
  static inline std::int32_t runTime = 0;

  // Without a key: refused when the callback already stands in any entry. With a key: refused when
  // that key is taken (one callback may stand under several keys). A refusal changes nothing.
  template <class... V>
  bool addFunction(const Plain& cb, const std::string& key = "", V&&... args) {
    return add(Fn(cb), key, platform::Args{platform::Value(std::forward<V>(args))...});
  }
  template <class... V>
  bool addFunction(const WithArgs& cb, const std::string& key = "", V&&... args) {
    return add(Fn(cb), key, platform::Args{platform::Value(std::forward<V>(args))...});
  }
  // Without a key: removes the oldest entry holding the callback; with a key: the entry of that key.
  bool removeFunction(const Plain& cb, const std::string& key = "") { return remove(Fn(cb), key); }
  bool removeFunction(const WithArgs& cb, const std::string& key = "") { return remove(Fn(cb), key); }

  std::size_t size() const;

 private:
  using Fn = std::variant<Plain, WithArgs>;
  struct Entry {
    Fn cb;
    platform::Args args;
    std::string key;
    bool removed;
  };

  LoopFrame();
  LoopFrame(const LoopFrame&) = delete;
  LoopFrame& operator=(const LoopFrame&) = delete;

  bool add(Fn cb, const std::string& key, platform::Args args);
  bool remove(const Fn& cb, const std::string& key);
  void drop(std::size_t i);
  void compact();
  void onFrame();

  // The three parallel lists of a registration, kept as one list of entries.
  std::vector<Entry> entries_;
  int depth_ = 0;
};

}  // namespace core
