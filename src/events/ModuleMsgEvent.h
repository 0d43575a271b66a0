/*
 * Keeps one list of message names and texts, from which both the constants below and the table
 * returned by all() are generated. The list takes the macro to apply as its parameter X, so an
 * entry is written once and both uses follow it. Message codes are five-character strings in which
 * leading zeros count: the move window sends mod 3 with act 5 and listens for "03005", two digits
 * of mod followed by three of act. The client's own event names are lower-case words, so they
 * cannot equal a numeric code.
 */
#pragma once
// Server ids outside the battle and map families, and the client's own ids and event names.
// Two names share "30516" (PLOT_TALK_FINISH, ELITE_BIGMAP_DATA); several names also exist in
// NetRecvEvent or DataEvent with other values, which the separate catalogues keep apart.
#include <utility>
#include <vector>

// clang-format off
#define JH_MODULE_MSG_EVENTS(X) \
  /* server ids, login and role (mod 2) */ \
  X(LOGIN, "02001") \
  X(REG, "02002") \
  X(GET_ROLE_INFO, "02006") \
  X(GET_ROLE_ID, "02007") \
  X(VIT_BACK, "02008") \
  X(NET_CLOSE, "00001") \
  /* server ids, heroes (mod 3) */ \
  X(GET_HERO_INFO, "03002") \
  X(CHANGE_MENTAL, "03003") \
  X(UP_MENTAL, "03004") \
  X(CHANGE_ACTION_SKILL, "03005") \
  X(BOOK_LEVEL, "03006") \
  X(GET_HERO, "03007") \
  X(CHANGE_TEAM, "03008") \
  X(GET_TRANSPOWER_RESULT, "03010") \
  X(DO_TRANSPOWER, "03011") \
  X(MIND_LEVEL_UP, "03012") \
  X(SWAP_MIND, "03013") \
  X(HERO_BREAK, "03014") \
  X(EXP_SWAP, "03015") \
  X(GET_HERO_PROGRESS, "03016") \
  X(GET_TOKEN_START, "03017") \
  X(GET_TOKEN_ONCE, "03018") \
  X(SOUL_SWAP, "03019") \
  X(GET_BOOK_DATA, "03020") \
  X(GEST_PATCH_LOOT_GET_LIST, "03021") \
  X(WEAPON_BACK, "03022") \
  X(TOP_LIST, "03030") \
  X(OTHER_DATA, "03031") \
  /* server ids, items, shop, sect and disciples (mod 6) */ \
  X(BAG_DATA, "06002") \
  X(CHANGE_EQUIP, "06003") \
  X(GEM_INLAY, "06004") \
  X(GEM_PICK_DOWN, "06005") \
  X(EQUIP_STRONG, "06006") \
  X(EQUIP_WASH, "06009") \
  X(USE_ITEM, "06011") \
  X(SELL_ITEM, "06012") \
  X(EQUIP_EXTEND_RESULT, "06013") \
  X(EQUIP_EXTEND, "06014") \
  X(EQUIP_MAKE, "06015") \
  X(GEM_MERGE, "06016") \
  X(GEST_MERGE_DATA, "06017") \
  X(LOTTERY_RES, "06030") \
  X(LOTTERY_DATA, "06032") \
  X(HOCK, "06050") \
  X(MALL_DATA, "06051") \
  X(PRIZE_DATA, "06054") \
  X(ACTIVE_DATA, "06056") \
  X(SIDE_DATA, "06060") \
  X(SIDE_JOIN, "06061") \
  X(CHANGE_SIDE_GG, "06062") \
  X(SIDE_LEARN_BEGIN, "06063") \
  X(SIDE_LEARN_CHANGE, "06064") \
  X(SIDE_LEARN_OK, "06065") \
  X(SIDE_LEARN_GET_PRIZE, "06066") \
  X(SIDE_LEARN_FAST_END, "06067") \
  X(SIDE_LEARN_STATUS, "06068") \
  X(SIDE_LEARN_FAST_END_NEED, "06069") \
  X(STUDENT_ROLE, "06070") \
  X(STUDENT_GET_LOOT_DATA, "06071") \
  X(STUDENT_GET_SAVE_DATA, "06072") \
  X(STUDENT_GET_LEARN_DATA, "06073") \
  X(STUDENT_LEARN_SELF_BEGIN, "06074") \
  X(STUDENT_LEARN_SELF_END, "06075") \
  X(STUDENT_STATUS, "06076") \
  X(STUDENT_GET_EXP_FROM_BASE, "06077") \
  X(STUDENT_LEARN_INFO, "06078") \
  X(STUDENT_OUT, "06079") \
  X(STUDENT_TALK, "06080") \
  X(STUDENT_GET_EXP_FROM_ROLE, "06082") \
  X(STUDENT_ADD_SPEED, "06083") \
  X(STUDENT_REBEL_DATA, "06086") \
  X(STUDENT_REBEL_ADD_PRO, "06087") \
  /* server ids, friends and tasks (mod 7) */ \
  X(FRIEND_DATA, "07030") \
  X(RAND_FRIEND, "07031") \
  X(ADD_FRIEND, "07032") \
  X(TASK_INFO, "07050") \
  X(TASK_BACK, "07051") \
  /* pushes (mod 8) */ \
  X(USER_SYN, "08002") \
  X(HERO_SYN, "08003") \
  X(BAG_SYN, "08004") \
  X(PUBLIC_MSG, "08005") \
  X(BOOK_SYN, "08006") \
  X(GLOBAL_SHOW_MID, "08020") \
  X(NEED_PL, "08080") \
  /* battle */ \
  X(FIGHT_START_PANEL_SHOW, "30200") \
  X(FIGHT_START_FIGHT_BY_BUTTON, "30205") \
  X(FIGHT_OVER, "30207") \
  X(FIGHT_GOON_NEXTBATTLE, "30208") \
  X(FIGHT_REPLAY, "30209") \
  X(FIGHT_EXIT, "30210") \
  X(FIGHT_UPDATE_BATTLE_NUMS, "30211") \
  X(FIGHT_UPDATE_ROUND_NUMS, "30212") \
  X(FIGHT_UPDATE_CONTROL_STATUS, "30213") \
  X(FIGHT_RESULT, "30215") \
  /* stage maps and plot */ \
  X(MAP_DB_PARSE_OK, "30512") \
  X(MAP_GATEWAY_LIST, "30513") \
  X(MAP_GATEWAY_GETED, "30514") \
  X(MAP_GATEWAY_ASSIGN_ID, "30515") \
  X(PLOT_TALK_FINISH, "30516") \
  X(ELITE_BIGMAP_DATA, "30516") \
  /* dungeon */ \
  X(FUBEN_LIST_TOP_SCROLL, "30610") \
  X(FUBEN_LIST_MAP_SCROLL, "30616") \
  X(FUBEN_GRID_UNLOCK, "30618") \
  X(FUBEN_INIT_GRID_LIGHT, "30619") \
  X(FUBEN_INIT_GRID_LIGHT_CHA, "30620") \
  X(FUBEN_UPDATE_PICK_PROPS, "30621") \
  X(FUBEN_NEXT_FLOOR, "30622") \
  X(FUBEN_FIGHT_RESULT, "30623") \
  X(FUBEN_FIGHT_LOG, "30624") \
  X(FUBEN_REMOVE_PERFECT_JUMP, "30625") \
  X(FUBEN_NEW_LOG, "30626") \
  X(FUBEN_PICK_ALL, "30627") \
  /* tutorial */ \
  X(GUIDE_REQUEST_FIGHT_BTN, "80001") \
  X(GUIDE_RESPONSE_FIGHT_BTN, "80002") \
  X(GUIDE_REQUEST_FUBEN_MAPBTN, "80003") \
  X(GUIDE_RESPONSE_FUBEN_MAPBTN, "80004") \
  X(GUIDE_REQUEST_FUBEN_SMALLMAP, "80005") \
  X(GUIDE_RESPONSE_FUBEN_SMALLMAP, "80006") \
  X(GUIDE_REQUEST_FUBEN_GRID_LIGHT, "80007") \
  X(GUIDE_REQUEST_BIWUCHANG_PLAYERID, "80009") \
  X(GUIDE_RESPONSE_BIWUCHANG_PLAYERID, "80010") \
  X(GUIDE_REQUEST_CANGJINGGE_LINWU, "80011") \
  /* resources ready */ \
  X(GLOBAL_RESLOAD_OK, "82000") \
  X(FIGHT_RESLOAD_OK, "82001") \
  X(FUBEN_RESLOAD_OK, "82002") \
  /* feature closed */ \
  X(MODULE_HEROVISIT_DESTROY, "83001") \
  X(MODULE_FRIEND_TIPS_DESTROY, "83002") \
  X(MODULE_TOP_TIPS_DESTROY, "83003") \
  X(MODULE_HOCK_TIPS_DESTROY, "83004") \
  X(MODULE_SIDE_TIPS_DESTROY, "83005") \
  X(MODULE_SIDE_XIA_DESTROY, "83006") \
  X(MODULE_GEMINLAY_TIPS_DESTROY, "83007") \
  X(MODULE_TASK_TIPS_DESTROY, "83008") \
  X(MODULE_FUBEN_TIPS_DESTROY, "83009") \
  /* challenge modes */ \
  X(GMD_RELIVE_TIME, "99000") \
  X(GMD_ALL_PASS, "99001") \
  X(SHILIANTA_UPDATE_NODE_STATE, "99005") \
  X(SHILIANTA_STATE_CHANGE, "99006") \
  X(SHILIANTA_SAODANG_OVER, "99007") \
  /* event names */ \
  X(GUIDE_TEAM, "guide_team") \
  X(GUIDE_TEAM_STEP, "guide_team_step") \
  X(GUIDE_TEAM_END, "guide_team_end") \
  X(GUIDE_BODIY, "guide_bodiy") \
  X(GUIDE_BODIY_STEP, "guide_bodiy_step") \
  X(GUIDE_BODIY_END, "guide_bodiy_end") \
  X(GUIDE_STRONG_END, "guide_strong_end") \
  X(GUIDE_GET_HERO, "guide_get_hero") \
  X(SCENE_FUN_OPEN, "scene_fun_open") \
  X(GEST_PATCH_LOOT_CLOSE, "gest_patch_loot_close") \
  X(GEST_PATCH_INFO_CLOSE, "gest_patch_info_close") \
  X(CHILD_MOD_CLOSE, "child_mod_close") \
  X(BREAK_INFO_CLOSE, "break_info_close") \
  X(CHILD_MOD_CHANGE, "child_mod_change") \
  X(DEAL_TOP_PRO_BOX, "deal_top_pro_box") \
  X(CHILD_MOD_CHANGE_PAGE, "child_mod_change_page") \
  X(HERO_LIST_CLOSE, "hero_list_close") \
  X(GEST_LIST_CLOSE, "gest_list_close") \
  X(GEM_LIST_CLOSE, "gem_list_close") \
  X(OTHER_CLOSE, "other_close") \
  X(BACK_TO_HOME, "back_to_home") \
  X(MOD_SHOW, "mod_show") \
  X(STUDENT_NEED_REFRESH, "student_need_refresh") \
  X(BODILY_LEVEL_UP, "bodily_level_up") \
  X(BAG_NEW_ITEM, "bag_new_item") \
// clang-format on

namespace events {

// The members are pointers to text, so == between two of them compares addresses; compare the
// characters, for instance through std::string_view, when the question is whether two messages are
// the same. Names must be unique within the list because each becomes a member here, and a
// repeated one fails to compile. A repeated value does compile, and code that looks messages up by
// text cannot tell its names apart.
struct ModuleMsgEvent {
// Turns an entry into a member: X(LOGIN, "02001") becomes a constant LOGIN holding "02001". A
// static constexpr member is implicitly inline since C++17, so the header can be included in many
// sources without a separate definition. The catalogue source gives JH_X another body, which uses
// #name to get the text "LOGIN". That is why the helper is undefined right after use: defining it
// again with a different body while it still exists would be an error.
#define JH_X(name, value) static constexpr const char* name = value;
  // The whole list expands here as one logical line, joined by the backslash at the end of each
  // row. A row without its backslash would end the list early and leave the rest as stray code.
  // Group headings inside the list have to be block comments, since a // comment would swallow all
  // the rows joined after it. The list macro itself stays defined, because the catalogue source
  // expands it again.
  JH_MODULE_MSG_EVENTS(JH_X)
#undef JH_X

  // Every constant as (name, value), in declaration order.
  static const std::vector<std::pair<const char*, const char*>>& all();
};

}  // namespace events
