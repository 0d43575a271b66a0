#pragma once
// The word question's cell: a bobbing mark over its base.
#include "modules/fuben/view/grid/drop/GridDropItem.h"

namespace modules::fuben {

class GridDropUnknown : public GridDropItem {
 public:
  GridDropUnknown();
  void setData(const platform::Value&) override {}
  void dispose() override;

 private:
  platform::ImagePtr base_;
};

}  // namespace modules::fuben
