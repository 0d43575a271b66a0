/*
 * Runs the file storage and the encrypted item store against a temporary directory on the real
 * file system, using file modes, links, FIFOs and a forked process. The plain tests go through the
 * static Storage calls. The encrypted ones open a new EncryptedStore for most reads, so a value
 * has to come back from disk and not from the object that wrote it. Tests that plant odd files do
 * so before the call under test, then check both the result and what is left on disk.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/settings/Settings.h"
#include "platform/storage/EncryptedStore.h"
#include "platform/storage/Storage.h"
#include "support/storage/TempStorage.h"

using platform::Bytes;
using platform::EncryptedStore;
using platform::Storage;

// The text mixes Chinese characters with a CRLF, so a conversion of line ends or encoding would
// show. The second, shorter write must leave no tail of the first.
TEST(Storage, TextAndBytesRoundTripAndReplace) {
  testsupport::TempStorage tmp;
  EXPECT_FALSE(Storage::exists("a.txt"));
  EXPECT_FALSE(Storage::readText("a.txt").has_value());
  ASSERT_TRUE(Storage::writeText("a.txt", "第一行\r\nsecond"));
  EXPECT_EQ(*Storage::readText("a.txt"), "第一行\r\nsecond");
  ASSERT_TRUE(Storage::writeText("a.txt", "x"));
  EXPECT_EQ(tmp.read("a.txt"), "x");

  // Zero bytes at the start and in the middle catch code that treats the data as a C string. The
  // empty file below must read as an empty string, which is distinct from the no-value result of
  // an absent file.
  Bytes bytes{0, 1, 0xff, 0, 7};
  ASSERT_TRUE(Storage::writeBytes("b.zip", bytes));
  EXPECT_EQ(*Storage::readBytes("b.zip"), bytes);
  ASSERT_TRUE(Storage::writeText("empty.txt", ""));
  EXPECT_EQ(*Storage::readText("empty.txt"), "");
}

TEST(Storage, WritesLeaveNoTemporaryFilesBehind) {
  testsupport::TempStorage tmp;
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Storage::writeText("v.txt", std::to_string(i)));
  // Three writes to one name must leave one directory entry; a leftover working file from any of
  // them would raise the count.
  int files = 0;
  for (auto& e : std::filesystem::directory_iterator(tmp.dir())) {
    (void)e;
    ++files;
  }
  EXPECT_EQ(files, 1);
}

TEST(Storage, RefusesNamesThatLeaveTheDirectory) {
  testsupport::TempStorage tmp;
  // Covers the empty name, the two dot names and both kinds of slash. Reading and writing have to
  // refuse alike, and the check after the loop looks where "../x.txt" would have landed.
  for (const char* bad : {"", ".", "..", "../x.txt", "a/b.txt", "a\\b"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(Storage::writeText(bad, "x"));
    EXPECT_FALSE(Storage::readText(bad).has_value());
  }
  EXPECT_FALSE(std::filesystem::exists(tmp.dir().parent_path() / "x.txt"));
}

TEST(Storage, DirectoryComesFromTheSettingWhenNotOverridden) {
  testsupport::TempStorage tmp;
  // An empty path drops the override, so the next directory() call falls back to the setting. That
  // call must also create the directory, since nothing here makes it.
  Storage::setDirectory({});
  auto sub = tmp.dir() / "from-setting";
  platform::Settings::instance().set("storage.dir", sub.string());
  EXPECT_EQ(Storage::directory(), sub);
  EXPECT_TRUE(std::filesystem::is_directory(sub));
  // Settings is a shared instance, so the value is cleared for the tests that follow.
  platform::Settings::instance().set("storage.dir", platform::Value());
}

class EncryptedStoreTest : public ::testing::Test {
 protected:
  testsupport::TempStorage tmp;
  EncryptedStore store() { return EncryptedStore(tmp.dir(), "secure.dat", "secure.key"); }
};

TEST_F(EncryptedStoreTest, KeepsItemsSealedWithAnOwnerOnlyKey) {
  auto s = store();
  EXPECT_FALSE(s.getItem("pw").has_value());
  EXPECT_EQ(s.lastStatus(), EncryptedStore::Status::Missing);
  ASSERT_TRUE(s.setItem("pw", "secret-密码"));
  ASSERT_TRUE(s.setItem("other", "2"));
  // Read through a second store object, which shows that adding "other" kept "pw" in the file.
  EXPECT_EQ(*store().getItem("pw"), "secret-密码");
  EXPECT_EQ(*store().getItem("other"), "2");

  struct stat st {};
  ASSERT_EQ(::stat(s.keyPath().c_str(), &st), 0);
  // The mask drops the file type bits that stat also reports in st_mode, leaving only the
  // permissions.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(std::filesystem::file_size(s.keyPath()), 32u);
  // Only the ASCII part of the value is searched for; finding it would mean that the item lies in
  // the file unsealed.
  EXPECT_EQ(tmp.read("secure.dat").find("secret"), std::string::npos);

  ASSERT_TRUE(s.removeItem("pw"));
  EXPECT_FALSE(store().getItem("pw").has_value());
  EXPECT_EQ(*store().getItem("other"), "2");
}

TEST_F(EncryptedStoreTest, RefusesATamperedOrForeignFileCleanly) {
  ASSERT_TRUE(store().setItem("pw", "secret"));
  std::string good = tmp.read("secure.dat");

  struct Case {
    const char* name;
    std::string content;
  };
  // Each case starts from a valid file and changes one thing: a single bit in the middle, a single
  // bit of the last byte, or the length. The last two were never sealed at all.
  std::string flipped = good;
  flipped[good.size() / 2] ^= 0x01;
  std::string badTag = good;
  badTag.back() ^= 0x80;
  std::vector<Case> cases = {{"flipped byte", flipped},
                             {"bad tag", badTag},
                             {"truncated", good.substr(0, 20)},
                             {"empty", ""},
                             {"plain json", "{\"pw\":\"x\"}"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tmp.write("secure.dat", c.content);
    auto s = store();
    EXPECT_FALSE(s.getItem("pw").has_value());
    // Refused, not Missing: a caller can tell a file that will not open from one that does not
    // exist, although both give no value.
    EXPECT_EQ(s.lastStatus(), EncryptedStore::Status::Refused);
  }

  // Another install's key cannot open it either.
  tmp.write("secure.dat", good);
  std::filesystem::remove(tmp.file("secure.key"));
  EXPECT_FALSE(store().getItem("pw").has_value());

  // A refused file is replaced by the next write.
  auto s = store();
  // The key file was removed above, so reading the new value back through another store also needs
  // a key on disk again.
  ASSERT_TRUE(s.setItem("pw", "new"));
  EXPECT_EQ(*store().getItem("pw"), "new");
}

TEST_F(EncryptedStoreTest, NarrowsAWidenedKeyFile) {
  ASSERT_TRUE(store().setItem("pw", "secret"));
  ::chmod(tmp.file("secure.key").c_str(), 0644);
  // Opening and reading is the only step between the widening and the mode check, so that step has
  // to bring the key back to 0600 while still returning the item.
  EXPECT_EQ(*store().getItem("pw"), "secret");
  struct stat st {};
  ::stat(tmp.file("secure.key").c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// Storage names that are not regular files read as absent and the things they name stay untouched.
class StorageFileKinds : public EncryptedStoreTest {
 protected:
  // A sibling of the temporary directory, named after it, so that link targets lie outside
  // storage. Cleaning up the directory would not cover it, hence the removal in TearDown, which
  // does nothing when a test made no such file.
  std::filesystem::path outside() const { return tmp.dir().parent_path() / (tmp.dir().filename().string() + "-target"); }
  void TearDown() override { std::filesystem::remove(outside()); }
  void writeOutside(const std::string& content, unsigned mode) const {
    std::FILE* f = std::fopen(outside().c_str(), "wb");
    // A failed ASSERT returns from this helper only; the calling test goes on.
    ASSERT_NE(f, nullptr);
    std::fwrite(content.data(), 1, content.size(), f);
    std::fclose(f);
    ::chmod(outside().c_str(), mode);
  }
  // stat follows links, so this gives the mode of a link's target. If the call fails, the zeroed
  // struct gives 0, which matches no expected mode.
  unsigned modeOf(const std::filesystem::path& p) const {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_mode & 0777;
  }
};

TEST_F(StorageFileKinds, ASymlinkedKeyFileIsNeitherReadNorNarrowed) {
  ASSERT_TRUE(store().setItem("pw", "secret"));
  const std::string key = tmp.read("secure.key");
  // The target holds the real key, so following the link would open the store. A refusal therefore
  // shows that the link itself was turned down, and mode 0644 would reveal any narrowing done
  // through it.
  writeOutside(key, 0644);
  std::filesystem::remove(tmp.file("secure.key"));
  std::filesystem::create_symlink(outside(), tmp.file("secure.key"));
  auto s = store();
  EXPECT_FALSE(s.getItem("pw").has_value());
  EXPECT_EQ(s.lastStatus(), EncryptedStore::Status::Refused);
  EXPECT_EQ(modeOf(outside()), 0644u);
  // The next write replaces the link with a key file of its own; the target keeps its bytes.
  ASSERT_TRUE(s.setItem("pw", "new"));
  EXPECT_FALSE(std::filesystem::is_symlink(tmp.file("secure.key")));
  EXPECT_EQ(*store().getItem("pw"), "new");
  EXPECT_EQ(modeOf(outside()), 0644u);
  std::ifstream in(outside(), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), key);
}

TEST_F(StorageFileKinds, FifosAndLinksUnderStorageNamesReadAsAbsent) {
  ASSERT_EQ(::mkfifo(tmp.file("secure.dat").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo(tmp.file("server.txt").c_str(), 0600), 0);
  // Nothing writes into these FIFOs: a read that opened them would wait for good.
  auto s = store();
  EXPECT_FALSE(s.getItem("pw").has_value());
  // A FIFO counts as no file, so the status is Missing, unlike the linked key above, which is
  // Refused.
  EXPECT_EQ(s.lastStatus(), EncryptedStore::Status::Missing);
  EXPECT_FALSE(Storage::readText("server.txt").has_value());
  EXPECT_FALSE(Storage::exists("server.txt"));

  writeOutside("outside secret", 0600);
  std::filesystem::create_symlink(outside(), tmp.file("passport.txt"));
  EXPECT_FALSE(Storage::readText("passport.txt").has_value());
  EXPECT_FALSE(Storage::exists("passport.txt"));
  std::filesystem::create_directory(tmp.file("config.zip"));
  EXPECT_FALSE(Storage::readBytes("config.zip").has_value());

  // A write replaces the odd file with a regular one.
  ASSERT_TRUE(s.setItem("pw", "x"));
  EXPECT_EQ(*store().getItem("pw"), "x");
  ASSERT_TRUE(Storage::writeText("passport.txt", "u1"));
  EXPECT_EQ(*Storage::readText("passport.txt"), "u1");
  std::ifstream in(outside(), std::ios::binary);
  // The write to "passport.txt" must replace the link itself; writing through it would have put
  // "u1" here.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "outside secret");
}

TEST(Storage, LeftOversOfInterruptedWritesAreRemovedAtFirstUse) {
  testsupport::TempStorage tmp;
  // A process id that no longer runs.
  const pid_t child = ::fork();
  // _exit skips the exit handlers and buffered output inherited from the test process. The wait
  // below reaps the child, since an unreaped one would still hold its process id.
  if (child == 0) ::_exit(0);
  ASSERT_GT(child, 0);
  ::waitpid(child, nullptr, 0);
  const auto dir = tmp.dir() / "fresh";
  std::filesystem::create_directory(dir);
  auto put = [&](const std::string& name) { std::ofstream(dir / name) << "partial"; };
  const std::string dead = std::to_string(child), mine = std::to_string(::getpid());
  put("secure.dat.tmp-" + dead + "-1f2e");
  put("config_ab.zip.tmp-" + dead + "-9");
  put("secure.dat");
  put("notes.tmp-x");                     // not of the writer's form
  put("secure.key.tmp-" + mine + "-77");  // this process's own write in flight
  // The files are planted before the directory is set, because the clean-up happens when it is
  // first taken into use. Of the five, only the two that carry the dead process id may go.
  Storage::setDirectory(dir);
  EXPECT_EQ(Storage::directory(), dir);
  EXPECT_FALSE(std::filesystem::exists(dir / ("secure.dat.tmp-" + dead + "-1f2e")));
  EXPECT_FALSE(std::filesystem::exists(dir / ("config_ab.zip.tmp-" + dead + "-9")));
  EXPECT_TRUE(std::filesystem::exists(dir / "secure.dat"));
  EXPECT_TRUE(std::filesystem::exists(dir / "notes.tmp-x"));
  EXPECT_TRUE(std::filesystem::exists(dir / ("secure.key.tmp-" + mine + "-77")));
}
