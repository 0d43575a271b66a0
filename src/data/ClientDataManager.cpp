/*
 * Reads and writes the client's small files through Storage, and keeps the last password in
 * EncryptedStore. setServerName() has to run before the per-server files are used, since it fills
 * CONFIG_DATA and MUSIC_CONFIG_FILE. A configuration archive and its version file are handled as a
 * pair, and the archive counts as current only if both are there and the version matches.
 */
#include "data/ClientDataManager.h"

#include "platform/formats/Md5.h"
#include "platform/storage/EncryptedStore.h"
#include "platform/storage/Storage.h"
#include "platform/util/Trace.h"
#include "platform/value/Json.h"
#include "utils/Utils.h"

namespace data {

using platform::Storage;
using platform::Value;

void ClientDataManager::setServerName(std::string_view serverName) {
  // Hashing gives a name of fixed length in hex digits, so a server name with characters a file
  // name cannot hold still works.
  std::string digest = platform::md5::hex(serverName);
  CONFIG_DATA = utils::Utils::substitute("config_{0}.zip", digest);
  MUSIC_CONFIG_FILE = utils::Utils::substitute("sound_{0}.txt", digest);
}

Value ClientDataManager::getData(std::string_view name) {
  auto text = Storage::readText(name);
  if (text) return Value(*text);
  // Only a missing file is created; one that exists but could not be read is not overwritten with
  // empty text.
  if (!Storage::exists(name)) Storage::writeText(name, "");
  return Value::null();
}

bool ClientDataManager::saveData(std::string_view name, std::string_view text) { return Storage::writeText(name, text); }

std::optional<platform::Bytes> ClientDataManager::getBinaryData(std::string_view name) {
  return Storage::readBytes(name);
}

bool ClientDataManager::saveBinaryData(std::string_view name, const platform::Bytes& bytes) {
  return Storage::writeBytes(name, bytes);
}

std::string ClientDataManager::versionFileName(std::string_view archiveName) {
  // "config_ab.zip" gives "config_ab_ver.txt". Without a dot, find() returns npos and the whole
  // name is kept.
  return std::string(archiveName.substr(0, archiveName.find('.'))) + "_ver.txt";
}

bool ClientDataManager::isExistsConfigData(std::string_view archiveName, std::string_view version) {
  if (!Storage::exists(archiveName)) return false;
  auto stored = Storage::readText(versionFileName(archiveName));
  // An empty version file never matches, even when the version asked for is empty too.
  return stored && !stored->empty() && *stored == version;
}

bool ClientDataManager::saveConfigArchive(std::string_view archiveName, const platform::Bytes& bytes,
                                          std::string_view version) {
  if (!saveBinaryData(archiveName, bytes)) return false;
  return Storage::writeText(versionFileName(archiveName), version);
}

void ClientDataManager::dropConfigArchive(std::string_view archiveName) {
  // The version goes first: an archive without a version never counts as current.
  Storage::remove(versionFileName(archiveName));
  Storage::remove(archiveName);
}

std::optional<ClientDataManager::Account> ClientDataManager::readLastAccount() {
  Value file = getData(PASSPORT_DATA);
  if (!file.isString() || file.asString().empty()) return std::nullopt;
  const std::string& text = file.asString();
  auto store = platform::EncryptedStore::inStorage();
  Account account;
  std::size_t br = text.find("\r\n");
  // Without a line break br is npos, and substr takes the whole text as the passport.
  account.passport = text.substr(0, br);
  if (br != std::string::npos) {
    account.password = text.substr(br + 2);
    // Anything after a second line break is cut off: "bob\r\npw\r\n" has br at 3, the rest from 5
    // is "pw\r\n", and the password becomes "pw".
    account.password = account.password.substr(0, account.password.find("\r\n"));
    // Rewrite only once the password is safe in the store: a failure keeps the old file as it was.
    if (store.setItem(PASSWORD_ITEM, account.password)) {
      JH_TRACE("data", "moved the last account's password into the encrypted store");
      Storage::writeText(PASSPORT_DATA, account.passport);
    }
    // Tested only after the migration, so a password under an empty first line is still moved out
    // of the plain file.
    if (account.passport.empty()) return std::nullopt;
    return account;
  }
  // A file of one line has its password in the store; if none is found there, the account comes
  // back with an empty one.
  account.password = store.getItem(PASSWORD_ITEM).value_or("");
  return account;
}

bool ClientDataManager::saveLastAccount(std::string_view passport, std::string_view password) {
  auto store = platform::EncryptedStore::inStorage();
  bool ok = store.setItem(PASSWORD_ITEM, password);
  // The write stands before "&& ok" so that the passport is saved even when the store refuses the
  // password; the result is true only if both succeeded.
  return Storage::writeText(PASSPORT_DATA, passport) && ok;
}

ClientDataManager::SoundSettings ClientDataManager::readSoundSettings() {
  SoundSettings s;
  // Before setServerName() there is no file to read, and the defaults of the struct, all on, are
  // returned.
  if (MUSIC_CONFIG_FILE.empty()) return s;
  auto text = Storage::readText(MUSIC_CONFIG_FILE);
  if (!text || text->empty()) return s;
  auto parsed = platform::json::parse(*text);
  if (!parsed.ok || !parsed.value.isObject()) {
    JH_TRACE("data", "sound settings unreadable; all on");
    return s;
  }
  // 1 (or "1") is on; anything else, a missing member included, is off.
  auto flag = [&](const char* key) { return parsed.value.get(key).looseEquals(Value(1)); };
  // Once an object has been parsed the defaults no longer count: {"music":1} turns music on and
  // both sound and fight off.
  s.music = flag("music");
  s.sound = flag("sound");
  s.fight = flag("fight");
  return s;
}

bool ClientDataManager::saveSoundSettings(const SoundSettings& s) {
  if (MUSIC_CONFIG_FILE.empty()) return false;
  // Written as 1 and 0 rather than true and false, the form readSoundSettings() compares with.
  Value obj = Value::object({{"music", s.music ? 1 : 0}, {"sound", s.sound ? 1 : 0}, {"fight", s.fight ? 1 : 0}});
  return Storage::writeText(MUSIC_CONFIG_FILE, platform::json::stringify(obj));
}

}  // namespace data
