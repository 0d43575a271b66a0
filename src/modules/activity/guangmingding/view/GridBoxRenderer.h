#pragma once
// A row of the event-won panel's reward list (244 x 95): one item box per entry, 95 apart, with
// its count and tips.
#include <memory>
#include <vector>

#include "modules/common/ItemBox.h"
#include "platform/ui/ItemRenderer.h"

namespace modules::activity::guangmingding {

class GridBoxRenderer : public platform::ui::ItemRenderer {
 public:
  static constexpr double WIDTH = 244, HEIGHT = 95;
  GridBoxRenderer();

  std::vector<common::ItemBoxPtr> boxes;

 protected:
  void commitData() override;
};

}  // namespace modules::activity::guangmingding
