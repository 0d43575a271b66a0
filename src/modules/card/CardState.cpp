/*
 * Splits a role field into days and flag, then derives the picture, button tag and captions from
 * them.
 */
#include "modules/card/CardState.h"

namespace modules::card {

using platform::Value;

// "12:1" gives days 12 and flag 1; plain "12" leaves flag at 0.
CardState CardState::parse(const Value& field) {
  CardState s;
  const std::string text = field.toText();
  const auto colon = text.find(':');
  if (colon == std::string::npos) {
    s.days = field.toInt();
    return s;
  }
  s.days = Value(text.substr(0, colon)).toInt();
  s.flag = Value(text.substr(colon + 1)).toInt();
  return s;
}

std::string CardState::picture(int card) const { return (held() ? "no" : "yes") + std::to_string(card); }

// Card 1 with days left gives "get11" while flag is 0.
std::string CardState::claimTag(int card) const {
  return "get" + std::to_string(card) + (!held() ? "0" : flag == 0 ? "1" : "2");
}

std::string CardState::caption() const { return held() && flag != 0 ? "已领" : "领取"; }

std::string CardState::daysText() const { return "剩余" + std::to_string(days) + "天"; }

}  // namespace modules::card
