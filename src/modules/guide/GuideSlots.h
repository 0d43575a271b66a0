#pragma once
// The tutorial slots as the steps and screens read them. The working copy is `guide` of Global
// (split from the role's guide_setp at login). One rule for every reader, here: a slot is done when
// it holds the text "0"; anything else, the empty text included, is pending. A slot the server did
// not send counts as "0", so no lesson starts on it. Slot 4 (the formation lesson) is read from the
// stored role record instead: the working copy is never its source.
#include <cstddef>
#include <string>

namespace modules::guide {

struct GuideSlots {
  static constexpr std::size_t OPENING = 0, MONSTER_TIP = 1, HERO_TIP = 2, EXIT_TIP = 3, FORMATION = 4, ARENA = 7;

  // The working copy's text, "0" for a slot not sent.
  static std::string value(std::size_t slot);
  static bool done(const std::string& value) { return value == "0"; }
  static bool pending(std::size_t slot) { return !done(value(slot)); }
  // Done in the working copy only; guideOver and the server's record stay as they are.
  static void clear(std::size_t slot);
  // Slot 4 of guide_setp in the data store's "role_data" ("5" front row, "6" middle row, else "0").
  static std::string formation();
  // Slot 7: armed by the arena's unlock showcase, cleared when the arena tour ends.
  static void armArena();
  static void clearArena();
};

}  // namespace modules::guide
