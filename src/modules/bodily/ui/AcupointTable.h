#pragma once
// The fixed place of every acupoint on its page and the line that joins it to the one before
// (page coordinates). Ids 1 to 40 have places; the first acupoint of each meridian has no line.
#include <optional>

namespace modules::bodily {

struct AcupointPlace {
  double x, y;
  // Length 0: no line.
  double lineLength, lineTurn, lineX, lineY;
};

class AcupointTable {
 public:
  static constexpr int COUNT = 40;
  static constexpr int PER_PAGE = 10;
  static std::optional<AcupointPlace> place(int id);
};

}  // namespace modules::bodily
