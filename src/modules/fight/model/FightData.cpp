/*
 * Builds the slot table once at start-up from three columns and three rows a side.
 */
#include "modules/fight/model/FightData.h"

namespace modules::fight {

namespace {
constexpr double kX[3] = {147, 322, 490};
constexpr double kSelfY[3] = {601, 743, 881};
constexpr double kEnemyY[3] = {361, 213, 77};

std::array<Point, 19> makeLineup() {
  std::array<Point, 19> p{};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      // Own slots are 1 to 9, enemy slots 10 to 18: row 1, column 2 gives slot 6 at (490, 743) and
      // slot 15 at (490, 213).
      p[1 + row * 3 + col] = {kX[col], kSelfY[row]};
      p[10 + row * 3 + col] = {kX[col], kEnemyY[row]};
    }
  return p;
}
}  // namespace

const std::array<Point, 19> FightData::lineupPos = makeLineup();

}  // namespace modules::fight
