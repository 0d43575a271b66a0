/*
 * Keeps claimed touch ids in one process-wide set; claiming twice or releasing an unknown id
 * changes nothing.
 */
#include "platform/ui/TouchClaims.h"

#include <set>

namespace platform::ui {

namespace {
std::set<int>& claims() {
  static std::set<int> s;
  return s;
}
}  // namespace

void TouchClaims::claim(int id) { claims().insert(id); }
void TouchClaims::release(int id) { claims().erase(id); }
bool TouchClaims::isClaimed(int id) { return claims().count(id) > 0; }

}  // namespace platform::ui
