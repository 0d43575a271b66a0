#pragma once
// The boss event's result panel, put on the alert layer by the battle module. It shows nothing
// yet; it counts its fillings.
#include "core/View.h"

namespace modules::activity::guangmingding {

class Failure : public core::View {
 public:
  // Deferred while a battle is on screen, for the whole run: a new gate came (isPass), the event
  // was won (isAllPass). The event module clears both on entry.
  static inline bool isPass = false;
  static inline bool isAllPass = false;

  Failure() { setName("Failure"); }
  void setData() { ++filled; }
  int filled = 0;
};

}  // namespace modules::activity::guangmingding
