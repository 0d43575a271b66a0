#pragma once
// Moves numeric properties from their value at the tween's start to end values over a time, shaped
// by a transition. A property is reached through a getter and a setter, so the tween knows nothing
// of what it moves. Properties bound to a shared object hold it weakly, and a tween bound to a life
// token watches it: once any of them has died the tween ends without another call (no setter, no
// callbacks), and its juggler drops it.
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/anim/IAnimatable.h"
#include "platform/anim/IFinite.h"
#include "platform/anim/Transitions.h"
#include "platform/signal/Callback.h"
#include "platform/value/Value.h"

namespace platform {

class Tween : public IAnimatable, public IFinite {
 public:
  using Getter = std::function<double()>;
  using Setter = std::function<void(double)>;

  explicit Tween(double seconds, std::string_view transition = Transitions::LINEAR);
  Tween(double seconds, Transition transition);
  static std::shared_ptr<Tween> create(double seconds, std::string_view transition = Transitions::LINEAR);

  // For reuse: clears properties, callbacks, delay, repeats, lives and the next tween.
  void reset(double seconds, std::string_view transition = Transitions::LINEAR);
  void reset(double seconds, Transition transition);

  // What Juggler::removeTweens matches; the first object-bound property sets it when unset.
  Tween& setTarget(const void* target) {
    target_ = target;
    return *this;
  }
  const void* target() const { return target_; }
  // The tween ends silently once this owner has died.
  Tween& bindLife(const LifeToken& life);
  Tween& bindLife(std::weak_ptr<const void> life);

  // A property by getter and setter (their owner's lifetime is the caller's business, see bindLife).
  Tween& animate(Getter get, Setter set, double endValue);

  // A property of a shared object through its member functions, e.g.
  //   tween.animate(sprite, &Sprite::alpha, &Sprite::setAlpha, 0.0)
  template <class T, class G, class S>
  Tween& animate(const std::shared_ptr<T>& obj, G getter, S setter, double endValue) {
    if (!obj) return *this;
    std::weak_ptr<T> w = obj;
    if (!target_) target_ = obj.get();
    addProperty(
        [w, getter] {
          auto p = w.lock();
          return p ? static_cast<double>(std::invoke(getter, *p)) : 0.0;
        },
        [w, setter](double v) {
          if (auto p = w.lock()) std::invoke(setter, *p, narrow<std::decay_t<SetterArg<S, T>>>(v));
        },
        endValue, std::weak_ptr<const void>(obj));
    return *this;
  }

  // A numeric field of a shared object: tween.animate(obj, &Obj::x, 100.0)
  template <class T, class F>
    requires std::is_arithmetic_v<F>
  Tween& animate(const std::shared_ptr<T>& obj, F T::*field, double endValue) {
    if (!obj) return *this;
    std::weak_ptr<T> w = obj;
    if (!target_) target_ = obj.get();
    addProperty(
        [w, field] {
          auto p = w.lock();
          return p ? static_cast<double>((*p).*field) : 0.0;
        },
        [w, field](double v) {
          if (auto p = w.lock()) (*p).*field = narrow<F>(v);
        },
        endValue, std::weak_ptr<const void>(obj));
    return *this;
  }

  // A number held by an owner with a life token (the owner of `ref`).
  template <class F>
    requires std::is_arithmetic_v<F>
  Tween& animate(const LifeToken& life, F& ref, double endValue) {
    F* p = &ref;
    if (!target_) target_ = p;
    addProperty([p] { return static_cast<double>(*p); }, [p](double v) { *p = narrow<F>(v); }, endValue,
                life.watch());
    return *this;
  }

  Tween& setDelay(double seconds);
  // 1 plays once, 0 repeats forever.
  Tween& setRepeatCount(int n);
  Tween& setRepeatDelay(double seconds);
  // Every second cycle runs backwards (with a repeat count above 1).
  Tween& setReverse(bool on);

  Tween& onStart(const Callback<>& cb);
  Tween& onStart(const Callback<const Args&>& cb, Args args);
  Tween& onUpdate(const Callback<>& cb);
  Tween& onUpdate(const Callback<const Args&>& cb, Args args);
  Tween& onRepeat(const Callback<>& cb);
  Tween& onRepeat(const Callback<const Args&>& cb, Args args);
  Tween& onComplete(const Callback<>& cb);
  Tween& onComplete(const Callback<const Args&>& cb, Args args);
  // Added to the same juggler when this one completes.
  Tween& setNextTween(std::shared_ptr<Tween> next);
  const std::shared_ptr<Tween>& nextTween() const { return next_; }

  void advanceTime(double seconds) override;
  bool isComplete() const override { return complete_; }
  // True when a watched owner died and the tween stopped for it.
  bool isAborted() const { return aborted_; }

  double totalTime() const { return total_; }
  double currentTime() const { return current_; }
  double delay() const { return delay_; }
  int repeatCount() const { return repeatCount_; }
  // Time ratio of the current cycle, 0..1.
  double progress() const;
  std::size_t propertyCount() const { return props_.size(); }
  double endValue(std::size_t i) const { return i < props_.size() ? props_[i].end : 0.0; }

 private:
  struct Property {
    Getter get;
    Setter set;
    double start;
    double end;
    std::weak_ptr<const void> life;
    bool tracked;
  };
  template <class S, class T>
  struct SetterArgOf;
  template <class S, class T>
  using SetterArg = typename SetterArgOf<S, T>::type;

  template <class F>
  static F narrow(double v) {
    if constexpr (std::is_integral_v<F>) {
      if (std::isnan(v)) return F(0);
      if (v <= static_cast<double>(std::numeric_limits<F>::min())) return std::numeric_limits<F>::min();
      if (v >= static_cast<double>(std::numeric_limits<F>::max())) return std::numeric_limits<F>::max();
      return static_cast<F>(std::llround(v));
    } else {
      return static_cast<F>(v);
    }
  }

  void addProperty(Getter get, Setter set, double end, std::weak_ptr<const void> life);
  bool ownerDied() const;
  // One step that stops at a cycle's end; returns the time left over.
  double advanceWithin(double seconds);

  Transition transition_ = &Transitions::linear;
  std::vector<Property> props_;
  std::vector<std::weak_ptr<const void>> lives_;
  const void* target_ = nullptr;
  double total_ = 0.0;
  double current_ = 0.0;
  double delay_ = 0.0;
  double repeatDelay_ = 0.0;
  int repeatCount_ = 1;
  int cycle_ = -1;
  bool reverse_ = false;
  bool complete_ = false;
  bool aborted_ = false;
  std::function<void()> onStart_, onUpdate_, onRepeat_, onComplete_;
  std::shared_ptr<Tween> next_;
};

// Setter argument type of a member function `void (T::*)(X)`; other callables take a double.
template <class S, class T>
struct Tween::SetterArgOf {
  using type = double;
};
template <class T, class C, class R, class X>
struct Tween::SetterArgOf<R (C::*)(X), T> {
  using type = X;
};

}  // namespace platform
