#pragma once
// Another player as a server list gives him. The row widgets read other field names than the
// lists send, so a screen copies them over in the received entry before it builds the row.
#include <string>

#include "platform/value/Value.h"

namespace modules::common {

struct PlayerBrief {
  // Sets portraitField ("hero_id" or "hero_ico") = role, rank = quality, hero_lv = level and
  // hero_name = user_name on the entry itself; anything but an object is left alone.
  static void forRow(const platform::Value& entry, const std::string& portraitField);
};

}  // namespace modules::common
