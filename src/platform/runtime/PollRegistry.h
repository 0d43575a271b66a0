#pragma once
// I/O sources (sockets, HTTP) register a poll step here; the loop runs every step once per pass,
// on the main thread, before timers fire.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace platform {

class PollRegistry {
 public:
  using Id = std::uint64_t;

  // Never destroyed: sources held by other statics may leave it during exit.
  static PollRegistry& instance() {
    static PollRegistry* r = new PollRegistry;
    return *r;
  }

  Id add(std::function<void()> step) {
    steps_.emplace_back(++next_, std::move(step));
    return next_;
  }

  void remove(Id id) {
    for (auto& s : steps_)
      if (s.first == id) s.second = nullptr;  // compacted after the pass
  }

  // Steps added during a pass wait for the next one.
  void pollAll() {
    const std::size_t n = steps_.size();
    for (std::size_t i = 0; i < n; ++i) {
      auto step = steps_[i].second;
      if (step) step();
    }
    std::erase_if(steps_, [](const auto& s) { return !s.second; });
  }

 private:
  Id next_ = 0;
  std::vector<std::pair<Id, std::function<void()>>> steps_;
};

}  // namespace platform
