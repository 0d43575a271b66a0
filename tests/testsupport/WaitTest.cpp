// The one wait of the tests: with a stand-in in the process, virtual time does not move while a
// request or a reply is on the line; and no test waits on the wall clock in a loop of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "platform/net/TcpSocket.h"
#include "platform/runtime/Loop.h"
#include "standin/Frames.h"
#include "support/runtime/VirtualTime.h"
#include "support/runtime/Wait.h"
#include "support/standin/StandinHarness.h"

namespace {

namespace fs = std::filesystem;
using platform::Callback;
using platform::net::TcpSocket;

class LineWaitTest : public testsupport::VirtualTimeTest {
 protected:
  // The base class goes first, and the data callback is added before connecting so that no early
  // delivery is missed. The wait for the connection asks for steps of 0 ms.
  void SetUp() override {
    VirtualTimeTest::SetUp();
    standin = std::make_unique<standin::support::StandinHarness>("default");
    ASSERT_TRUE(standin->running());
    // The time is taken before the bytes are read, and one entry stands for one delivery, however
    // many bytes it held.
    sock.onData.add(Callback<>::anonymous([this] {
      dataAt.push_back(now());
      std::vector<std::uint8_t> in;
      sock.readAll(in);
      received += in.size();
    }));
    sock.connect("127.0.0.1", standin->gamePort());
    ASSERT_TRUE(testsupport::waitUntil([this] { return sock.connected(); }, {.frameMs = 0}));
  }
  void TearDown() override {
    sock.close();
    standin.reset();
    VirtualTimeTest::TearDown();
  }
  // A failed ASSERT here returns from this helper only; the calling test goes on with its next
  // line.
  void send(const std::string& frame) {
    ASSERT_TRUE(sock.write(reinterpret_cast<const std::uint8_t*>(frame.data()), frame.size()));
    ASSERT_TRUE(sock.flush());
  }
  // The reply is queued before the request leaves, so it is there when the request arrives. The
  // key joins both numbers of the frame: mod 3 gives "03" and act 2 gives "002".
  void ask() {
    (*standin)->queueReply("03002", R"({"list":[]})");
    send(standin::encodePlainFrame(R"({"mod":3,"act":2})"));
  }

  std::unique_ptr<standin::support::StandinHarness> standin;
  TcpSocket sock;
  std::vector<double> dataAt;
  std::size_t received = 0;
};

TEST_F(LineWaitTest, AStepOfTheClockWaitsForTheReplyOfWhatWasSent) {
  const double sentAt = now();
  ask();
  // A single step of 5000 ms: had the clock moved before the reply was read, the entry would be
  // sentAt + 5000. Both values are readings of the same unmoved clock, so they can be compared
  // exactly.
  frame(5000);
  ASSERT_EQ(dataAt.size(), 1u);
  EXPECT_EQ(dataAt[0], sentAt) << "the reply came in before the clock moved";
  EXPECT_GT(received, 0u);
  EXPECT_TRUE(testsupport::lineQuiet());
}

TEST_F(LineWaitTest, AWaitForTheRequestReturnsWithItsReplyIn) {
  ask();
  ASSERT_TRUE(testsupport::waitUntil([this] { return !(*standin)->log().requests("03002").empty(); }));
  EXPECT_EQ(dataAt.size(), 1u) << "seen by the stand-in is not enough: its answer is read too";
}

TEST_F(LineWaitTest, ASilentRequestLetsTimeRunAndAPushIsWaitedFor) {
  (*standin)->queueSilence("03002");
  send(standin::encodePlainFrame(R"({"mod":3,"act":2})"));
  const double before = now();
  frames(60);
  // Sixty added steps may differ from one multiplication by rounding, hence the small tolerance.
  EXPECT_NEAR(now() - before, 60 * kFrameMs, 1e-6) << "nothing in flight once the stand-in handled it";
  EXPECT_TRUE(dataAt.empty());
  ASSERT_GT((*standin)->push("03002", R"({"list":[]})"), 0);
  const double pushedAt = now();
  frame();
  ASSERT_EQ(dataAt.size(), 1u);
  EXPECT_EQ(dataAt[0], pushedAt);
}

TEST_F(LineWaitTest, AConnectionTheStandinDroppedIsWaitedForUntilTheClientSeesIt) {
  bool closed = false;
  sock.onClose.add(Callback<>::anonymous([&] { closed = true; }));
  (*standin)->dropConnections();
  // One frame must be enough to bring the close to the client, as no loop retries it.
  frame();
  EXPECT_TRUE(closed);
  EXPECT_TRUE(testsupport::lineQuiet());
}

TEST(LineWait, WithoutAStandinTheLineIsAlwaysQuiet) {
  std::string why;
  EXPECT_TRUE(testsupport::lineQuiet(&why)) << why;
}

// ---- No test of its own waits on the wall clock ----

fs::path sourceDir() {
  // The environment variable wins. Otherwise three steps up from this source file, past its name,
  // "testsupport" and "tests", lead to the root.
  const char* s = std::getenv("JH_SOURCE_DIR");
  return s ? fs::path(s) : fs::path(__FILE__).parent_path().parent_path().parent_path();
}

// Files that may read the wall clock, and why. Everything else waits through waitUntil, pumpFor
// or settleLine, whose only wall clock is the safety net in Wait.cpp.
const std::map<std::string, std::string>& allowed() {
  // Keys are compared whole with paths relative to the root, so a file that is moved or renamed
  // loses its entry. The reasons are for readers; the test looks only at the keys.
  static const std::map<std::string, std::string> m = {
      {"tests/support/runtime/Wait.cpp", "the one wait's safety net"},
      {"tests/support/net/Loopback.cpp", "the raw test server's bounded accept and send, and pumpFor's short look"},
      {"tests/support/net/HttpTestServer.h", "waits for its own server thread to listen"},
      {"tests/platform/net/HttpsTest.cpp", "waits for its own server thread to listen"},
      {"tests/support/standin/RawGameClient.h", "a blocking raw socket's read deadline"},
      {"tests/support/standin/RawGameClient.cpp", "a blocking raw socket's read deadline"},
      {"tests/support/standin/HttpGet.cpp", "a blocking raw socket's read deadline"},
      {"tests/support/standin/StandinProcess.cpp", "waits for a child process to print its ports"},
      {"tests/support/standin/StandinHarness.h", "the stand-in's manual clock is of the steady clock's type"},
      {"tests/e2e/ExecutableTest.cpp", "times a child process, as a safety bound only"},
      {"tests/testsupport/WaitTest.cpp", "this list"},
  };
  return m;
}

TEST(WaitRules, NoTestReadsTheWallClockOutsideTheAllowedFiles) {
  // This searches plain text, so a mention in a comment or string counts as well; that is why this
  // file is on its own list. poll is matched only when its first argument is nullptr, a pure
  // sleep.
  const std::regex wall(R"(steady_clock|system_clock|high_resolution_clock|sleep_for|sleep_until|usleep|nanosleep|::poll\(nullptr|SDL_Delay|SDL_GetTicks)");
  const fs::path root = sourceDir();
  ASSERT_TRUE(fs::exists(root / "tests")) << root;
  std::vector<std::string> offenders;
  for (const auto& e : fs::recursive_directory_iterator(root / "tests")) {
    const auto ext = e.path().extension();
    if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
    // The generic form has forward slashes on every platform, as the keys of the list do.
    const std::string rel = fs::relative(e.path(), root).generic_string();
    if (allowed().count(rel)) continue;
    std::ifstream in(e.path());
    std::stringstream text;
    text << in.rdbuf();
    if (std::regex_search(text.str(), wall)) offenders.push_back(rel);
  }
  // Failures are added after the walk and do not stop the test, so one run names every offender,
  // each once.
  for (const auto& o : offenders)
    ADD_FAILURE() << o << " reads the wall clock: wait with testsupport::waitUntil, or add it to the list with why";
}

}  // namespace
