#pragma once
// One node marker of the node path map: a passed node's head in its frame with a flag per star
// (a node with a hard twin in the red frame with its mode word), or a bobbing arrow for a node not
// passed; a shadow under its anchor, the point it stands on.
#include <memory>
#include <vector>

#include "modules/fuben/view/npcmap/NodeModeSelect.h"
#include "platform/display/Image.h"
#include "platform/value/Value.h"

namespace modules::fuben {

class MonsterItem : public platform::Sprite {
 public:
  static constexpr const char* POOL_MONSTERITEM = "monster_item";

  MonsterItem();
  ~MonsterItem() override;
  void setData(const platform::Value& record);
  // Stops the bob (before the marker goes back to its pool).
  void clear();
  void showModeSelect();
  void dispose() override;

  const platform::Value& record() const { return record_; }
  const std::vector<platform::ImagePtr>& flags() const { return flags_; }
  const platform::ImagePtr& arrow() const { return arrow_; }
  const platform::ImagePtr& redFrame() const { return red_; }
  // The mode word shown: 0, 1, or -1 for none.
  int modeShown() const { return modeShown_; }
  const std::shared_ptr<NodeModeSelect>& modeSelect() const { return select_; }

 private:
  void onTouch(platform::Event& e);
  void onTap();

  platform::Value record_;
  platform::SpritePtr body_;
  platform::DisplayObjectPtr head_;
  platform::ImagePtr frame_, red_, word_, arrow_, shadow_;
  std::vector<platform::ImagePtr> flags_;
  std::shared_ptr<NodeModeSelect> select_;
  int modeShown_ = -1;
};

using MonsterItemPtr = std::shared_ptr<MonsterItem>;

}  // namespace modules::fuben
