#pragma once
// Another player met on the floor: his figure, his name over it and a particle effect.
#include "modules/fuben/view/grid/drop/GridDropItem.h"
#include "platform/ui/Label.h"

namespace modules::fuben {

class GridDropHero : public GridDropItem {
 public:
  void setData(const platform::Value& record) override;
  void dispose() override;
  const std::shared_ptr<platform::ui::Label>& nameLabel() const { return name_; }

 private:
  void release();
  std::shared_ptr<platform::ui::Label> name_;
};

}  // namespace modules::fuben
