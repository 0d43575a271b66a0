/*
 * Reads the player's role record and unpacks its list fields, which are texts with separators,
 * into vectors, flags and captions. Most readers take the record from the caller and go through
 * splitList or intList, with bounds checks that turn a short field into a default. Two methods
 * write: cardInfo sets a field on the record it is given, while addStamina edits the stored record
 * and announces it.
 */
#include "data/RoleData.h"

#include "core/MessageManager.h"
#include "data/DataManager.h"

namespace data {

using platform::Value;

Value RoleData::get() { return DataManager::getData(KEY); }

std::int64_t RoleData::integer(const Value& role, std::string_view field) { return role[field].toInt64(); }

// Gaps are kept so that positions stay meaningful: "1,,3" gives "1", "" and "3", and "1," gives
// "1" and "".
std::vector<std::string> RoleData::splitList(const Value& text, char sep) {
  std::vector<std::string> out;
  if (text.isNullish()) return out;
  const std::string s = text.toText();
  if (s.empty()) return out;
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = s.find(sep, from);
    out.push_back(s.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) break;
    from = at + 1;
  }
  return out;
}

std::vector<std::int64_t> RoleData::intList(const Value& text, char sep) {
  std::vector<std::int64_t> out;
  for (const auto& part : splitList(text, sep)) out.push_back(Value(part).toInt64());
  return out;
}

std::vector<std::int64_t> RoleData::uiScene(const Value& role) { return intList(role["ui_scene"]); }
std::vector<std::int64_t> RoleData::openScene(const Value& role) { return intList(role["open_scene"]); }
std::vector<std::int64_t> RoleData::skills(const Value& role) { return intList(role["skills"]); }

namespace {
bool contains(const std::vector<std::int64_t>& list, std::int64_t id) {
  for (auto v : list)
    if (v == id) return true;
  return false;
}
}  // namespace

bool RoleData::hasUiScene(const Value& role, std::int64_t id) { return contains(uiScene(role), id); }
bool RoleData::hasOpenScene(const Value& role, std::int64_t id) { return contains(openScene(role), id); }

std::vector<std::string> RoleData::guideSlots(const Value& role) {
  auto slots = splitList(role["guide_setp"], ',');
  // Only ever grows the list: "1,0" becomes "1" followed by seven "0", while a list longer than
  // GUIDE_SLOTS keeps its extra entries.
  if (slots.size() < GUIDE_SLOTS) slots.resize(GUIDE_SLOTS, "0");
  return slots;
}

bool RoleData::guideOver(const std::vector<std::string>& slots) {
  // A slot past the end counts as done, so an empty list is over; {"0", "2"} fails at slot 1.
  for (std::size_t i = 0; i < 4; ++i)
    if (i < slots.size() && !Value(slots[i]).looseEquals(Value(0))) return false;
  return true;
}

// With "1|0|1" only kind 1 is pending; kind 3 lies past the end and gives false.
bool RoleData::costTipPending(const Value& role, std::size_t kind) {
  const auto flags = splitList(role["cost_tips"], '|');
  return kind < flags.size() && Value(flags[kind]).looseEquals(Value(0));
}

std::int64_t RoleData::shenqiNodes(const Value& role, std::size_t index) {
  const auto nodes = intList(role["shenqi"]);
  return index < nodes.size() ? nodes[index] : 0;
}

// "5:1" gives five days left and claimed; "5" alone leaves claimed false, and an empty text keeps
// both defaults.
RoleData::CardState RoleData::card(const Value& text) {
  const auto parts = splitList(text, ':');
  CardState c;
  if (!parts.empty()) c.daysLeft = Value(parts[0]).toInt64();
  if (parts.size() > 1) c.claimed = Value(parts[1]).toInt64() != 0;
  return c;
}

std::string RoleData::cardInfo(Value& role) {
  const std::string info = role["week_card"].toText() + "|" + role["month_card"].toText();
  role.set("card_info", Value(info));
  return info;
}

std::string RoleData::dentifyAttri(const Value& role) {
  const Value v = role["dentify_attri"];
  if (v.isNullish() || v.looseEquals(Value(0))) return "";
  return v.toText();
}

std::string RoleData::pawnTimesText(const Value& role) {
  const auto n = integer(role, "pawn_times");
  return n == -1 ? "无限" : std::to_string(n);
}

void RoleData::addStamina(std::int64_t delta) {
  Value role = get();
  // Without a stored record there is nothing to edit, and no message goes out.
  if (!role.isObject()) return;
  // Set before the dispatch so that listeners receive the new sum: 20 with a delta of -5 goes out
  // as 15.
  role.set("curr_vit", Value(static_cast<double>(integer(role, "curr_vit") + delta)));
  core::MessageManager::dispatch("08002", role);
}

}  // namespace data
