/*
 * Offers the curves both as functions to pass directly and as names to look up. A curve is a plain
 * function pointer, so it carries no state and costs one indirect call. A tween resolves the name
 * when it is set up and keeps the pointer, so registering another function under that name later
 * leaves it unchanged.
 */
#pragma once
// Easing functions by name: each maps the time ratio 0..1 to the progress ratio (0 at 0, 1 at 1;
// "back" and "elastic" overshoot in between).
#include <string>
#include <string_view>

namespace platform {

using Transition = double (*)(double);

class Transitions {
 public:
  // These constants are the keys of the lookup table; matching is exact, including upper and lower
  // case.
  static constexpr const char* LINEAR = "linear";
  static constexpr const char* EASE_IN = "easeIn";
  static constexpr const char* EASE_OUT = "easeOut";
  static constexpr const char* EASE_IN_OUT = "easeInOut";
  static constexpr const char* EASE_OUT_IN = "easeOutIn";
  static constexpr const char* EASE_IN_BACK = "easeInBack";
  static constexpr const char* EASE_OUT_BACK = "easeOutBack";
  static constexpr const char* EASE_IN_OUT_BACK = "easeInOutBack";
  static constexpr const char* EASE_OUT_IN_BACK = "easeOutInBack";
  static constexpr const char* EASE_IN_ELASTIC = "easeInElastic";
  static constexpr const char* EASE_OUT_ELASTIC = "easeOutElastic";
  static constexpr const char* EASE_IN_OUT_ELASTIC = "easeInOutElastic";
  static constexpr const char* EASE_OUT_IN_ELASTIC = "easeOutInElastic";
  static constexpr const char* EASE_IN_BOUNCE = "easeInBounce";
  static constexpr const char* EASE_OUT_BOUNCE = "easeOutBounce";
  static constexpr const char* EASE_IN_OUT_BOUNCE = "easeInOutBounce";
  static constexpr const char* EASE_OUT_IN_BOUNCE = "easeOutInBounce";

  // An unknown name gives linear (with a trace).
  static Transition get(std::string_view name);
  // Tells an unknown name from a real linear, which the result of get() cannot.
  static bool has(std::string_view name);
  static void registerTransition(const std::string& name, Transition fn);

  // None of the curves clamps its input; callers keep r within 0..1.
  static double linear(double r);
  static double easeIn(double r);
  static double easeOut(double r);
  static double easeInOut(double r);
  static double easeOutIn(double r);
  static double easeInBack(double r);
  static double easeOutBack(double r);
  static double easeInOutBack(double r);
  static double easeOutInBack(double r);
  static double easeInElastic(double r);
  static double easeOutElastic(double r);
  static double easeInOutElastic(double r);
  static double easeOutInElastic(double r);
  static double easeInBounce(double r);
  static double easeOutBounce(double r);
  static double easeInOutBounce(double r);
  static double easeOutInBounce(double r);
};

}  // namespace platform
