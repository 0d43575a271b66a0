#pragma once
// The player's role record under "role_data": one shared object sent whole by the server and
// replaced whole by "08002". Readers convert loosely (numbers or numeric texts) and never index
// past a short packed field.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value/Value.h"

namespace data {

class RoleData {
 public:
  static constexpr std::string_view KEY = "role_data";
  static constexpr std::size_t GUIDE_SLOTS = 8;
  static constexpr std::size_t COST_TIPS_SLOTS = 4;

  // The stored record (shared, not a copy), or null before the first "02006".
  static platform::Value get();

  static std::int64_t integer(const platform::Value& role, std::string_view field);

  // "1,2,3" -> {"1","2","3"}; an empty or missing text gives no entries.
  static std::vector<std::string> splitList(const platform::Value& text, char sep);
  static std::vector<std::int64_t> intList(const platform::Value& text, char sep = ',');

  static std::vector<std::int64_t> uiScene(const platform::Value& role);
  static std::vector<std::int64_t> openScene(const platform::Value& role);
  static bool hasUiScene(const platform::Value& role, std::int64_t id);
  static bool hasOpenScene(const platform::Value& role, std::int64_t id);
  static std::vector<std::int64_t> skills(const platform::Value& role);

  // The tutorial slots, at least GUIDE_SLOTS of them: a missing slot counts as "0" (done).
  static std::vector<std::string> guideSlots(const platform::Value& role);
  // Slots 0 to 3 all "0".
  static bool guideOver(const std::vector<std::string>& slots);

  // One-time cost confirmation still to be shown for this kind (flag "0"); a missing flag counts as shown.
  static bool costTipPending(const platform::Value& role, std::size_t kind);

  // Divine weapon nodes unsealed, by position in ascending weapon id order; missing counts as 0.
  static std::int64_t shenqiNodes(const platform::Value& role, std::size_t index);

  // "days:claimed" of week_card / month_card.
  struct CardState {
    std::int64_t daysLeft = 0;
    bool claimed = false;
    bool canClaim() const { return daysLeft > 0 && !claimed; }
    bool taken() const { return daysLeft > 0 && claimed; }
    // The claim button's caption.
    const char* caption() const { return taken() ? "已领" : "领取"; }
  };
  static CardState card(const platform::Value& text);
  static CardState weekCard(const platform::Value& role) { return card(role["week_card"]); }
  static CardState monthCard(const platform::Value& role) { return card(role["month_card"]); }
  // Sets card_info = week_card + "|" + month_card on the record and returns it.
  static std::string cardInfo(platform::Value& role);

  // The pending wash text, or "" when there is none ("0").
  static std::string dentifyAttri(const platform::Value& role);

  // "无限" for -1, else the number.
  static std::string pawnTimesText(const platform::Value& role);
  // The announced feature's id, 0 for none.
  static std::int64_t herald(const platform::Value& role) { return integer(role, "herald"); }

  // Edits the stored record's stamina and re-dispatches it as "08002", so the HUD stores it again.
  static void addStamina(std::int64_t delta);
};

}  // namespace data
