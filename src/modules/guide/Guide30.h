#pragma once
// The lottery tour: walls leave only the home screen's lottery button, then on the lottery only
// the board and the single draw; any draw reply ends it. It stands on the nav layer, over the HUD.
#include <memory>

#include "modules/guide/TourBase.h"

namespace modules::guide {

class Guide30 : public TourBase {
 public:
  // Stands on the nav layer and waits for the home screen's "mod_show"; when home is already
  // current and shown (the switch to it did nothing) it draws the home walls at once.
  static std::shared_ptr<Guide30> create();
  static inline std::shared_ptr<Guide30> mySp;
  // 1 once the lottery walls are up, 0 otherwise.
  static inline int step = 0;

 protected:
  Guide30() = default;
  void onEnd() override;

 private:
  void homeWalls();
  void lotteryWalls();
};

}  // namespace modules::guide
