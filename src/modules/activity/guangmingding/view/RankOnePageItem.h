#pragma once
// One row of a boss ranking: the shared ranking row with the damage of one battle and in all.
#include "modules/activity/shared/RankRow.h"

namespace modules::activity::guangmingding {

class RankOnePageItem : public shared::RankRow {
 public:
  RankOnePageItem();

  common::GameTextPtr singleText, sumText;

 protected:
  void showFigures(const platform::Value& row) override;
};

}  // namespace modules::activity::guangmingding
