// The device files the client reads back: "settings.json", "passport.txt" (with its legacy
// password line moved into the encrypted store) and the sound-settings file, as each reader of
// them sees it. Input: one selector byte, then the file's bytes.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "data/ClientDataManager.h"
#include "modules/gameSet/SoundSettings.h"
#include "modules/start/ServerPick.h"
#include "modules/start/logic/SoundAtLogin.h"
#include "platform/settings/Settings.h"
#include "platform/storage/Storage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const auto bytes = fuzzsupport::text(data + 1, size - 1);
  const auto dir = fuzzsupport::scratch() / "storage";
  platform::Storage::setDirectory(dir);
  switch (data[0] % 4) {
    case 0: {
      const auto path = fuzzsupport::scratch() / "settings.json";
      fuzzsupport::writeFile(path, bytes);
      auto& settings = platform::Settings::instance();
      settings.clear();
      settings.loadFile(path.string());
      (void)settings.getInt("net.frame_cap", 1);
      (void)settings.getString("game.host", "");
      settings.clear();
      break;
    }
    case 1:
      fuzzsupport::writeFile(dir / std::string(data::ClientDataManager::PASSPORT_DATA), bytes);
      (void)data::ClientDataManager::readLastAccount();
      (void)data::ClientDataManager::readLastAccount();
      break;
    case 2:
      fuzzsupport::writeFile(dir / std::string(data::ClientDataManager::SERVER_DATA), bytes);
      (void)modules::start::savedServerId();
      break;
    default: {
      data::ClientDataManager::setServerName("fuzz");
      fuzzsupport::writeFile(dir / data::ClientDataManager::MUSIC_CONFIG_FILE, bytes);
      (void)data::ClientDataManager::readSoundSettings();
      (void)modules::start::logic::SoundAtLogin::read();
      const auto file = modules::gameSet::SoundSettings::readFile();
      (void)modules::gameSet::SoundSettings::isOn(file, "music");
      break;
    }
  }
  return 0;
}
