#pragma once
// The inlay page: the hero strip and the chosen hero's (or the unworn) pieces; an expanded piece
// shows its gem slots in the inlay view (19), whose slots open the gem chooser, or in the
// removal view (21), whose slots take gems off. The rebuild after a bag push keeps the expanded
// piece in the view it was left in.
#include "modules/common/EquipWorkPage.h"

namespace modules::gemInlay {

class GemInLayUI : public common::EquipWorkPage {
 public:
  static constexpr int CLOSED = 18, INLAY = 19, CHOICE = 20, REMOVAL = 21;
  static constexpr const char* GEM_LIST = "gemList.GemList";
  explicit GemInLayUI(platform::Value args = platform::Value());
  void destroy() override;

  int _listType = 0;

 protected:
  void onRowButton(common::ItemListBox& row, const std::string& sname) override;
  bool onRowTap(common::ItemListBox& row, platform::DisplayObject* target) override;
  void onRowOpened(common::ItemListBox& row, bool byTap) override;
  void afterReopen(int index, bool fromArgs) override;
  void onBagChange(const platform::Args& a) override;

 private:
  void onListClose(const platform::Args& a);
  void onPickDown(const platform::Args& a);
  void collapseAll();

  bool rebuilding_ = false, gone_ = false;
};

}  // namespace modules::gemInlay
