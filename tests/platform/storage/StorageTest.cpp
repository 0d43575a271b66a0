#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/settings/Settings.h"
#include "platform/storage/EncryptedStore.h"
#include "platform/storage/Storage.h"
#include "support/storage/TempStorage.h"

using platform::Bytes;
using platform::EncryptedStore;
using platform::Storage;

TEST(Storage, TextAndBytesRoundTripAndReplace) {
  testsupport::TempStorage tmp;
  EXPECT_FALSE(Storage::exists("a.txt"));
  EXPECT_FALSE(Storage::readText("a.txt").has_value());
  ASSERT_TRUE(Storage::writeText("a.txt", "第一行\r\nsecond"));
  EXPECT_EQ(*Storage::readText("a.txt"), "第一行\r\nsecond");
  ASSERT_TRUE(Storage::writeText("a.txt", "x"));
  EXPECT_EQ(tmp.read("a.txt"), "x");

  Bytes bytes{0, 1, 0xff, 0, 7};
  ASSERT_TRUE(Storage::writeBytes("b.zip", bytes));
  EXPECT_EQ(*Storage::readBytes("b.zip"), bytes);
  ASSERT_TRUE(Storage::writeText("empty.txt", ""));
  EXPECT_EQ(*Storage::readText("empty.txt"), "");
}

TEST(Storage, WritesLeaveNoTemporaryFilesBehind) {
  testsupport::TempStorage tmp;
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Storage::writeText("v.txt", std::to_string(i)));
  int files = 0;
  for (auto& e : std::filesystem::directory_iterator(tmp.dir())) {
    (void)e;
    ++files;
  }
  EXPECT_EQ(files, 1);
}

TEST(Storage, RefusesNamesThatLeaveTheDirectory) {
  testsupport::TempStorage tmp;
  for (const char* bad : {"", ".", "..", "../x.txt", "a/b.txt", "a\\b"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(Storage::writeText(bad, "x"));
    EXPECT_FALSE(Storage::readText(bad).has_value());
  }
  EXPECT_FALSE(std::filesystem::exists(tmp.dir().parent_path() / "x.txt"));
}

TEST(Storage, DirectoryComesFromTheSettingWhenNotOverridden) {
  testsupport::TempStorage tmp;
  Storage::setDirectory({});
  auto sub = tmp.dir() / "from-setting";
  platform::Settings::instance().set("storage.dir", sub.string());
  EXPECT_EQ(Storage::directory(), sub);
  EXPECT_TRUE(std::filesystem::is_directory(sub));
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
  EXPECT_EQ(*store().getItem("pw"), "secret-密码");
  EXPECT_EQ(*store().getItem("other"), "2");

  struct stat st {};
  ASSERT_EQ(::stat(s.keyPath().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(std::filesystem::file_size(s.keyPath()), 32u);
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
    EXPECT_EQ(s.lastStatus(), EncryptedStore::Status::Refused);
  }

  // Another install's key cannot open it either.
  tmp.write("secure.dat", good);
  std::filesystem::remove(tmp.file("secure.key"));
  EXPECT_FALSE(store().getItem("pw").has_value());

  // A refused file is replaced by the next write.
  auto s = store();
  ASSERT_TRUE(s.setItem("pw", "new"));
  EXPECT_EQ(*store().getItem("pw"), "new");
}

TEST_F(EncryptedStoreTest, NarrowsAWidenedKeyFile) {
  ASSERT_TRUE(store().setItem("pw", "secret"));
  ::chmod(tmp.file("secure.key").c_str(), 0644);
  EXPECT_EQ(*store().getItem("pw"), "secret");
  struct stat st {};
  ::stat(tmp.file("secure.key").c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}
