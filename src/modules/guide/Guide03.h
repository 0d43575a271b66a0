#pragma once
// The floor's first-encounter tips (first monster, first other player, first exit). So far only
// their bookkeeping: each step clears its slot and reports it; it shows nothing yet, the tutorial
// work fills it.
#include <memory>
#include <string>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"

namespace modules::guide {

class Guide03 : public platform::Sprite {
 public:
  Guide03();
  // cellY: the cell's y within the grid, by which the tip is placed.
  void stepOne(double cellY);
  void stepTwo(double cellY);
  void stepThree(double cellY);
  std::vector<std::string> calls;
  // The tip made last (tests; the tutorial's connection-lost path ends it).
  static inline std::weak_ptr<Guide03> mySp;

 private:
  void step(int slot, double cellY, const char* name);
};

}  // namespace modules::guide
