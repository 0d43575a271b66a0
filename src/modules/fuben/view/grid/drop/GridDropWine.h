#pragma once
// The wine contest's jar over its fading glow.
#include "modules/fuben/view/grid/drop/GridDropItem.h"

namespace modules::fuben {

class GridDropWine : public GridDropItem {
 public:
  GridDropWine();
  void setData(const platform::Value&) override {}
  void dispose() override;

 private:
  platform::ImagePtr glow_;
};

}  // namespace modules::fuben
