#pragma once
// A cell's content of two pictures, the mark over its under-picture; the kinds differ in which
// of the two they animate.
#include <string>

#include "modules/fuben/view/grid/drop/GridDropItem.h"

namespace modules::fuben {

class GridDropLayered : public GridDropItem {
 public:
  void setData(const platform::Value&) override {}
  void dispose() override;

 protected:
  GridDropLayered(const std::string& under, const std::string& mark);

  platform::ImagePtr under_;
};

}  // namespace modules::fuben
