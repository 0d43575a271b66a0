#include "modules/equipStrong/ui/EquipStrongUI.h"

#include "data/DataManager.h"

namespace modules::equipStrong {

using platform::Value;

EquipStrongUI::EquipStrongUI(Value args) : EquipWorkPage(std::move(args), CLOSED, OPEN, "06006") {
  setName("equipStrongUI");
  build();
}

// The page refuses nothing: a "--" price is sent all the same and the server answers.
void EquipStrongUI::onRowButton(common::ItemListBox& row, const std::string& sname) {
  if (sname != "str0" && sname != "str1") return;
  ref_Sign = true;
  const int bagId = row._itemData.get("id").toInt();
  if (sname == "str0") {
    yb_cost_type = 0;
    send(Value::object({{"mod", 6}, {"act", 6}, {"bag_id", bagId}}));
  } else {
    yb_cost_type = 1;
    send(Value::object({{"mod", 6}, {"act", 6}, {"type", 1}, {"bag_id", bagId}}));
  }
}

void EquipStrongUI::onRowOpened(common::ItemListBox& row, bool byTap) {
  if (!byTap && yb_cost_type == 1) row.changeStyle(OPEN, 1);
}

void EquipStrongUI::afterReopen(int index, bool fromArgs) {
  if (!fromArgs || !_choseHero.isObject()) return;
  const auto& row = _listArr[static_cast<std::size_t>(index)];
  if (row->y() + row->rowHeight() > LIST_H) list()->setVerticalScrollPosition(row->y() - row->rowHeight());
}

// After a request of this page the rows are redrawn in place (order, open row and scroll kept);
// a piece that left the bag meanwhile leaves the list.
void EquipStrongUI::onBagChange(const platform::Args& a) {
  if (!ref_Sign) {
    EquipWorkPage::onBagChange(a);
    return;
  }
  readStore();
  ref_Sign = false;
  for (auto it = _listArr.begin(); it != _listArr.end();) {
    const Value current = data::DataManager::getBagDataById((*it)->_itemData.get("id"));
    if (!current.isObject()) {
      list()->removeRow(*it, true);
      it = _listArr.erase(it);
      continue;
    }
    (*it)->_itemData = current;
    (*it)->resetStyle();
    ++it;
  }
  reopen(_showItemId);
}

}  // namespace modules::equipStrong
