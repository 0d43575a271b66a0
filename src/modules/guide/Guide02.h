#pragma once
// The first dungeon walk: from the chapter map's first map to its first NPC and into the floor.
// Over a dim it lifts, in turn, the map item and the NPC slot that the dungeon screens answer
// with, each keeping its own touch handling, and points the hand at them; on the floor it says its
// last line and ends on the next touch. Its end, however it comes (also the dungeon's
// destruction), clears slot 0, reports step 1 and asks the floor grid to mark its first cell.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "modules/common/guide/FingerMc.h"
#include "modules/common/guide/GuideTalk.h"
#include "modules/guide/GuideLift.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Quad.h"
#include "platform/value/Value.h"

namespace modules::guide {

class Guide02 : public platform::Sprite {
 public:
  static constexpr double DELAY = 0.1, MAP_ITEM_DROP = 117, NPC_Y = 501;
  static constexpr double LINE_A_Y = 350, LINE_B_Y = 220, LINE_C_Y = 450;
  static constexpr double NPC_AREA_W = 96, NPC_AREA_H = 109;

  Guide02();
  ~Guide02() override;

  // Bus values carry no display objects: an answering screen offers its object and dispatches
  // the returned record; the walk takes the object back from it (null when gone).
  static platform::Value offer(const platform::DisplayObjectPtr& object);
  static platform::DisplayObjectPtr take(const platform::Value& offered);
  // Drops every offer not yet taken, and numbers the next one from 1 again.
  static void forgetOffers();

  void stepOne();
  void stepThreeOne();
  void five();
  // The walk's end, once: whatever it holds goes back to its owner first.
  void dispose() override;

  // "", "one" (map item held), "three" (NPC slot held), "five" (last line shown).
  const std::string& state() const { return state_; }
  bool ended() const { return disposed_; }
  const common::guide::GuideTalkPtr& talk() const { return talk_; }
  const std::shared_ptr<common::guide::FingerMc>& hand() const { return hand_; }
  const platform::QuadPtr& dim() const { return dim_; }
  const platform::SpritePtr& holder() const { return holder_; }

  // The objects the dungeon screens answered with ("80004", "80006"); null until answered.
  platform::DisplayObjectPtr mapItem, nodeItem;

 private:
  void askMapItem();
  void askNode();
  void onMapItem(const platform::Args& a);
  void onNode(const platform::Args& a);
  void onTouch(platform::Event& e);
  void showLine(std::size_t index, double y);
  void hidePointers();

  platform::QuadPtr dim_;
  common::guide::GuideTalkPtr talk_;
  std::shared_ptr<common::guide::FingerMc> hand_;
  platform::SpritePtr holder_;
  GuideLift lift_;
  std::string state_;
  bool disposed_ = false;
  static inline std::map<int, std::weak_ptr<platform::DisplayObject>> offered_;
  static inline int nextOffer_ = 0;
};

}  // namespace modules::guide
