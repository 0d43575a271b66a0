#pragma once
// Process-wide state of the run, read and written directly by name. The shared asset manager is
// declared beside the asset classes.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class NativeStage;
}
namespace pugi {
class xml_node;
}

namespace core {
namespace net {
class BinarySocketNet;
}
class CustomAssetManager;

// One resource of a group: id is the group name, "_" and the entry's id attribute.
struct ResEntry {
  std::string id;
  std::string type;
  std::string path;
};

class Global {
 public:
  static inline platform::NativeStage* STAGE = nullptr;
  static inline std::int32_t GameWidth = 640;
  static inline std::int32_t GameHeight = 960;
  static inline std::map<std::string, std::vector<ResEntry>> MODULE_RES_LIST;
  static inline std::string nowMusic;
  static inline std::string passport;
  static inline std::string authKey;
  static inline std::string serverName;
  static inline std::string serverId;
  static inline std::vector<std::string> guide;
  static inline bool guideOver = false;
  static inline std::string DEVICEMODE;
  static inline bool IsLowerDevice = false;
  static inline net::BinarySocketNet* SOCKET = nullptr;
  static inline std::int32_t GameOffsetX = 0;
  static inline std::int32_t GameOffsetY = 0;
  static inline double GameScale = 1;
  // The shared asset manager (scale 1, no mipmaps), made on first use, never replaced.
  static CustomAssetManager& assetManager();

  // The tutorial slots from a role's guide_setp ("," separated): guide, and guideOver when slots
  // 0 to 3 are all "0" (a missing slot is not done).
  static void setGuide(std::string_view guideSetp);
  // The slot's text, "" when the list is shorter.
  static std::string guideSlot(std::size_t index);
  // Grows the list with "" when it is shorter.
  static void setGuideSlot(std::size_t index, std::string value);

  // Stores the text of each "l" child of the document's root element under its "name" attribute;
  // a later element of the same name replaces the earlier one.
  static void parseLanguage(const pugi::xml_node& doc);
  // Parses the XML text first; malformed text stores nothing (with a trace).
  static bool parseLanguage(std::string_view xmlText);
  // "" for a key never stored.
  static std::string getLanguage(const std::string& key);

  // Called once the GPU root exists; nothing to do yet.
  static void initScale() {}

 private:
  static std::map<std::string, std::string>& languages();
};

}  // namespace core
