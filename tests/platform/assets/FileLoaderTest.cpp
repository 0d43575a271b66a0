/*
 * Loads files of three kinds and checks that the answer comes on the frame after load(), with the
 * result then held by the loader. Bad data, close() and destruction of the loader change which
 * callbacks run, and an Outcome counts them. The last test stands apart: it binds a Unix datagram
 * socket and reads back what the preloader channel sends.
 */
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include "platform/assets/FileLoader.h"
#include "platform/assets/PreloaderChannel.h"
#include "platform/package/Package.h"
#include "platform/settings/Settings.h"
#include "platform/value/Json.h"
#include "support/assets/TempAppDir.h"
#include "support/runtime/VirtualTime.h"

using platform::assets::FileLoader;

namespace {
class FileLoaderTest : public testsupport::VirtualTimeTest {
 protected:
  void SetUp() override {
    VirtualTimeTest::SetUp();
    platform::assets::Fetcher::install(nullptr);  // the app-directory fetcher
  }
  struct Outcome {
    int progress = 0, complete = 0, error = 0;
  };
  // The callbacks hold o by reference, so the Outcome must outlive any loader that can still
  // answer.
  FileLoader::Listener listen(Outcome& o) {
    return {[&o](double, double) { ++o.progress; }, [&o] { ++o.complete; }, [&o](const std::string&) { ++o.error; }};
  }
};
}  // namespace

TEST_F(FileLoaderTest, AnswersOnALaterPassAndDecodesEachKind) {
  testsupport::TempAppDir dir("fileloader_kinds");
  dir.write("Resource/a.png", testsupport::makePng(3, 2, 0xff0000ff));
  dir.write("Resource/fight/fight.pkg", platform::package::PackageWriter("fight").definition("s", "sound", {1}).write());
  dir.write("Data/t.dat", "raw");

  Outcome op, ok, ob;
  FileLoader pic(FileLoader::Kind::Picture), pkg(FileLoader::Kind::Package), raw(FileLoader::Kind::Bytes);
  // The file was written without the ?v=7 suffix, so this load succeeds only if the query is
  // dropped from the path.
  pic.load("./Resource/a.png?v=7", listen(op));
  pkg.load("Resource/fight/fight.pkg", listen(ok));
  raw.load("./Data/t.dat", listen(ob));
  EXPECT_EQ(op.complete + ok.complete + ob.complete, 0);  // never inside load()
  frame();
  EXPECT_EQ(op.complete, 1);
  EXPECT_EQ(op.progress, 1);
  ASSERT_TRUE(pic.picture());
  EXPECT_EQ(pic.picture()->w, 3);
  EXPECT_EQ(pic.picture()->h, 2);
  EXPECT_EQ(ok.complete, 1);
  ASSERT_TRUE(pkg.package());
  EXPECT_TRUE(pkg.package()->hasDefinition("s"));
  EXPECT_EQ(ob.complete, 1);
  EXPECT_EQ(platform::bytesToText(*raw.bytes()), "raw");
}

TEST_F(FileLoaderTest, ErrorsAndClose) {
  testsupport::TempAppDir dir("fileloader_errors");
  dir.write("Resource/bad.png", "not a png");
  Outcome missing, bad, closed, escape;
  FileLoader a(FileLoader::Kind::Bytes), b(FileLoader::Kind::Picture), c(FileLoader::Kind::Bytes),
      d(FileLoader::Kind::Bytes);
  a.load("./Resource/none.dat", listen(missing));
  // This file exists and can be read, so the error comes from decoding it as a picture.
  b.load("./Resource/bad.png", listen(bad));
  c.load("./Resource/bad.png", listen(closed));
  d.load("../etc/passwd", listen(escape));
  // The first close() finds a pending load and cancels it; the second has nothing left to cancel
  // and returns false.
  EXPECT_TRUE(c.close());
  EXPECT_FALSE(c.close());
  frame();
  EXPECT_EQ(missing.error, 1);
  EXPECT_EQ(bad.error, 1);
  EXPECT_EQ(escape.error, 1);
  EXPECT_EQ(closed.error + closed.complete + closed.progress, 0);
}

TEST_F(FileLoaderTest, ALoaderDestroyedBeforeTheAnswerReportsNothing) {
  testsupport::TempAppDir dir("fileloader_destroyed");
  dir.write("x.dat", "x");
  Outcome o;
  {
    // The loader dies at the end of this block with its answer pending, while o lives on outside
    // so that its counters can be read after the frame.
    FileLoader l(FileLoader::Kind::Bytes);
    l.load("x.dat", listen(o));
  }
  frame();
  EXPECT_EQ(o.complete + o.error, 0);
}

TEST(PreloaderChannel, DatagramsReachAListenerAndNobodyListeningIsFine) {
  const std::string dir = std::string(std::getenv("JH_TEST_OUTPUT") ? std::getenv("JH_TEST_OUTPUT") : "/tmp");
  platform::Settings::instance().set("preloader.dir", dir);
  platform::Settings::instance().set("preloader.channel", "tessaro_test");
  platform::assets::DatagramPreloaderChannel channel;
  // The address is the directory, a slash and the channel name, for example /tmp/tessaro_test when
  // the variable is not set.
  EXPECT_EQ(channel.address(), dir + "/tessaro_test");
  ::unlink(channel.address().c_str());
  channel.send("pause", {});  // nobody listens yet: silently dropped

  int fd = ::socket(AF_UNIX, SOCK_DGRAM, 0);
  sockaddr_un at{};
  at.sun_family = AF_UNIX;
  std::strcpy(at.sun_path, channel.address().c_str());
  // bind() creates the socket file and fails if the path already exists, which is why a leftover
  // is unlinked first.
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&at), sizeof(at)), 0);
  channel.send("add", {platform::Value::object({{"path", "./a.png"}, {"priority", 1}})});
  char buf[512];
  // MSG_DONTWAIT makes a missing datagram fail the next assertion instead of hanging the test.
  const ssize_t n = ::recv(fd, buf, sizeof(buf), MSG_DONTWAIT);
  ASSERT_GT(n, 0);
  // recv() adds no terminator, so the text is bounded by the n bytes received.
  auto msg = platform::json::parse(std::string_view(buf, static_cast<std::size_t>(n)));
  ASSERT_TRUE(msg.ok);
  EXPECT_EQ(msg.value["msg"].asString(), "add");
  EXPECT_EQ(msg.value["args"][0]["path"].asString(), "./a.png");
  ::close(fd);
  ::unlink(channel.address().c_str());
  channel.send("resume", {});  // the listener is gone again
  // The settings are one shared instance, so the values set here would otherwise reach later
  // tests.
  platform::Settings::instance().clear();
}
