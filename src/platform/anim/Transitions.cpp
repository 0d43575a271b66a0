/*
 * Holds the easing curves and the table that finds them by name. The basic shapes are written out
 * as formulas, and the mixed ones are put together from two of those by combined(). Lookups and
 * registrations go through one table that is filled on first use and shared by the whole program.
 */
#include "platform/anim/Transitions.h"

#include <cmath>
#include <map>
#include <numbers>

#include "platform/util/Trace.h"

namespace platform {
namespace {

// Sets how far the back curves swing out: easeInBack stays below 0 until r reaches 1.70158 /
// 2.70158, about 0.63.
constexpr double kBack = 1.70158;

// First half runs `first` compressed, second half runs `second`.
double combined(Transition first, Transition second, double r) {
  // Each half is stretched to a full 0..1 run and scaled to half the height. With easeIn and
  // easeOut, r = 0.25 gives 0.5 * 0.125 = 0.0625, and r = 0.75 gives 0.5 * 0.875 + 0.5 = 0.9375.
  return r < 0.5 ? 0.5 * first(r * 2.0) : 0.5 * second(r * 2.0 - 1.0) + 0.5;
}

std::map<std::string, Transition, std::less<>>& table() {
  // A local static, so it is ready even for a registration made during static initialization. The
  // transparent comparator lets find() take a string_view without building a string.
  static std::map<std::string, Transition, std::less<>> t = {
      {Transitions::LINEAR, &Transitions::linear},
      {Transitions::EASE_IN, &Transitions::easeIn},
      {Transitions::EASE_OUT, &Transitions::easeOut},
      {Transitions::EASE_IN_OUT, &Transitions::easeInOut},
      {Transitions::EASE_OUT_IN, &Transitions::easeOutIn},
      {Transitions::EASE_IN_BACK, &Transitions::easeInBack},
      {Transitions::EASE_OUT_BACK, &Transitions::easeOutBack},
      {Transitions::EASE_IN_OUT_BACK, &Transitions::easeInOutBack},
      {Transitions::EASE_OUT_IN_BACK, &Transitions::easeOutInBack},
      {Transitions::EASE_IN_ELASTIC, &Transitions::easeInElastic},
      {Transitions::EASE_OUT_ELASTIC, &Transitions::easeOutElastic},
      {Transitions::EASE_IN_OUT_ELASTIC, &Transitions::easeInOutElastic},
      {Transitions::EASE_OUT_IN_ELASTIC, &Transitions::easeOutInElastic},
      {Transitions::EASE_IN_BOUNCE, &Transitions::easeInBounce},
      {Transitions::EASE_OUT_BOUNCE, &Transitions::easeOutBounce},
      {Transitions::EASE_IN_OUT_BOUNCE, &Transitions::easeInOutBounce},
      {Transitions::EASE_OUT_IN_BOUNCE, &Transitions::easeOutInBounce},
  };
  return t;
}

}  // namespace

Transition Transitions::get(std::string_view name) {
  auto it = table().find(name);
  if (it != table().end()) return it->second;
  JH_TRACE("anim", "unknown transition \"", name, "\", using linear");
  return &linear;
}

bool Transitions::has(std::string_view name) { return table().find(name) != table().end(); }

void Transitions::registerTransition(const std::string& name, Transition fn) {
  // A null function is ignored, so get() never returns null. An existing name is overwritten, the
  // built-in ones included.
  if (fn) table()[name] = fn;
}

double Transitions::linear(double r) { return r; }
double Transitions::easeIn(double r) { return r * r * r; }
double Transitions::easeOut(double r) {
  const double inv = r - 1.0;
  return inv * inv * inv + 1.0;
}
double Transitions::easeInOut(double r) { return combined(&easeIn, &easeOut, r); }
double Transitions::easeOutIn(double r) { return combined(&easeOut, &easeIn, r); }

double Transitions::easeInBack(double r) { return r * r * ((kBack + 1.0) * r - kBack); }
double Transitions::easeOutBack(double r) {
  const double inv = r - 1.0;
  return inv * inv * ((kBack + 1.0) * inv + kBack) + 1.0;
}
double Transitions::easeInOutBack(double r) { return combined(&easeInBack, &easeOutBack, r); }
double Transitions::easeOutInBack(double r) { return combined(&easeOutBack, &easeInBack, r); }

double Transitions::easeInElastic(double r) {
  // The ends are returned as they are because the decaying wave does not quite settle: at r = 0
  // the formula would give about -0.0005.
  if (r == 0.0 || r == 1.0) return r;
  const double p = 0.3, s = p / 4.0, inv = r - 1.0;
  return -std::pow(2.0, 10.0 * inv) * std::sin((inv - s) * (2.0 * std::numbers::pi) / p);
}
double Transitions::easeOutElastic(double r) {
  // Same reason at the other end: at r = 1 the formula would give about 1.0005.
  if (r == 0.0 || r == 1.0) return r;
  const double p = 0.3, s = p / 4.0;
  return std::pow(2.0, -10.0 * r) * std::sin((r - s) * (2.0 * std::numbers::pi) / p) + 1.0;
}
double Transitions::easeInOutElastic(double r) { return combined(&easeInElastic, &easeOutElastic, r); }
double Transitions::easeOutInElastic(double r) { return combined(&easeOutElastic, &easeInElastic, r); }

double Transitions::easeOutBounce(double r) {
  // Four parabolas, each shifted to its own centre, with low points at 0.75, 0.9375 and 0.984375
  // after the first fall. At r = 1 the last one gives 7.5625 * (0.125 / 2.75)^2 + 0.984375 = 1.
  const double s = 7.5625, p = 2.75;
  if (r < 1.0 / p) return s * r * r;
  if (r < 2.0 / p) {
    r -= 1.5 / p;
    return s * r * r + 0.75;
  }
  if (r < 2.5 / p) {
    r -= 2.25 / p;
    return s * r * r + 0.9375;
  }
  r -= 2.625 / p;
  return s * r * r + 0.984375;
}
// The outward bounce played from its end and flipped, so the small hops come first.
double Transitions::easeInBounce(double r) { return 1.0 - easeOutBounce(1.0 - r); }
double Transitions::easeInOutBounce(double r) { return combined(&easeInBounce, &easeOutBounce, r); }
double Transitions::easeOutInBounce(double r) { return combined(&easeOutBounce, &easeInBounce, r); }

}  // namespace platform
