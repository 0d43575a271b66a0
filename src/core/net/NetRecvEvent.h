#pragma once
// Names of the socket's events and of the battle, map, dungeon and challenge-mode replies.
// Values are the protocol's vocabulary; server ids are the request's mod in two digits
// followed by its act in three ("04012" answers mod 4, act 12).
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// clang-format off
#define JH_NET_RECV_EVENTS(X) \
  /* socket events */ \
  X(NET_CONNECT, "net_connect_msg") \
  X(NET_RECONNECT_READY, "net_reconnect_ready") \
  X(NET_CLOSE, "net_close_msg") \
  X(NET_IO_ERROR, "net_io_error_msg") \
  /* ids outside the rule */ \
  X(LOGIN_RETURN, "00101") \
  X(LOGIN_ENTER_GAME, "00102") \
  X(LOGIN_CREATE_ROLE, "00103") \
  X(LOGIN_REG_ERROR, "00104") \
  X(LOGIN_FIRST_ENTER_GAME, "00105") \
  X(KICK_BREAK, "00279") \
  X(HERO_ATTR_DATA, "00631") \
  X(DEBUG_DATA, "999999") \
  /* chat, tables and showcase */ \
  X(GET_PUBLIC_CHAT_MESSAGE, "05002") \
  X(GET_SYSTEM_CHAT_MESSAGE, "05003") \
  X(GET_CONFIG_DATA, "07001") \
  X(MAP_DB, "07002") \
  X(GATEWAY_DB, "07003") \
  X(STORY_DB, "07004") \
  X(ELITE_BIGMAP_DATA, "07005") \
  X(FUBEN_CONFIG_DATA, "07008") \
  X(GLOBAL_SHOW, "06057") \
  /* battles, stages, arena and dungeon (mod 4) */ \
  X(FIGHT_MEMBER_INIT, "04001") \
  X(FIGHT_BATTLE_ROUND, "04002") \
  X(FIGHT_VICTORY_DATA, "04003") \
  X(FIGHT_SAODANG_DATA, "04004") \
  X(GATEWAY_PERFECT_PASS_AWARD, "04005") \
  X(FIGHT_QIANGDIZI_DATA_3, "04006") \
  X(BIWUCHANG_RANKTOP_DATA, "04008") \
  X(FIGHT_BIWU_ZHANKUANG, "04009") \
  X(FIGHT_BIBUCHANG_DATA, "04010") \
  X(MAP_INIT_DATA, "04011") \
  X(BIWUCHANG_RANK_DATA, "04012") \
  X(BIWUCHANG_RIVAL_DATA, "04013") \
  X(BIWUCHANG_JIANGLI_DATA, "04014") \
  X(BIWUCHANG_CAOLIAN_LIST, "04015") \
  X(FIGHT_BIBUCHANG_CAOLIAN, "04016") \
  X(BIWUCHANG_CAOLIAN_LIST_1, "04017") \
  X(FIGHT_QIANGDIZI_DATA, "04018") \
  X(FIGHT_QIANGDIZI_DATA_1, "04019") \
  X(FIGHT_QIANGDIZI_DATA_2, "04020") \
  X(ELITE_BIGMAP_USERDATA, "04021") \
  X(BIWUCHANG_ZHANKUANG_DATA, "04023") \
  X(BIWUCHANG_CAOLIAN_POP_JIANGLI, "04024") \
  X(GEST_LOG, "04025") \
  X(FUBEN_USER_NODE, "04029") \
  X(FUBEN_USER_DATA, "04030") \
  X(FUBEN_GRID_DATA, "04032") \
  X(FUBEN_NEXT_FLOOR, "04033") \
  X(FUBEN_PASS_ALL_FLOOR, "04035") \
  X(FUBEN_SYNC_DATA, "04036") \
  X(FIGHT_FUBEN_MONSTER, "04037") \
  X(FIGHT_FUBEN_HERO, "04039") \
  X(FUBEN_GRID_LOG, "04040") \
  X(FIGHT_FUBEN_LOG, "04041") \
  X(FIGHT_XIURU, "04042") \
  X(FUBEN_GRID_FAILURE_SPEND_MONEY, "04043") \
  X(FIGHT_MONEY_JUMP, "04044") \
  X(GRID_LOG_NEW_MESSAGE, "04045") \
  X(FUBEN_GRID_EVENT_WINE, "04046") \
  X(FUBEN_GRID_EVENT_DICE, "04047") \
  X(FUBEN_GRID_EVENT_WORD, "04048") \
  X(FUBEN_SAODANG, "04049") \
  /* boss event and trial tower (mod 4) */ \
  X(FIGHT_GMD, "04061") \
  X(GMD_RANK_DATA, "04062") \
  X(GMD_INIT_DATA, "04063") \
  X(GMD_TOP_DATA, "04064") \
  X(GMD_PLAYERLIST_DATA, "04065") \
  X(GMD_RELIVE_DATA, "04067") \
  X(GMD_INSPIRE_DATA, "04068") \
  X(FIGHT_GMD_PLAYER, "04069") \
  X(GMD_JOIN_GAME, "04070") \
  X(GMD_SYNC_DATA, "04071") \
  X(GMD_PASS_DATA, "04074") \
  X(GMD_RULE_DATA, "04076") \
  X(SHILIANTA_INIT_DATA, "04090") \
  X(SHILIANTA_RANK_DATA, "04091") \
  X(SHILIANTA_JOIN_GAME, "04093") \
  X(SHILIANTA_GUWU_DATA, "04094") \
  X(FIGHT_SHILIANTA, "04097") \
  X(FIGHT_SHILIANTA_BATTLE, "04098") \
  X(SHILIANTA_FANPAI_DATA, "04099") \
  X(SHILIANTA_FANPAI_RESULT, "04100") \
  X(SHILIANTA_SAODANG_RESULT, "04102") \
  X(SHILIANTA_STATE_DATA, "04103") \
  X(SHILIANTA_RESET, "04104") \
// clang-format on

namespace core::net {

struct NetRecvEvent {
#define JH_X(name, value) static constexpr const char* name = value;
  JH_NET_RECV_EVENTS(JH_X)
#undef JH_X

  // Every constant as (name, value), in declaration order.
  static const std::vector<std::pair<const char*, const char*>>& all();

  // The id a reply to {mod, act} arrives under: "04005" for {4, 5}. Empty when either part
  // does not fit its digits (mod 0..99, act 0..999).
  static std::string messageId(int mod, int act);
  // Five digits starting with "0": an id the game server sends.
  static bool isServerId(std::string_view key);
  // The request kinds the client sends over the socket (mod 1 goes to the account service).
  static bool isSocketRequest(int mod, int act);
  static const std::vector<std::pair<int, int>>& socketRequestKinds();
};

}  // namespace core::net
