#pragma once
// The opening's dialogue, kept together: the home dialogue's seven lines, the dungeon walk's three
// and the floor tips' three. Speaker 1 is the narrator, 2 the player's character.
#include <array>

namespace modules::guide {

struct GuideLine {
  const char* text;
  int speaker;
};

struct GuideLines {
  static const std::array<GuideLine, 7>& home();
  static const std::array<GuideLine, 3>& walk();
  static const std::array<GuideLine, 3>& floorTips();
};

}  // namespace modules::guide
