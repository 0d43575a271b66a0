// Linked into every test program (not the support library, whose unreferenced objects the linker
// would drop): before each test's fixture is made, the process-wide state is put back as a fresh
// process has it, so a shuffled run of the whole program passes.
#include <gtest/gtest.h>

#include "support/runtime/ProcessReset.h"

namespace {

class ResetBeforeEachTest : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { testsupport::resetProcessState(); }
};

[[maybe_unused]] const bool installed = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new ResetBeforeEachTest);
  return true;
}();

}  // namespace
