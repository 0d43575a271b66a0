#pragma once
// The client's path settings, resource version texts and the dungeon auto-fight switch.
#include <cstdint>
#include <string>

namespace core {

class Config {
 public:
  static inline std::string RES_PATH = "./Resource/";
  static inline std::string IMAGES_PATH = "./Images/";
  // When not empty, loads append "?v=" and the text.
  static inline std::string RESOURCE_VER;
  static inline std::string IMAGES_VER;
  // Dungeon auto-fight: on until the player's sound settings turn it off.
  static inline bool fubenFight = true;

  // Kept for completeness; nothing reads them.
  static inline std::string DATA_PATH = "./Data/";
  static inline std::string LANG = "zh_CN";
  static inline std::int32_t SOCKET_TYPE = 1;
  static inline std::string SERVER_IP;  // from the settings, see loadSettings()
  static inline std::int32_t SERVER_PORT = 8090;
  static inline std::string DATA_VER;
  static inline std::string SOUND_VER;
  static inline std::string LANGUAGE_VER;
  static inline std::string HTTP_PATH;
  static inline std::string HTTP_PAY_PATH;
  static inline std::string BBS_URL;
  static inline std::string MAIN_URL;
  static inline std::string HELP_URL;
  static inline std::int32_t CHAT_MAX_MSG_COUNT = 100;
  static inline std::int32_t FightMapId = 10;
  static inline std::int32_t FightNodeId = 1008;
  static inline std::int32_t FightSkillId = 1;

  // Takes the host and port from the settings "config.server_ip" (default 127.0.0.1) and
  // "config.server_port" (default 8090).
  static void loadSettings();
};

}  // namespace core
