/*
 * Checks the easing curves as plain functions from ratio to value, looked up by name. Sampled
 * points pin down the shape of many curves, a longer list of names is checked at both ends, and an
 * unknown name must give the linear function itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/anim/Transitions.h"

using platform::Transitions;

namespace {

struct Sample {
  const char* name;
  double ratio;
  double value;
};

// The combined curves are built from halves: easeIn at 0.5 is 0.5 cubed, 0.125, so easeInOut at
// 0.25 is half of that, 0.0625. An Out curve mirrors its In curve: 1 - 0.765625 gives easeInBounce
// its 0.234375 at 0.5.
TEST(Transitions, SampledValues) {
  const Sample cases[] = {
      {"linear", 0.3, 0.3},
      {"easeIn", 0.5, 0.125},
      {"easeOut", 0.5, 0.875},
      {"easeInOut", 0.25, 0.0625},
      {"easeInOut", 0.75, 0.9375},
      {"easeOutIn", 0.25, 0.4375},
      {"easeOutIn", 0.75, 0.5625},
      {"easeInBack", 0.5, -0.0876975},  // dips below the start
      {"easeOutBack", 0.5, 1.0876975},  // overshoots the end
      {"easeInOutBack", 0.25, -0.04384875},
      {"easeInElastic", 0.5, -0.015625},
      {"easeOutElastic", 0.5, 1.015625},
      {"easeOutBounce", 0.5, 0.765625},
      {"easeOutBounce", 0.2, 0.3025},
      {"easeOutBounce", 0.9, 0.988125},
      {"easeInBounce", 0.5, 0.234375},
      {"easeInOutBounce", 0.75, 0.8828125},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(Transitions::get(c.name)(c.ratio), c.value, 1e-9) << c.name << " at " << c.ratio;
}

TEST(Transitions, EveryTransitionStartsAtZeroAndEndsAtOne) {
  const char* names[] = {"linear",         "easeIn",           "easeOut",          "easeInOut",
                         "easeOutIn",      "easeInBack",       "easeOutBack",      "easeInOutBack",
                         "easeOutInBack",  "easeInElastic",    "easeOutElastic",   "easeInOutElastic",
                         "easeOutInElastic", "easeInBounce",   "easeOutBounce",    "easeInOutBounce",
                         "easeOutInBounce"};
  for (const char* n : names) {
    // A missing name would fall back to linear, which also passes both end point checks, so
    // presence has to be asserted first.
    ASSERT_TRUE(Transitions::has(n)) << n;
    EXPECT_NEAR(Transitions::get(n)(0.0), 0.0, 1e-9) << n;
    EXPECT_NEAR(Transitions::get(n)(1.0), 1.0, 1e-9) << n;
  }
}

TEST(Transitions, UnknownNameFallsBackToLinear) {
  EXPECT_FALSE(Transitions::has("wobble"));
  EXPECT_EQ(Transitions::get("wobble"), &Transitions::linear);
}

}  // namespace
