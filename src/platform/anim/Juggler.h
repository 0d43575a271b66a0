#pragma once
// The frame clock: advances its animatables by the time of each pass. Objects added during a pass
// start with the next; removing or purging during a pass is safe (slots are emptied, then compacted).
// Tweens and delayed calls leave by themselves once complete.
#include <memory>
#include <vector>

#include "platform/anim/IAnimatable.h"
#include "platform/signal/Callback.h"
#include "platform/value/Value.h"

namespace platform {

class DelayedCall;
class IFinite;

class Juggler : public IAnimatable {
 public:
  Juggler() = default;
  Juggler(const Juggler&) = delete;
  Juggler& operator=(const Juggler&) = delete;

  // The juggler the loop advances each pass.
  static Juggler& main();
  // The juggler whose pass is running, or null.
  static Juggler* current();

  // False for null or an object already held.
  bool add(std::shared_ptr<IAnimatable> obj);
  bool remove(const IAnimatable* obj);
  bool contains(const IAnimatable* obj) const;
  // Drops every tween aimed at the target (see Tween::target()).
  void removeTweens(const void* target);
  bool containsTweens(const void* target) const;
  void purge();

  std::shared_ptr<DelayedCall> delayedCall(const Callback<>& cb, double delaySeconds);
  std::shared_ptr<DelayedCall> delayedCall(const Callback<const Args&>& cb, double delaySeconds, Args args);

  void advanceTime(double seconds) override;
  double elapsedTime() const { return elapsed_; }
  std::size_t size() const;

 private:
  struct Item {
    std::shared_ptr<IAnimatable> obj;
    IFinite* finite;
  };
  std::vector<Item> items_;
  double elapsed_ = 0.0;
  int depth_ = 0;
};

}  // namespace platform
