/*
 * Picks one tab's ranking out of the reply and turns its list into rows ready for drawing. The
 * ranking is kept even when its list is unusable, so the caller can still show the player's own
 * figures.
 */
#include "modules/top/ui/TopRows.h"

#include "core/net/ListCap.h"
#include "modules/common/PlayerBrief.h"
#include "platform/util/Trace.h"

namespace modules::top {

using platform::Value;

namespace {
// Places are compared as the server's values: "3" and 3 are one place; an absent one matches none.
bool samePlace(const Value& a, const Value& b) { return !a.isNullish() && !b.isNullish() && a.looseEquals(b); }
}  // namespace

TopRows TopRows::read(const Value& topData, int page) {
  TopRows out;
  const Value r = topData.isArray() && page >= 0 ? topData[page] : Value();
  if (!r.isObject()) return out;
  out.ranking = r;
  const Value list = r["list"];
  if (!list.isArray()) {
    JH_TRACE("top", "a ranking whose list is not a list");
    return out;
  }
  // Capping comes before the loop, so entries past the cap are not prepared.
  core::net::capList(list, "03030");
  const Value self = r["self"];
  const Value place = self.isObject() ? self["top"] : Value();
  for (const auto& entry : list.items()) {
    if (!entry.isObject()) {
      JH_TRACE("top", "a ranked entry that is not an object");
      continue;
    }
    common::PlayerBrief::forRow(entry, "hero_ico");
    // With self's top at 3, entries placed 2, 3, 4 get 0, 1, 0.
    entry.set("my", samePlace(entry["top"], place) ? 1 : 0);
    out.rows.push_back(entry);
  }
  return out;
}

}  // namespace modules::top
