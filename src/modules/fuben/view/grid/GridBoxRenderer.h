#pragma once
// One row of up to four picked items (list item renderer). Only its calls so far; the floor work
// fills it.
#include <string>
#include <vector>

#include "platform/ui/ItemRenderer.h"

namespace modules::fuben {

class GridBoxRenderer : public platform::ui::ItemRenderer {
 public:
  GridBoxRenderer();
  void dispose() override;
  std::vector<std::string> calls;
  // The rows handed by setData, in order.
  std::vector<platform::Value> rows;

 protected:
  void commitData() override;
};

}  // namespace modules::fuben
