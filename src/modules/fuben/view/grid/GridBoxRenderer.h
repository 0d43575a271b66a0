#pragma once
// One list row of up to four picked items ({item_id, number}): glowing item boxes 105 points apart
// with their counts and press-and-hold tips. Used by the items popup, the run end and the sweep.
#include <memory>
#include <vector>

#include "modules/fight/view/victory/ItemBoxBgEffect.h"
#include "platform/ui/ItemRenderer.h"
#include "platform/value/Value.h"

namespace modules::fuben {

class GridBoxRenderer : public platform::ui::ItemRenderer {
 public:
  static constexpr double WIDTH = 244, HEIGHT = 95, BOX_STEP = 105;

  GridBoxRenderer();
  void dispose() override;
  const std::vector<std::shared_ptr<fight::ItemBoxBgEffect>>& boxes() const { return boxes_; }

  // Rows of four in order, the last one shorter; entries that are not objects are skipped.
  static std::vector<platform::Value> groupInFours(const platform::Value& list);

 protected:
  void commitData() override;

 private:
  void removeBoxes();
  std::vector<std::shared_ptr<fight::ItemBoxBgEffect>> boxes_;
};

}  // namespace modules::fuben
