/*
 * Keeps a list of callbacks and runs it from the back on each stage frame. Removals during a walk
 * only mark entries, because erasing would shift the indexes still to be visited; compact erases
 * them once depth_ is back to 0. Registration and removal also mark entries of dead owners they
 * pass.
 */
#include "core/LoopFrame.h"

#include <algorithm>

#include "core/Global.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/NativeStage.h"
#include "platform/util/Trace.h"

namespace core {
namespace {

const platform::ListenerKey& keyOf(const std::variant<LoopFrame::Plain, LoopFrame::WithArgs>& cb) {
  return std::visit([](const auto& c) -> const platform::ListenerKey& { return c.key(); }, cb);
}
bool aliveOf(const std::variant<LoopFrame::Plain, LoopFrame::WithArgs>& cb) {
  return std::visit([](const auto& c) { return c.alive(); }, cb);
}

}  // namespace

LoopFrame& LoopFrame::instance() {
  static LoopFrame l;
  return l;
}

LoopFrame::LoopFrame() {
  platform::NativeStage* stage = Global::STAGE;
  if (!stage) {
    JH_TRACE("loop", "LoopFrame made before Global::STAGE was set; using the runtime's native stage");
    stage = &platform::NativeStage::instance();
  }
  stage->enterFrame().add(platform::Callback<>(this, &LoopFrame::onFrame));
}

bool LoopFrame::add(Fn cb, const std::string& key, platform::Args args) {
  const bool valid = std::visit([](const auto& c) { return c.valid(); }, cb);
  if (!valid) return false;
  for (auto& e : entries_) {
    if (e.removed) continue;
    if (!aliveOf(e.cb)) {  // a dead owner's entry holds neither its identity nor its key
      e.removed = true;
      continue;
    }
    // An unkeyed callback is compared with every live entry, keyed ones included; a keyed one is
    // compared by key alone.
    if (key.empty() ? keyOf(e.cb) == keyOf(cb) : e.key == key) return false;
  }
  if (depth_ == 0) compact();
  // Appending puts the entry beyond the index of a walk under way, so it waits for the next frame.
  entries_.push_back({std::move(cb), std::move(args), key, false});
  return true;
}

bool LoopFrame::remove(const Fn& cb, const std::string& key) {
  // Searches from the front, so the oldest match goes.
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (e.removed) continue;
    if (!aliveOf(e.cb)) {
      e.removed = true;
      continue;
    }
    if (key.empty() ? keyOf(e.cb) == keyOf(cb) : e.key == key) {
      drop(i);
      return true;
    }
  }
  if (depth_ == 0) compact();
  return false;
}

void LoopFrame::drop(std::size_t i) {
  entries_[i].removed = true;
  if (depth_ == 0) compact();
}

void LoopFrame::compact() {
  std::erase_if(entries_, [](const Entry& e) { return e.removed; });
}

// An entry whose owner died still counts until a later pass marks it.
std::size_t LoopFrame::size() const {
  return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.removed; }));
}

void LoopFrame::onFrame() {
  runTime = platform::Clock::instance().millis32();
  // With A, B, C listed, C runs first. If it removes A, A is only marked and B stays at index 1;
  // if it adds D, D lands at index 3 and is not reached. A nested frame leaves the erasing to the
  // outermost one.
  ++depth_;
  // Walks the live list in place: marks stand for removals until the walk is over.
  for (std::size_t i = entries_.size(); i-- > 0;) {
    if (entries_[i].removed) continue;
    if (!aliveOf(entries_[i].cb)) {
      entries_[i].removed = true;
      continue;
    }
    // Copies for the call: the callback may add entries (reallocating the list) or remove its own.
    const Fn cb = entries_[i].cb;
    const platform::Args args = entries_[i].args;
    std::visit(
        [&args](const auto& c) {
          if constexpr (std::is_same_v<std::decay_t<decltype(c)>, Plain>)
            c();
          else
            c(args);
        },
        cb);
  }
  if (--depth_ == 0) compact();
}

}  // namespace core
