#pragma once
// The floor's first-encounter tips (first monster, first other hero, first exit): a dialogue box
// placed by the revealed cell, with the hand on it. Each clears its slot and reports the moment it
// is made, whether or not the alert layer takes it; a touch on the box ends it.
#include <memory>
#include <string>
#include <vector>

#include "modules/common/guide/FingerMc.h"
#include "modules/common/guide/GuideTalk.h"
#include "platform/display/DisplayObjectContainer.h"

namespace modules::guide {

class Guide03 : public platform::Sprite {
 public:
  static constexpr double HAND_DX = 489, HAND_DY = 193;

  Guide03();
  ~Guide03() override;
  // cellY: the cell's y within the grid, by which the box is placed.
  void stepOne(double cellY);
  void stepTwo(double cellY);
  void stepThree(double cellY);
  void dispose() override;
  // The box's y for a cell at cellY and a box of the given height: below the cell when it lies in
  // the top half of the screen, else above it, always on the screen.
  static double boxY(double cellY, double boxHeight);

  bool ended() const { return ended_; }
  const common::guide::GuideTalkPtr& talk() const { return talk_; }
  const std::shared_ptr<common::guide::FingerMc>& hand() const { return hand_; }
  // The tip made last (tests; the tutorial's connection-lost path ends it).
  static inline std::weak_ptr<Guide03> mySp;

 private:
  void step(int slot, double cellY);
  void onTouch(platform::Event& e);
  void end();
  common::guide::GuideTalkPtr talk_;
  std::shared_ptr<common::guide::FingerMc> hand_;
  bool ended_ = false;
};

}  // namespace modules::guide
