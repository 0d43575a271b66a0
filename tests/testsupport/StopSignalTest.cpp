// A test process ends on SIGTERM, as a test runner's timeout sends it, even while a test hangs
// with a renderer open: nothing in a test process reads the quit event that SDL would make of it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <cstdio>

#include "platform/render/Renderer.h"
#include "support/runtime/ChildProcess.h"
#include "support/runtime/Wait.h"

namespace {

constexpr const char* kReady = "child: renderer open";
// Far above what ending takes on a loaded machine, far below the child's own hang.
constexpr int kEndSafetyMs = 60000;

TEST(TestProcess, EndsOnSigtermWhileATestHangsWithARendererOpen) {
  // Alone: a shard of one test may hold none, and the parent's shuffle or repeat is not the child's.
  testsupport::ChildProcess child(
      {"/proc/self/exe", "--gtest_also_run_disabled_tests", "--gtest_filter=TestProcessChild.DISABLED_HangsWithARendererOpen"},
      testsupport::ChildProcess::environmentWithout({"GTEST_"}));
  ASSERT_TRUE(child.started());
  ASSERT_TRUE(child.readUntilPrinted(kReady, testsupport::kWallSafetyMs)) << child.output();
  ASSERT_EQ(kill(child.pid(), SIGTERM), 0);
  ASSERT_TRUE(child.readUntil([&] { return child.closed(); }, kEndSafetyMs))
      << "still running " << kEndSafetyMs << " ms after SIGTERM";
  const int status = child.reap();
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "status " << status << "\n" << child.output();
}

// Run only as the child above: a test that opened a renderer and waits for what never comes.
TEST(TestProcessChild, DISABLED_HangsWithARendererOpen) {
  platform::Renderer::Options o;
  o.width = 64;
  o.height = 64;
  o.mode = platform::Renderer::Mode::Offscreen;
  auto renderer = platform::Renderer::create(o);
  ASSERT_TRUE(renderer);
  std::printf("%s\n", kReady);
  std::fflush(stdout);
  testsupport::waitUntil([] { return false; });
}

}  // namespace
