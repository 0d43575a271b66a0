// The experience estimate the study, teaching and graduation pages count with.
#include <gtest/gtest.h>

#include "modules/common/ExpEstimate.h"
#include "platform/value/Json.h"

using modules::common::ExpEstimate;

namespace {

// The vectors run in parallel: entry i of shown and remaining is compared after step i, so both
// need at least as many entries as steps.
struct Case {
  const char* name;
  std::int64_t left;
  double secAdd, exp;
  std::vector<std::int64_t> steps;       // elapsed seconds of each tick
  std::vector<std::string> shown;        // the experience text after each tick
  std::vector<std::int64_t> remaining;   // the count after each tick
};

}  // namespace

TEST(ExpEstimate, FiveSecondsOfExperienceOnEveryMultipleOfFive) {
  // A tick that lands on a multiple of 5 adds 5 times secAdd. From 12 at 0.5 the ticks leave 10, 5
  // and 0, giving 102.5, 105 and 107.5, shown without the fraction. From 7, ticks of 1, 3 and 3
  // leave 6, 3 and 0: the 5 that was jumped over adds nothing, the 0 adds 5.
  const Case cases[] = {
      {"twelve seconds at 0.5", 12, 0.5, 100, {2, 5, 5}, {"102", "105", "107"}, {10, 5, 0}},
      {"seven seconds at 1", 7, 1, 0, {2, 5}, {"5", "10"}, {5, 0}},
      {"late tick skips a multiple", 7, 1, 0, {1, 3, 3}, {"0", "0", "5"}, {6, 3, 0}},
      {"a sleep in one jump", 900, 0, 0, {600}, {"0"}, {300}},
      {"never below 0", 1, 2, 3, {2, 4}, {"13", "13"}, {0, 0}},
  };
  for (const auto& c : cases) {
    ExpEstimate e(c.left, c.secAdd, c.exp);
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      e.step(c.steps[i]);
      EXPECT_EQ(e.left(), c.remaining[i]) << c.name << " tick " << i;
      EXPECT_EQ(e.expText(), c.shown[i]) << c.name << " tick " << i;
    }
  }
}

TEST(ExpEstimate, OnlyTheStepThatReachesZeroSaysSo) {
  ExpEstimate e(2, 0, 0);
  EXPECT_FALSE(e.step(1));
  EXPECT_TRUE(e.step(3));
  EXPECT_FALSE(e.step(1)) << "a count at 0 no longer moves";
  EXPECT_FALSE(ExpEstimate(0, 1, 0).step(1)) << "arriving at 0 is not reaching it";
}

TEST(ExpEstimate, NumbersSentAsTextAreReadLoosely) {
  const auto entry = platform::json::parse(R"({"need_time":"12","exp":"100.5","sec_add":"0.5"})").value;
  const auto e = ExpEstimate::read(entry, "exp");
  EXPECT_EQ(e.left(), 12);
  EXPECT_DOUBLE_EQ(e.exp(), 100.5);
  EXPECT_DOUBLE_EQ(e.secAdd(), 0.5);
  EXPECT_EQ(e.expText(), "100");
  // Text that is no number counts as 0, and so does a record that is not an object.
  const auto junk = ExpEstimate::read(platform::json::parse(R"({"need_time":"x","exp":"y"})").value, "exp");
  EXPECT_FALSE(junk.running());
  EXPECT_EQ(junk.expText(), "0");
  EXPECT_FALSE(ExpEstimate::read(platform::Value("list"), "exp").running());
}
