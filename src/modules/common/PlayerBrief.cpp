/*
 * Adds alias fields to a received list entry in place, reading role, quality, level and user_name
 * from that same entry.
 */
#include "modules/common/PlayerBrief.h"

namespace modules::common {

void PlayerBrief::forRow(const platform::Value& entry, const std::string& portraitField) {
  if (!entry.isObject()) return;
  entry.set(portraitField, entry.get("role"));
  entry.set("rank", entry.get("quality"));
  entry.set("hero_lv", entry.get("level"));
  entry.set("hero_name", entry.get("user_name"));
}

}  // namespace modules::common
