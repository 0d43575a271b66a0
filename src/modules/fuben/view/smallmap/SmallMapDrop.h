#pragma once
// The drop list of a map ("场景掉落"): the items of its normal nodes, its perfect clear and its hard
// nodes, one labelled row each, items 130 points apart, no counts. Kept and reused by its opener.
#include <array>
#include <memory>
#include <vector>

#include "modules/common/ButtomItem.h"
#include "modules/common/Panel.h"
#include "modules/fuben/view/smallmap/SmallMapDropItem.h"
#include "platform/text/TextField.h"

namespace modules::fuben {

class SmallMapDrop : public platform::Sprite {
 public:
  static constexpr const char* NAME = "gatewaydrop";
  static constexpr double ITEM_STEP = 130;
  static constexpr double W = 600, H = 620;

  SmallMapDrop();
  void open(int mapId);
  void dispose() override;

  // The items of row 0 (normal), 1 (perfect) and 2 (hard).
  const std::array<std::vector<std::shared_ptr<SmallMapDropItem>>, 3>& items() const { return items_; }
  std::array<std::shared_ptr<platform::TextField>, 3> labels;
  common::ButtomItemPtr closeBtn;
  common::PanelPtr frame;

 private:
  void onTouch(platform::Event& e);
  std::array<std::vector<std::shared_ptr<SmallMapDropItem>>, 3> items_;
  std::array<platform::SpritePtr, 3> rows_;
};

}  // namespace modules::fuben
