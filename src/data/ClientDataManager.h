#pragma once
// Device files in the storage directory: last server, last account, the cached configuration
// archive with its version file, and the per-server sound settings.
#include <optional>
#include <string>
#include <string_view>

#include "platform/formats/Bytes.h"
#include "platform/value/Value.h"

namespace data {

class ClientDataManager {
 public:
  ClientDataManager() = delete;

  static constexpr std::string_view SERVER_DATA = "server.txt";
  static constexpr std::string_view PASSPORT_DATA = "passport.txt";
  // Set at login for the chosen server (empty before): "config_" + MD5(name) + ".zip", "sound_" + MD5(name) + ".txt".
  static inline std::string CONFIG_DATA;
  static inline std::string MUSIC_CONFIG_FILE;
  static void setServerName(std::string_view serverName);

  // The file's text; a missing file is created empty and reads as null.
  static platform::Value getData(std::string_view name);
  static bool saveData(std::string_view name, std::string_view text);
  // The file's bytes, or nothing (no file is created).
  static std::optional<platform::Bytes> getBinaryData(std::string_view name);
  static bool saveBinaryData(std::string_view name, const platform::Bytes& bytes);

  // The archive name up to its first "." + "_ver.txt".
  static std::string versionFileName(std::string_view archiveName);
  // True when the archive is on disk and its version file holds exactly this version. Only answers.
  static bool isExistsConfigData(std::string_view archiveName, std::string_view version);
  // Saves a downloaded archive whole, then records its version; a failed save leaves the old version,
  // so a partial download never counts as current.
  static bool saveConfigArchive(std::string_view archiveName, const platform::Bytes& bytes, std::string_view version);
  // For an archive that failed to parse: deletes it and its version so that it is fetched again.
  static void dropConfigArchive(std::string_view archiveName);

  // The last account as one unit: the passport in "passport.txt", the password in the encrypted store.
  struct Account {
    std::string passport;
    std::string password;
  };
  // Nothing when "passport.txt" is missing or empty. A legacy file with the password on a second
  // line is migrated: password into the encrypted store, file rewritten with the passport alone.
  static std::optional<Account> readLastAccount();
  static bool saveLastAccount(std::string_view passport, std::string_view password);
  static constexpr std::string_view PASSWORD_ITEM = "last_account.password";

  // Sound settings of MUSIC_CONFIG_FILE: missing, empty or unreadable means all on; otherwise a
  // member is on only when it is 1 (or "1").
  struct SoundSettings {
    bool music = true;
    bool sound = true;
    bool fight = true;  // dungeon encounter fights at once
  };
  static SoundSettings readSoundSettings();
  static bool saveSoundSettings(const SoundSettings& settings);
};

}  // namespace data
