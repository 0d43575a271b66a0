#pragma once
// The strengthening page: rows of types 9 (closed) and 10 (open); a strengthen or breakthrough
// request per press, redrawn from the bag change that follows.
#include "modules/common/EquipWorkPage.h"

namespace modules::equipStrong {

class EquipStrongUI : public common::EquipWorkPage {
 public:
  static constexpr int CLOSED = 9, OPEN = 10;
  explicit EquipStrongUI(platform::Value args = platform::Value());

  int yb_cost_type = 0;
  bool ref_Sign = false;

 protected:
  void onRowButton(common::ItemListBox& row, const std::string& sname) override;
  void onRowOpened(common::ItemListBox& row, bool byTap) override;
  void afterReopen(int index, bool fromArgs) override;
  void onBagChange(const platform::Args& a) override;
};

}  // namespace modules::equipStrong
