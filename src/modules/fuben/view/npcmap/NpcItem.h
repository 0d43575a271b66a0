#pragma once
// One node slot of the node map: the boss head in its frame, name and level, up to three stars,
// the mode word of a node with a hard twin, the ring of a node not passed and the sweep badge.
// Touches land on one transparent 96 x 109 rectangle over the head (the tutorial knows a slot by it).
#include <memory>
#include <vector>

#include "modules/common/RoundLight.h"
#include "modules/fuben/view/npcmap/NodeModeSelect.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/text/TextField.h"
#include "platform/value/Value.h"

namespace modules::fuben {

class NpcItem : public platform::Sprite {
 public:
  static constexpr const char* POOL_NPCITEM = "npc_item";
  static constexpr double TOUCH_W = 96, TOUCH_H = 109, HEAD_X = 32;

  NpcItem();
  ~NpcItem() override;
  // A node record, or undefined for an empty placeholder.
  void setData(const platform::Value& record);
  // Ready for the pool: no ring, no name or level.
  void clear();
  void showModeSelect();
  void saodang();
  void unSaodang();
  void dispose() override;

  // Whether the node counts as having a hard twin (a twin id with a configuration row, or a hard node).
  static bool hasTwin(int nodeId);
  // Asks for the node's record behind the loading bar (15 s at the most).
  static void askNode(int nodeId);
  const platform::Value& record() const { return record_; }
  int starCount() const { return static_cast<int>(stars_.size()); }
  const std::vector<platform::ImagePtr>& stars() const { return stars_; }
  const platform::ImagePtr& frame() const { return frame_; }
  const platform::ImagePtr& modeWord() const { return word_; }
  // The mode word shown: 0 normal, 1 hard, -1 none.
  int modeShown() const { return modeShown_; }
  const platform::ImagePtr& badge() const { return badge_; }
  const std::shared_ptr<common::RoundLight>& ring() const { return ring_; }
  const platform::QuadPtr& touchArea() const { return touch_; }
  const platform::DisplayObjectPtr& head() const { return head_; }
  const std::shared_ptr<platform::TextField>& nameText() const { return name_; }
  const std::shared_ptr<NodeModeSelect>& modeSelect() const { return select_; }

 private:
  void onTouch(platform::Event& e);
  void onTap();

  platform::Value record_;
  platform::ImagePtr headBg_, frame_, word_, badge_;
  platform::DisplayObjectPtr head_;
  std::shared_ptr<platform::TextField> name_, level_;
  std::vector<platform::ImagePtr> stars_;
  std::shared_ptr<common::RoundLight> ring_;
  platform::QuadPtr touch_;
  std::shared_ptr<NodeModeSelect> select_;
  int modeShown_ = -1;
};

using NpcItemPtr = std::shared_ptr<NpcItem>;

}  // namespace modules::fuben
