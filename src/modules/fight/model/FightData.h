#pragma once
// Constants and shared state of the battle: card statuses, sides, the time factor, the start
// corners, the per-round cut-in record and the centre of every formation slot.
#include <array>
#include <map>
#include <utility>

namespace modules::fight {

class Fight;

struct Point {
  double x = 0, y = 0;
};

class FightData {
 public:
  static constexpr int STATUS_READY = 1;
  static constexpr int STATUS_READY_OVER = 2;
  static constexpr int STATUS_READY_1 = 3;
  static constexpr int STATUS_IDLE = 4;
  static constexpr int STATUS_ATTACK = 5;
  static constexpr int STATUS_HIDE_FIRSTNAME = 6;
  static constexpr int STATUS_SKILL = 7;
  static constexpr int STATUS_DEAD = 8;

  static constexpr int ATTACK_TYPE_NEAR = 1;
  static constexpr int ATTACK_TYPE_FAR = 2;
  static constexpr unsigned CAMP_SELF = 0;
  static constexpr unsigned CAMP_ENEMY = 1;
  static constexpr const char* FontTop = "fontTop";

  static inline double FIGHT_ACCELERATE = 0.3;
  static inline double runTime = 0;
  static constexpr Point campSelfInitPos{640, 960};
  static constexpr Point campEnemyInitPos{0, 0};
  // Per side (own first): round -> 1 once that side's first big move of the round played.
  static inline std::array<std::map<int, int>, 2> roundDazhao;
  // Index = formation slot; 0 unused.
  static const std::array<Point, 19> lineupPos;
  // The battle module while it exists.
  static inline Fight* fight = nullptr;
};

}  // namespace modules::fight
