// The reset before each test puts back what a test left that made a later one fail: each case
// leaves the state as the failing order did, the reset runs, and the state is as a fresh process has it.
#include <gtest/gtest.h>

#include <functional>

#include "core/ResourceManager.h"
#include "support/assets/RecordingFetcher.h"
#include "support/runtime/ProcessReset.h"

namespace {

struct Leftover {
  const char* name;
  std::function<void()> leave;
  std::function<bool()> fresh;
};

void tempLoad(const std::string& path) {
  core::ResourceManager::loadTempRes(path, core::TempResCallback::anonymous([](const core::ResContent&, const platform::Value&) {}));
}

TEST(ProcessReset, PutsBackWhatAnEarlierTestLeft) {
  using core::ResourceManager;
  const Leftover cases[] = {
      {"temporary loads that never answer hold both slots and queue the next",
       [] {
         for (const char* p : {"Images/a.png", "Images/b.png", "Images/c.png"}) tempLoad(p);
       },
       [] { return ResourceManager::runningLoads() == 0 && ResourceManager::waitingLoads() == 0; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::RecordingFetcher::install();
    c.leave();
    ASSERT_FALSE(c.fresh()) << "the case leaves nothing to put back";
    testsupport::resetProcessState();
    EXPECT_TRUE(c.fresh());
  }
}

}  // namespace
