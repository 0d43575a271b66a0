#pragma once
// The home dialogue: seven lines over a dim, touched on the box to go on; the last one lifts the
// HUD's adventure entry above the dim with the hand pointing at it, and the entry's own touch (the
// HUD switches to the dungeon) ends the dialogue. It never clears slot 0: the dungeon walk does.
#include <memory>
#include <string>

#include "modules/common/guide/FingerMc.h"
#include "modules/common/guide/GuideTalk.h"
#include "modules/guide/GuideLift.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Quad.h"
#include "platform/value/Value.h"

namespace modules::guide {

class Guide01 : public platform::Sprite {
 public:
  static constexpr double BOX_Y = 500, HAND_DX = 489, HAND_DY = 193;
  static constexpr double ENTRY_Y = 817, HAND_X = 310, HAND_Y = 850, HAND_TURN_DEGREES = -230;
  static constexpr double STRIP_X = 215, STRIP_Y = 945, STRIP_W = 200, STRIP_H = 15;

  Guide01();
  ~Guide01() override;
  void stepOne();
  // Ends the dialogue (the entry goes back to the HUD when it is still lifted).
  void dispose() override;

  // "one", "two", "twoOne", "twoTwo", "twoTHree", "twoTHour", "three"; "" before stepOne and after the end.
  const std::string& state() const { return state_; }
  bool ended() const { return ended_; }
  const common::guide::GuideTalkPtr& talk() const { return talk_; }
  const std::shared_ptr<common::guide::FingerMc>& hand() const { return hand_; }
  const platform::QuadPtr& dim() const { return dim_; }
  const platform::QuadPtr& strip() const { return strip_; }
  const GuideLift& lift() const { return lift_; }

 private:
  void showLine(std::size_t index);
  void onEntry(const platform::Args& a);
  void onTouch(platform::Event& e);
  void end();

  platform::QuadPtr dim_, strip_;
  common::guide::GuideTalkPtr talk_;
  std::shared_ptr<common::guide::FingerMc> hand_;
  GuideLift lift_;
  std::string state_;
  std::size_t line_ = 0;
  bool ended_ = false;
};

}  // namespace modules::guide
