/*
 * Checks the small local files that the client keeps: plain text, a configuration archive with its
 * version, the last account and the sound switches. Each test works in a temporary storage
 * directory and looks at the files themselves as well as at the returned values. The archive and
 * sound file names are static and depend on the chosen server, so they are cleared after each
 * test.
 */
#include <gtest/gtest.h>

#include "data/ClientDataManager.h"
#include "platform/formats/Md5.h"
#include "platform/storage/EncryptedStore.h"
#include "support/storage/TempStorage.h"

using data::ClientDataManager;

namespace {

class LocalFiles : public ::testing::Test {
 protected:
  testsupport::TempStorage tmp;
  void TearDown() override {
    // Left set, these names would carry over to the next test, and the sound test relies on
    // starting without a file name.
    ClientDataManager::CONFIG_DATA.clear();
    ClientDataManager::MUSIC_CONFIG_FILE.clear();
  }
};

TEST_F(LocalFiles, TextFilesAreCreatedEmptyOnFirstRead) {
  // The first read of a missing file gives null and creates the file; the second finds it and
  // gives an empty text. Binary reads create nothing.
  EXPECT_TRUE(ClientDataManager::getData(ClientDataManager::SERVER_DATA).isNull());
  EXPECT_TRUE(tmp.exists("server.txt"));
  EXPECT_EQ(ClientDataManager::getData("server.txt").asString(), "");
  ASSERT_TRUE(ClientDataManager::saveData("server.txt", "12"));
  EXPECT_EQ(ClientDataManager::getData("server.txt").asString(), "12");
  EXPECT_FALSE(ClientDataManager::getBinaryData("none.zip").has_value());
  EXPECT_FALSE(tmp.exists("none.zip"));
}

TEST_F(LocalFiles, NamesPerServer) {
  ClientDataManager::setServerName("江湖一区");
  // The hash turns any server name into plain characters fit for a file name. The version file has
  // the archive's name with "_ver.txt" in place of ".zip".
  std::string md5 = platform::md5::hex("江湖一区");
  EXPECT_EQ(ClientDataManager::CONFIG_DATA, "config_" + md5 + ".zip");
  EXPECT_EQ(ClientDataManager::MUSIC_CONFIG_FILE, "sound_" + md5 + ".txt");
  EXPECT_EQ(ClientDataManager::versionFileName(ClientDataManager::CONFIG_DATA), "config_" + md5 + "_ver.txt");
}

TEST_F(LocalFiles, VersionIsRecordedOnlyAfterTheArchiveIsSaved) {
  const std::string zip = "config_abc.zip";
  platform::Bytes archive{'P', 'K', 3, 4};
  ASSERT_TRUE(ClientDataManager::saveConfigArchive(zip, archive, "12"));
  EXPECT_EQ(tmp.read("config_abc_ver.txt"), "12");
  // An archive counts as present only if it exists and its recorded version equals the one asked
  // for. Asking for 13 while 12 is recorded gives false and leaves the record alone.
  EXPECT_TRUE(ClientDataManager::isExistsConfigData(zip, "12"));
  EXPECT_FALSE(ClientDataManager::isExistsConfigData(zip, "13"));
  EXPECT_EQ(tmp.read("config_abc_ver.txt"), "12");  // the test only answers
  ASSERT_TRUE(ClientDataManager::saveConfigArchive(zip, archive, "13"));
  EXPECT_TRUE(ClientDataManager::isExistsConfigData(zip, "13"));

  // Archive gone, version file still there: not current, and the file is left as it is.
  std::filesystem::remove(tmp.file(zip));
  EXPECT_FALSE(ClientDataManager::isExistsConfigData(zip, "13"));
  EXPECT_EQ(tmp.read("config_abc_ver.txt"), "13");

  // An empty version never matches; a dropped archive must be fetched again.
  ASSERT_TRUE(ClientDataManager::saveConfigArchive(zip, archive, ""));
  // Recorded and wanted version are equal here, both empty, and the answer is still no.
  EXPECT_FALSE(ClientDataManager::isExistsConfigData(zip, ""));
  ASSERT_TRUE(ClientDataManager::saveConfigArchive(zip, archive, "14"));
  // Both files go, so no version is left that speaks for a missing archive.
  ClientDataManager::dropConfigArchive(zip);
  EXPECT_FALSE(tmp.exists(zip));
  EXPECT_FALSE(tmp.exists("config_abc_ver.txt"));
  EXPECT_FALSE(ClientDataManager::isExistsConfigData(zip, "14"));
}

TEST_F(LocalFiles, AFailedArchiveSaveKeepsTheOldVersion) {
  const std::string zip = "config_abc.zip";
  ASSERT_TRUE(ClientDataManager::saveConfigArchive(zip, {1}, "12"));
  // A directory in the archive's place makes the write fail.
  std::filesystem::remove(tmp.file(zip));
  std::filesystem::create_directory(tmp.file(zip));
  // The entry inside makes the directory non-empty, so it can be neither written as a file nor
  // simply removed or replaced by one.
  std::filesystem::create_directory(tmp.file(zip) / "x");
  EXPECT_FALSE(ClientDataManager::saveConfigArchive(zip, {2}, "13"));
  // The version stays at 12 because it is written only after the archive. In the other order the
  // record would claim 13 for an archive that was never stored.
  EXPECT_EQ(tmp.read("config_abc_ver.txt"), "12");
}

TEST_F(LocalFiles, LastAccountKeepsThePasswordOutOfThePlainFile) {
  EXPECT_FALSE(ClientDataManager::readLastAccount().has_value());
  ASSERT_TRUE(ClientDataManager::saveLastAccount("hero01", "pa55"));
  // The plain file holds the account name alone; the password comes back from the encrypted store.
  EXPECT_EQ(tmp.read("passport.txt"), "hero01");
  auto account = ClientDataManager::readLastAccount();
  ASSERT_TRUE(account.has_value());
  EXPECT_EQ(account->passport, "hero01");
  EXPECT_EQ(account->password, "pa55");
}

TEST_F(LocalFiles, LegacyPassportFileIsMigrated) {
  // The old form has the account on the first line and the password on the second. The first read
  // returns both, moves the password into the encrypted store and cuts the file down to the
  // account.
  tmp.write("passport.txt", "old_user\r\nold_pw");
  auto account = ClientDataManager::readLastAccount();
  ASSERT_TRUE(account.has_value());
  EXPECT_EQ(account->passport, "old_user");
  EXPECT_EQ(account->password, "old_pw");
  EXPECT_EQ(tmp.read("passport.txt"), "old_user");
  EXPECT_EQ(*platform::EncryptedStore::inStorage().getItem(ClientDataManager::PASSWORD_ITEM), "old_pw");
  // The next start reads the moved password.
  account = ClientDataManager::readLastAccount();
  ASSERT_TRUE(account.has_value());
  EXPECT_EQ(account->password, "old_pw");
}

TEST_F(LocalFiles, AnEmptyAccountLineIsNoAccount) {
  tmp.write("passport.txt", "\r\npw");
  EXPECT_FALSE(ClientDataManager::readLastAccount().has_value());
  // Although no account is returned, the file has been rewritten, so the password line does not
  // stay behind in plain text.
  EXPECT_EQ(tmp.read("passport.txt"), "");
  EXPECT_EQ(tmp.read("passport.txt").find("pw"), std::string::npos);
}

TEST_F(LocalFiles, SoundSettings) {
  // Before a server is chosen there is no file to use.
  EXPECT_FALSE(ClientDataManager::saveSoundSettings({}));
  ClientDataManager::setServerName("s1");
  struct Case {
    const char* file;  // nullptr: no file
    bool music, sound, fight;
  };
  // A missing, empty or unparsable file switches everything on. Once the text parses, a switch is
  // on only for 1 or "1": the values 2, "on" and null, and a missing key, all mean off, so {}
  // turns off all three.
  const Case cases[] = {{nullptr, true, true, true},
                        {"", true, true, true},
                        {R"({"music":0,"sound":1,"fight":0})", false, true, false},
                        {R"({"music":"1","sound":"0"})", true, false, false},
                        {R"({"music":2,"sound":"on","fight":null})", false, false, false},
                        {R"({})", false, false, false},
                        {"not json", true, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file ? c.file : "(none)");
    // Removes the file of the case before, so that a row with nullptr really runs without one.
    std::filesystem::remove(tmp.file(ClientDataManager::MUSIC_CONFIG_FILE));
    if (c.file) tmp.write(ClientDataManager::MUSIC_CONFIG_FILE, c.file);
    auto s = ClientDataManager::readSoundSettings();
    EXPECT_EQ(s.music, c.music);
    EXPECT_EQ(s.sound, c.sound);
    EXPECT_EQ(s.fight, c.fight);
  }
  ASSERT_TRUE(ClientDataManager::saveSoundSettings({true, false, true}));
  // The switches are written as the numbers 1 and 0, which the reader above takes back as on and
  // off.
  EXPECT_EQ(tmp.read(ClientDataManager::MUSIC_CONFIG_FILE), R"({"music":1,"sound":0,"fight":1})");
}

}  // namespace
