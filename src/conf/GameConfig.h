#pragma once
// The client's fixed configuration: version, endpoints and the lookup arrays that turn data
// ids into names, stat keys and colours. Hosts and ports come from the settings
// ("game.account_host", "game.account_port", "game.store_account_host",
// "game.store_account_port", "game.host", "game.port"); choosing a server overwrites
// HOST, PORT, SERVER_NAME and rechange_addr at run time.
//
// In the arrays index 0 holds 0 (no id 0 exists); text arrays hold "0" there.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace conf {

class GameConfig {
 public:
  GameConfig() = delete;

  static constexpr const char* VER = "Ver:1.0.2";

  inline static std::string SERVER_LIST;
  inline static std::string FAST_REG_PASSPORT;
  inline static std::string REG_PASSPORT;
  inline static std::string PASSPORT_LOGIN;
  inline static std::string HOST;
  inline static int PORT = 9999;
  inline static std::string SERVER_NAME;
  inline static std::string rechange_addr;
  inline static int _addSpeedPrice = 10;

  static constexpr int MAX_LEARN_TIMES = 2;
  static constexpr const char* BODY_IMG_PATH = "./Resource/common/heroBody/";
  static constexpr std::array<int, 7> WASH_PRO_NUM = {1, 1, 2, 2, 3, 3, 4};

  static constexpr std::array<std::string_view, 5> HERO_COLOR = {"0", "绿", "蓝", "紫", "黄"};
  static constexpr std::array<std::string_view, 5> EQUIP_POS_TO_NAME = {"0", "攻击", "防御", "身法", "气血"};
  static constexpr std::array<std::string_view, 5> EQUIP_POS_TO_PRO_NAME = {"0", "attk", "df", "agile", "hp"};
  static constexpr std::array<std::string_view, 9> GEST_POS_TO_NAME = {"0",    "0",    "0",    "0",   "0",
                                                                       "攻击", "防御", "身法", "气血"};
  static constexpr std::array<std::string_view, 9> GEST_TYPE_TO_PRO = {"0",    "0",  "0",     "0", "0",
                                                                       "attk", "df", "agile", "hp"};
  static constexpr std::array<std::string_view, 19> PRO_TO_ID = {
      "0",    "气血", "身法", "攻击", "防御", "命中", "闪躲", "暴击",   "抗暴",   "破击",
      "格挡", "怒气", "合击", "援助", "医疗", "控制", "减伤率", "加伤率", "免控率"};
  static constexpr std::array<std::uint32_t, 5> WATH_ID_TO_COLOR = {0, 0x00E414, 0x01DCC2, 0xE001E6, 0xDDAF01};
  static constexpr std::array<int, 4> TOKEN_ID = {0, 239, 240, 241};
  static constexpr std::array<std::string_view, 3> SIDE_ID_TO_NAME = {"无", "正派", "邪派"};
  static constexpr std::array<std::string_view, 4> STUDENT_ID_TO_NAME = {"0", "游侠", "弟子", "师傅"};

  static const std::array<std::string_view, 202> REG_FRIST_NAMES;
  static const std::array<std::string_view, 226> REG_SECOND_NAMES;

  // Re-reads hosts and ports from the settings (after the settings file is loaded).
  static void applySettings();

  // "1.0.2": the part of VER after the colon.
  static std::string verNumber();
  // "?ver=1.0.2", the query of the server-list request.
  static std::string verQuery();
  // The store edition's server list on its own account host.
  static std::string storeServerList();

  // Surname at nearest(r1 x 201), given name at nearest(r2 x 225); r1, r2 in [0, 1).
  static std::string randomRoleName(double r1, double r2);

  // Safe lookups: an index outside the array gives the fallback.
  template <class T, std::size_t N>
  static T lookup(const std::array<T, N>& arr, long long index, T fallback = T()) {
    return index >= 0 && static_cast<unsigned long long>(index) < N ? arr[static_cast<std::size_t>(index)] : fallback;
  }
  // Index of a token item id in TOKEN_ID (0 for id 0, -1 when not a token).
  static int tokenIndexOf(int itemId);
};

}  // namespace conf
