#pragma once
// The player data store and the configuration tables, for the whole run. Static; one thread.
// Every record handed out is the stored object itself (no copies). Ids, levels and counts are
// compared as integers after converting both sides, so 101 and "101" are the same id.
// Lookups never fail loudly: nothing (undefined/null), an empty list, 0, "--" or "err".
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/Records.h"
#include "data/TableMessage.h"
#include "platform/value/Value.h"

namespace data {

using platform::Value;

class DataManager {
 public:
  DataManager() = delete;

  // ---- Table catalogue ----
  static constexpr std::string_view T_SKILL = "hero_skill";
  static constexpr std::string_view T_PASSIVE_SKILL = "hero_passive_skill";
  static constexpr std::string_view T_HERO = "hero";
  static constexpr std::string_view T_BASE_ITEM = "base_item";
  static constexpr std::string_view T_GEST_EXP = "gest_exp";
  static constexpr std::string_view T_BASE_SUIT = "base_suit";
  static constexpr std::string_view T_PERCEPTIONS = "perceptions";
  static constexpr std::string_view T_MERIDIAN_LIST = "meridian_list";
  static constexpr std::string_view T_USER_TITLE = "user_title";
  static constexpr std::string_view T_RECRUIT_HERO = "recruit_hero";
  static constexpr std::string_view T_ROLL = "roll";
  static constexpr std::string_view T_EQU_STRENGTHEN = "equ_strengthen";
  static constexpr std::string_view T_EQU_SYNTHESIZE = "equ_synthesize";
  static constexpr std::string_view T_PAWN_COST = "pawn_cost";
  static constexpr std::string_view T_PAWN_MONEY = "pawn_money";
  static constexpr std::string_view T_GEM_SYNTHESIZE = "gem_synthesize";
  static constexpr std::string_view T_FACTION_PRACTICE = "faction_practice";
  static constexpr std::string_view T_FACTION_EXCHANGE = "faction_exchange";
  static constexpr std::string_view T_YB_COST = "yb_cost_times";
  static constexpr std::string_view T_GAME_SET = "game_set";
  static constexpr std::string_view T_OPEN_SCENE = "t_open_scene";
  static constexpr std::string_view T_VIP_TQ = "t_vip_tq";
  static constexpr std::string_view T_VIP_TIMES = "t_vip_times";
  static constexpr std::string_view T_WEAPON = "shenqi_list";

  // Indexed by table_type; an empty name stands for the catalogue's 0 (not stored here).
  // The archive holds one table per entry but the first: T_ARR.size() - 1 = 35.
  static const std::array<std::string_view, 36> T_ARR;
  // The name of a table type; empty for 0, negative or out-of-range types.
  static std::string_view tableName(int tableType);

  // ---- Store (player data) ----
  // Stores and then always dispatches key + "_change" with no payload.
  static void setData(std::string_view key, Value value);
  // Undefined for a key never set.
  static Value getData(std::string_view key);

  static void setHeroDataById(const Value& id, HeroRecord record, bool notify = true);
  static void setHeroData(const Value& deltas);
  static void delHeroDataById(const Value& id);
  static void setBagDataById(const Value& id, BagRow record, bool notify = true);
  static void setBagData(const Value& deltas);
  static void delBagDataById(const Value& id);
  static void setBookDataById(const Value& rollId, BookRow record, bool notify = true);
  static void setBookData(const Value& deltas);

  // The hero list at "hero_data".data.hero (an empty array when absent).
  static Value heroList();
  static Value getHeroDataById(const Value& id);
  static Value getMainHeroData();
  static Value getFightingHeroData();
  static int getFightingHeroNum();
  static Value getNoFightingHeroData();
  static Value getNoFightHero();
  static Value getHeroDataWithOutMainHero();

  static Value getBagDataById(const Value& id);
  static std::int64_t getBagNumByItemId(const Value& itemId);
  static Value getEquipFromHeroId(const Value& heroId);
  static Value getEquipWithNoWear();
  static Value getGestFromHeroId(const Value& heroId);
  static Value getBagDataByTypeId(const Value& type);
  static Value getItemDataByTypeId(const Value& type);
  // excluded: an array of bag ids (or nothing); order 0 is worn first, highest level first.
  static Value getAllEquip(const Value& excluded = Value(), int order = 0);
  static Value getCanEquipItemWithPosAndLevel(const Value& slot, const Value& level, const Value& type,
                                              const Value& heroRow, bool unwornOnly = false);
  // kinds: an array of gem kinds; excludedItemIds: an array of item ids (or nothing).
  static Value getGemDataByGemType(const Value& kinds, const Value& excludedItemIds = Value());

  // ---- Configuration tables ----
  static void setConfigData(std::string_view name, Value rows);
  static Value getConfigData(std::string_view name);
  static Value getConfigDataById(std::string_view name, const Value& id);

  static Value getWashDataById(const Value& bagId);
  static Value getWashDataByData(const Value& text);
  static Value getGemDataByData(const Value& text);
  static Value getGemDataById(const Value& bagId);

  static Value getPerceptionsByLevelAndAttr(const Value& level, const Value& attr);
  static Value getGestConfigDataByIdAndLevel(const Value& gestId, const Value& level);
  static Value getTitleConfigDataById(const Value& id);
  static Value getAllTitleConfig();
  static Value getCanShowVisitHero(const Value& roleLevel);
  static Value getRecruitDataByHeroId(const Value& heroId);
  static int getNeedLvByHeroId(const Value& heroId);
  static Value getShowRollHero(const Value& heroIdsText = Value());
  static std::string getStrongCost(const Value& strengthenId, const Value& level, int priceKind = 0, int n = 0);
  static Value getCanMakeEquipByLvPosAndType(const Value& roleLevel, const Value& slot, const Value& kind);
  static Value getMakeDataByItemId(const Value& itemId);
  static std::int64_t getNumFromMakeDataByItemId(const Value& itemId);
  static std::int64_t getHockCostByTime(const Value& pawnTimes);
  static std::int64_t getHockSliverByLevel(const Value& roleLevel);
  static Value getNextMergeDataByItemId(const Value& gemId);
  static Value getSideLearnDataBySideId(const Value& factionId);
  static std::string getCostNumByTypeAndTime(const Value& costType, const Value& times = Value(0));
  static int getTimesByTypeAndTime(const Value& costType, const Value& times = Value(0));

  // Empties the store and every table, as at program start.
  static void reset();
};

}  // namespace data
