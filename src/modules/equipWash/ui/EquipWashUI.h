#pragma once
// The washing page: rows of types 11 (closed) and 12 (open) with the silver and gold modes; the
// pending result comes back in the role record and shows on the open row of the piece it names.
#include "modules/common/EquipWorkPage.h"

namespace modules::equipWash {

class EquipWashUI : public common::EquipWorkPage {
 public:
  static constexpr int CLOSED = 11, OPEN = 12;
  explicit EquipWashUI(platform::Value args = platform::Value());
  void destroy() override;

  // 0 silver, 1 gold: the mode last chosen with the mode buttons.
  int _showType = 0;

 protected:
  void onRowButton(common::ItemListBox& row, const std::string& sname) override;
  void onRowOpened(common::ItemListBox& row, bool byTap) override;
  void afterReopen(int index, bool fromArgs) override;
  void onBagChange(const platform::Args& a) override;

 private:
  void selectMode(common::ItemListBox& row, bool gold);
  void onRoleChange(const platform::Args& a);
  bool bagReopen_ = false;
};

}  // namespace modules::equipWash
