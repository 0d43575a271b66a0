/*
 * Trims an overlong array in place, to a limit read from the settings on each call.
 */
#include "core/net/ListCap.h"

#include <vector>

#include "platform/settings/Settings.h"
#include "platform/util/Trace.h"

namespace core::net {

std::size_t listCap() {
  const auto cap = platform::Settings::instance().getInt("net.list_cap", static_cast<std::int64_t>(kDefaultListCap));
  // Zero and negative settings mean the default.
  return cap > 0 ? static_cast<std::size_t>(cap) : kDefaultListCap;
}

platform::Value capList(const platform::Value& list, std::string_view reply) {
  std::vector<platform::Value>* items = list.isArray() ? list.mutableItems() : nullptr;
  if (!items) return list;
  const std::size_t cap = listCap();
  if (items->size() <= cap) return list;
  // Traced before the resize, while the old size is still known: 2,300 records under a cap of
  // 2,000 report 300 dropped, and the first 2,000 stay.
  JH_TRACE("net", reply, " carries ", items->size(), " records: the ", items->size() - cap, " past ", cap,
           " dropped");
  items->resize(cap);
  return list;
}

}  // namespace core::net
