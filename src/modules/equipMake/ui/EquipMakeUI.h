#pragma once
// The crafting page: the recipes of the chosen kind box as rows (one at a time expanded, with
// its materials and the "打造" button), the six kind boxes with their makeable counts, the
// material tip while an icon is held, and the product's detail as a child page.
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/View.h"
#include "modules/common/ItemListBox.h"
#include "modules/common/TipsArea.h"
#include "modules/equipMake/ui/EquipTypeBox.h"
#include "platform/ui/LongList.h"
#include "platform/value/Value.h"

namespace modules::equipMake {

class EquipMakeUI : public core::View {
 public:
  // Per kind box 1-6: [position, slot] of its products; index 0 unused.
  static constexpr std::array<std::pair<int, int>, 7> EQUIP_TYPE_TO_POS = {
      {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {0, 2}, {0, 3}, {0, 4}}};
  static constexpr double LIST_Y = 190, LIST_W = 640, LIST_H = 490, BOX_Y = 690, BOX_X = 5, BOX_GAP = 107;
  static constexpr double TIP_Y = 400;
  static constexpr int COLLAPSED = 14, EXPANDED = 15;

  EquipMakeUI();
  void destroy() override;

  // The recipes of a kind box at the role's level.
  platform::Value recipesOf(int box) const;

  int _choseType = 1;
  int _showItemId = 0;
  std::string _enterModName;
  platform::Value _roleData;
  std::vector<EquipTypeBoxPtr> _boxes;
  std::vector<common::ItemListBoxPtr> _listArr;
  platform::ui::LongListPtr _list;
  std::shared_ptr<common::TipsArea> _tips;

 private:
  void choseBox(int box);
  void buildList();
  void refreshBadges();
  void onBoxTouch(platform::Event& e);
  void onListTouch(platform::Event& e);
  void onScrollStart(platform::Event& e);
  void toggle(common::ItemListBox& row);
  void make(const common::ItemListBox& row);
  void openProduct(const common::ItemListBox& row);
  void showTips(const platform::Value& item);
  void removeTips();
  void onBag(const platform::Args& a);
  void onReply(const platform::Args& a);
  void onChildClose(const platform::Args& a);

  bool destroyed_ = false;
};

}  // namespace modules::equipMake
