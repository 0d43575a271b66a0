/*
 * Reads and resets tutorial slot texts, checking each index against the list's size, so clearing
 * past the end changes nothing.
 */
#include "modules/guide/GuideSlots.h"

#include "core/Global.h"
#include "data/DataManager.h"
#include "data/RoleData.h"

namespace modules::guide {

std::string GuideSlots::value(std::size_t slot) {
  return slot < core::Global::guide.size() ? core::Global::guide[slot] : std::string("0");
}

void GuideSlots::clear(std::size_t slot) {
  if (slot < core::Global::guide.size()) core::Global::guide[slot] = "0";
}

std::string GuideSlots::formation() {
  const auto role = data::DataManager::getData("role_data");
  if (!role.isObject()) return "0";
  const auto slots = data::RoleData::guideSlots(role);
  // A record with four slots or fewer has no index 4 and reads as "0".
  return FORMATION < slots.size() ? slots[FORMATION] : std::string("0");
}

void GuideSlots::armArena() { core::Global::setGuideSlot(ARENA, "1"); }

void GuideSlots::clearArena() { clear(ARENA); }

}  // namespace modules::guide
