#pragma once
// One card's state from its role field "days:flag": days left, then today's claim flag. A field
// without ":" is read as days alone by the loose integer rule.
#include <string>

#include "platform/value/Value.h"

namespace modules::card {

struct CardState {
  int days = 0;
  int flag = 0;

  static CardState parse(const platform::Value& field);

  bool held() const { return days > 0; }
  bool claimable() const { return held() && flag == 0; }
  // For card 1 (week) or 2 (month): "yes1"/"no1", "yes2"/"no2".
  std::string picture(int card) const;
  // "get10" .. "get12", "get20" .. "get22".
  std::string claimTag(int card) const;
  std::string caption() const;
  std::string daysText() const;
};

}  // namespace modules::card
