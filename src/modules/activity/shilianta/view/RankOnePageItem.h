#pragma once
// One row of the tower ranking: the shared ranking row with the floors climbed and the pills left.
#include "modules/activity/shared/RankRow.h"

namespace modules::activity::shilianta {

class RankOnePageItem : public shared::RankRow {
 public:
  RankOnePageItem();

  common::GameTextPtr passText, itemText;

 protected:
  void showFigures(const platform::Value& row) override;
};

}  // namespace modules::activity::shilianta
