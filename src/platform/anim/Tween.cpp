/*
 * Runs a tween's clock and writes the eased values through its setters. Time counts up from minus
 * the delay to the total, and a step longer than the rest of a cycle is split so that the
 * remainder flows into the next one. Within a cycle the order is start callback, setters, update
 * callback, then repeat or complete. The lives of the owners are checked again around the
 * callbacks, since these may end them.
 */
#include "platform/anim/Tween.h"

#include <algorithm>

#include "platform/anim/Juggler.h"

namespace platform {
namespace {
constexpr double kEpsilon = 1e-9;  // see DelayedCall
// Keeps total_ above zero, as progress() and each step divide by it.
constexpr double kMinTotal = 0.0001;
// Bounds the work of one long step: a 0.0001 s tween that repeats forever would need 10000 cycles
// for one second. Time beyond the limit is dropped.
constexpr int kMaxCyclesPerStep = 64;
}  // namespace

Tween::Tween(double seconds, std::string_view transition) { reset(seconds, transition); }
Tween::Tween(double seconds, Transition transition) { reset(seconds, transition); }

std::shared_ptr<Tween> Tween::create(double seconds, std::string_view transition) {
  return std::make_shared<Tween>(seconds, transition);
}

void Tween::reset(double seconds, std::string_view transition) { reset(seconds, Transitions::get(transition)); }

void Tween::reset(double seconds, Transition transition) {
  transition_ = transition ? transition : &Transitions::linear;
  total_ = std::max(kMinTotal, seconds > 0 ? seconds : 0.0);
  current_ = 0.0;
  delay_ = 0.0;
  repeatDelay_ = 0.0;
  repeatCount_ = 1;
  cycle_ = -1;
  reverse_ = false;
  complete_ = false;
  aborted_ = false;
  target_ = nullptr;
  props_.clear();
  lives_.clear();
  onStart_ = onUpdate_ = onRepeat_ = onComplete_ = nullptr;
  next_.reset();
}

Tween& Tween::bindLife(const LifeToken& life) { return bindLife(life.watch()); }

Tween& Tween::bindLife(std::weak_ptr<const void> life) {
  lives_.push_back(std::move(life));
  return *this;
}

Tween& Tween::animate(Getter get, Setter set, double endValue) {
  if (get && set) addProperty(std::move(get), std::move(set), endValue, {});
  return *this;
}

void Tween::addProperty(Getter get, Setter set, double end, std::weak_ptr<const void> life) {
  // Only a life that was ever bound is watched; an empty weak pointer counts as no owner.
  const std::weak_ptr<const void> none;
  const bool tracked = life.owner_before(none) || none.owner_before(life);
  // NaN marks a start value not read yet; the first moving step fills it in.
  props_.push_back({std::move(get), std::move(set), std::nan(""), end, std::move(life), tracked});
}

Tween& Tween::setDelay(double seconds) {
  const double d = seconds > 0 ? seconds : 0.0;
  // Swaps the old delay for the new one and keeps the time already spent. With a delay of 2 and
  // 0.5 elapsed, current_ is -1.5; setDelay(1) makes it -1.5 + 2 - 1 = -0.5.
  current_ = current_ + delay_ - d;
  delay_ = d;
  return *this;
}

Tween& Tween::setRepeatCount(int n) {
  // A negative count becomes 0 and so repeats forever.
  repeatCount_ = n > 0 ? n : 0;
  return *this;
}

Tween& Tween::setRepeatDelay(double seconds) {
  repeatDelay_ = seconds > 0 ? seconds : 0.0;
  return *this;
}

Tween& Tween::setReverse(bool on) {
  reverse_ = on;
  return *this;
}

// Both overloads fill the same slot, so the later call replaces the earlier one whichever form it
// uses.
#define JH_TWEEN_CALLBACK(Name, member)                                  \
  Tween& Tween::Name(const Callback<>& cb) {                             \
    member = [cb] { cb(); };                                             \
    return *this;                                                        \
  }                                                                      \
  Tween& Tween::Name(const Callback<const Args&>& cb, Args args) {       \
    member = [cb, a = std::move(args)] { cb(a); };                       \
    return *this;                                                        \
  }
JH_TWEEN_CALLBACK(onStart, onStart_)
JH_TWEEN_CALLBACK(onUpdate, onUpdate_)
JH_TWEEN_CALLBACK(onRepeat, onRepeat_)
JH_TWEEN_CALLBACK(onComplete, onComplete_)
#undef JH_TWEEN_CALLBACK

Tween& Tween::setNextTween(std::shared_ptr<Tween> next) {
  // A tween holding a shared pointer to itself would never be freed.
  next_ = next.get() == this ? nullptr : std::move(next);
  return *this;
}

double Tween::progress() const {
  if (current_ <= 0) return 0.0;
  return std::min(1.0, current_ / total_);
}

bool Tween::ownerDied() const {
  for (const auto& l : lives_)
    if (l.expired()) return true;
  for (const auto& p : props_)
    if (p.tracked && p.life.expired()) return true;
  return false;
}

void Tween::advanceTime(double seconds) {
  // Written this way round so that NaN is turned away too.
  if (!(seconds > 0)) return;
  double left = seconds;
  for (int i = 0; i < kMaxCyclesPerStep && left > 0 && !complete_; ++i) left = advanceWithin(left);
}

double Tween::advanceWithin(double seconds) {
  if (ownerDied()) {
    complete_ = aborted_ = true;
    return 0.0;
  }
  const double previous = current_;
  current_ += seconds;
  if (current_ <= 0) return 0.0;  // still waiting out the delay
  double carry = 0.0;
  if (current_ >= total_ - kEpsilon) {
    // With a total of 1, a step of 0.3 from 0.9 reaches 1.2: this cycle ends at exactly 1 and 0.2
    // is carried over.
    carry = std::max(0.0, current_ - total_);
    current_ = total_;
  }
  // Every call out may reset or drop this tween: hold the callables for the call.
  if (cycle_ < 0 && previous <= 0 && current_ > 0) {
    // Leaves -1 for good until a reset, so later cycles do not fire the start callback again.
    ++cycle_;
    if (auto f = onStart_) f();
    if (ownerDied()) {
      complete_ = aborted_ = true;
      return 0.0;
    }
  }
  const double ratio = current_ / total_;
  // Mirrors the input, not the result: a quarter into an odd cycle the curve is read at 0.75.
  const bool reversed = reverse_ && cycle_ % 2 == 1;
  const double eased = transition_(reversed ? 1.0 - ratio : ratio);
  for (auto& p : props_) {
    // Read after the delay and the start callback, so changes made until then count. Later cycles
    // reuse the value.
    if (std::isnan(p.start)) p.start = p.get();
    p.set(p.start + (p.end - p.start) * eased);
  }
  if (auto f = onUpdate_) f();
  if (previous < total_ && current_ >= total_) {
    if (ownerDied()) {  // the update may have ended the owner
      complete_ = aborted_ = true;
      return 0.0;
    }
    if (repeatCount_ == 0 || repeatCount_ > 1) {
      current_ = -repeatDelay_;
      ++cycle_;
      // A count of 3 goes to 2, then 1, and the third cycle completes. Zero is never counted down.
      if (repeatCount_ > 1) --repeatCount_;
      if (auto f = onRepeat_) f();
    } else {
      complete_ = true;
      // Both are taken before the callback, because a reset in it clears next_. complete_ is set
      // earlier for the same reason: a reset tween then reads as unfinished and its juggler keeps
      // it.
      std::shared_ptr<Tween> next = next_;
      Juggler* juggler = Juggler::current();
      if (auto f = onComplete_) f();  // may reset this tween for reuse
      if (next && juggler) juggler->add(next);
      return 0.0;
    }
  }
  return carry;
}

}  // namespace platform
