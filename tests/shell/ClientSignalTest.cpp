// The client keeps its clean exit on SIGTERM: a run that would go on ends at once, through its
// own goodbye, as a desktop's logout or a supervisor stops it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <filesystem>

#include "support/pack/OnThePack.h"
#include "support/runtime/ChildProcess.h"
#include "support/runtime/WallSafety.h"

namespace fs = std::filesystem;

namespace {

// Far above what ending takes on a loaded machine.
constexpr int kEndSafetyMs = 60000;

TEST(ClientSignals, SigtermEndsARunningClientCleanly) {
  const fs::path pack = testsupport::packDir();
  const fs::path exe = pack.parent_path() / "jianghu";
  if (!fs::exists(exe) || !fs::exists(pack / "Data/ResPath.xml")) GTEST_SKIP() << "executable or pack not built";
  const fs::path frames = pack.parent_path() / "test-output" / "client_signals";
  auto env = testsupport::ChildProcess::environmentWithout({"SDL_VIDEODRIVER=", "JIANGHU_GAME_ACCOUNT_PORT="});
  env.push_back("SDL_VIDEODRIVER=offscreen");
  // Nobody listens on port 1: the client says so and runs on at its login.
  env.push_back("JIANGHU_GAME_ACCOUNT_PORT=1");
  testsupport::ChildProcess client({exe.string(), "--app-dir", pack.string(), "--png-dir", frames.string()}, env);
  ASSERT_TRUE(client.started());
  ASSERT_TRUE(client.readUntilPrinted("jianghu: offscreen", testsupport::kWallSafetyMs)) << client.output();
  ASSERT_EQ(kill(client.pid(), SIGTERM), 0);
  ASSERT_TRUE(client.readUntil([&] { return client.closed(); }, kEndSafetyMs))
      << "still running " << kEndSafetyMs << " ms after SIGTERM:\n" << client.output();
  const int status = client.reap();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n" << client.output();
  EXPECT_NE(client.output().find("jianghu: bye"), std::string::npos) << client.output();
  std::error_code ec;
  fs::remove_all(frames, ec);
}

}  // namespace
