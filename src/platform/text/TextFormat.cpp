/*
 * Turns alignment words into enum values by exact, case-sensitive match; an empty or unknown word
 * falls back to Left or Top.
 */
#include "platform/text/TextFormat.h"

namespace platform::text {

HAlign parseHAlign(std::string_view s) {
  if (s == "center" || s == "centre") return HAlign::Center;
  if (s == "right") return HAlign::Right;
  return HAlign::Left;
}

VAlign parseVAlign(std::string_view s) {
  if (s == "center" || s == "centre" || s == "middle") return VAlign::Center;
  if (s == "bottom") return VAlign::Bottom;
  return VAlign::Top;
}

}  // namespace platform::text
