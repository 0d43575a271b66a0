#pragma once
// The tower's zigzag ladder: a window of six floors that follows the player up, the climb after a
// won floor or a sweep step, and the sweep's steps with their two pending waits. The module hears
// the sweep replies and records them in the model (the map may be off screen), then tells the ladder.
#include <array>
#include <memory>

#include "core/MessageManager.h"
#include "modules/activity/shilianta/view/LadderItem.h"
#include "platform/anim/DelayedCall.h"
#include "platform/anim/Tween.h"
#include "platform/display/MovieClip.h"

namespace modules::activity::shilianta {

class MapLadder : public platform::Sprite {
 public:
  static constexpr int _showNums = 6;
  static double floorX(int k);
  static double floorY(int k);
  // The ladder's vertical offset for window start s.
  static double offsetFor(int s);

  MapLadder();
  void init();
  void goForward();
  void startSaodang();
  void stopSaodang();
  // A sweep step the model has recorded (ok) or that was refused: climb, or end the sweep.
  void swept(bool ok);
  // The card flip, 600 ms from now.
  void flopLater();
  void destroy();

  int _startNums = 0;
  int _maxNums = 0;
  int _playerIndex = 0;
  std::array<std::shared_ptr<LadderItem>, _showNums> items;
  std::shared_ptr<platform::MovieClip> clip;
  bool moving() const { return tween_ != nullptr; }
  bool stepPending() const { return stepCall_ != nullptr; }
  bool nextPending() const { return nextCall_ != nullptr; }

 private:
  void drawItem(const std::shared_ptr<LadderItem>& item, int k);
  void redrawWindow();
  void climb(int stars, int lottery, int nodeId);
  // The player's figure one floor up (the model already holds that floor as passed).
  void advance();
  void afterMove();
  void saodangStep();
  void sendStep();
  void onWon(const platform::Args& a);
  void onMoved();
  void endSweep();
  void cancel(std::shared_ptr<platform::DelayedCall>& call);

  bool built_ = false, destroyed_ = false;
  std::shared_ptr<platform::Tween> tween_;
  std::shared_ptr<platform::DelayedCall> stepCall_, nextCall_, flopCall_;
  core::MsgFunc onWon_;
};

}  // namespace modules::activity::shilianta
