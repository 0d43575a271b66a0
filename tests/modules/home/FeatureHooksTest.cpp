// The seams feature screens plug into: harmless defaults, and reset brings them back.
#include <gtest/gtest.h>

#include "modules/home/FeatureHooks.h"

using modules::home::FeatureHooks;

namespace {

// Points the home screen's static hooks at test functions and checks that reset restores the
// defaults. The hooks are shared by the whole process, so they are reset both before and after
// each test.
class FeatureHooksTest : public ::testing::Test {
 protected:
  void SetUp() override { FeatureHooks::reset(); }
  void TearDown() override { FeatureHooks::reset(); }
};

}  // namespace

TEST_F(FeatureHooksTest, TempleChildPageIsEmptyUntilTheTempleScreenAnswers) {
  EXPECT_EQ(FeatureHooks::heroTempleChildPage(), "");
  FeatureHooks::heroTempleChildPage = [] { return std::string("heroBook.HeroBook"); };
  EXPECT_EQ(FeatureHooks::heroTempleChildPage(), "heroBook.HeroBook");
  FeatureHooks::reset();
  EXPECT_EQ(FeatureHooks::heroTempleChildPage(), "");
}

TEST_F(FeatureHooksTest, SideGotoStudentCallsOnlyWhatItIsPointedAt) {
  FeatureHooks::sideGotoStudent();  // the default does nothing
  int student = 0;
  int learn = 0;
  FeatureHooks::sideGotoStudent = [&] { ++student; };
  FeatureHooks::sideGotoLearn = [&] { ++learn; };
  FeatureHooks::sideGotoStudent();
  EXPECT_EQ(student, 1);
  EXPECT_EQ(learn, 0);
  FeatureHooks::reset();
  // The count stays at 1, so reset has dropped the lambda, which holds references to this test's
  // locals.
  FeatureHooks::sideGotoStudent();
  EXPECT_EQ(student, 1);
}
