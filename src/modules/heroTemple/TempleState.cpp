/*
 * Reads the state reply in two independent steps: unfinishedVisit picks the record that decides
 * the first page, and applyTables copies the exchange tables into static members of the two swap
 * views. Each list is parsed in full before it is assigned, so a malformed field cannot leave a
 * table half replaced.
 */
#include "modules/heroTemple/TempleState.h"

#include <optional>
#include <vector>

#include "modules/expSwap/ui/ExpSwapUI.h"
#include "modules/soulSwap/ui/SoulSwapUI.h"
#include "platform/util/Trace.h"

namespace modules::heroTemple {

using platform::Value;

namespace {

// An empty array gives an empty list, which does replace a table; only a non-array gives nullopt.
std::optional<std::vector<int>> intList(const Value& v) {
  if (!v.isArray()) return std::nullopt;
  std::vector<int> out;
  for (const auto& e : v.items()) out.push_back(e.toInt());
  return out;
}

std::optional<std::vector<std::vector<int>>> intLists(const Value& v) {
  if (!v.isArray()) return std::nullopt;
  std::vector<std::vector<int>> out;
  for (const auto& e : v.items()) {
    auto inner = intList(e);
    // One bad entry rejects the whole table: [[1,2],5] gives nullopt, not [[1,2]].
    if (!inner) return std::nullopt;
    out.push_back(*inner);
  }
  return out;
}

}  // namespace

Value TempleState::unfinishedVisit(const Value& data) {
  const Value visit = data["visit"];
  if (visit.isObject()) return visit;
  // A missing field or a plain false is the normal sign of no visit; other non-objects also give
  // null but leave a trace.
  if (!visit.isUndefined() && !(visit.isBool() && !visit.truthy()))
    JH_TRACE("temple", "visit is neither false nor a record: read as false");
  return Value::null();
}

void TempleState::applyTables(const Value& data) {
  using soulSwap::SoulSwapUI;
  const auto setLists = [&](const char* key, std::vector<std::vector<int>>& table) {
    const Value v = data[key];
    if (v.isUndefined()) return;
    if (auto lists = intLists(v)) table = *lists;
    else JH_TRACE("temple", key, " is not a list of lists: kept");
  };
  setLists("soulIds", SoulSwapUI::SOUL_IDS);
  setLists("show_level", SoulSwapUI::SHOW_LEVEL);
  const Value types = data["type"];
  if (!types.isUndefined()) {
    if (auto list = intList(types)) SoulSwapUI::TYPES = *list;
    else JH_TRACE("temple", "type is not a list: kept");
  }
  const Value swap = data["swap_num"];
  // A 0 counts as not sent, so NEED_NUM keeps its earlier value.
  if (!swap.isUndefined() && swap.toInt() != 0) expSwap::ExpSwapUI::NEED_NUM = swap.toInt();
}

}  // namespace modules::heroTemple
