#include "modules/gemInlay/ui/GemInLayUI.h"

#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "events/ModuleMsgEvent.h"
#include "modules/common/KitSupport.h"
#include "modules/common/WaitBar.h"
#include "platform/util/Trace.h"

namespace modules::gemInlay {

using common::ItemListBox;
using platform::Value;

namespace {

bool holdsGems(const ItemListBox& row) {
  const std::string s = common::kit::field(row._itemData, "inlay_attr");
  return !s.empty() && s != "0";
}

// The slot image the touch landed on, as its index; nothing elsewhere.
std::optional<int> slotOf(const ItemListBox& row, platform::DisplayObject* target) {
  for (auto* o = target; o && o != &row; o = o->parent())
    if (o->parent() == &row) return ItemListBox::socketIndex(o->name());
  return std::nullopt;
}

}  // namespace

// The removal's reply only hides the loading indicator: this page reads no `err`.
GemInLayUI::GemInLayUI(Value args) : EquipWorkPage(std::move(args), CLOSED, INLAY, "") {
  setName("gemInLayUI");
  build();
  core::MessageManager::addListener(events::ModuleMsgEvent::GEM_LIST_CLOSE, core::MsgFunc(this, &GemInLayUI::onListClose));
  core::MessageManager::addListener(events::ModuleMsgEvent::GEM_PICK_DOWN, core::MsgFunc(this, &GemInLayUI::onPickDown));
}

void GemInLayUI::onRowButton(ItemListBox& row, const std::string& sname) {
  if (sname == "gemPutBtn") {
    row.changeStyle(REMOVAL);
  } else if (sname == "backBtn") {
    row.changeStyle(INLAY);
  } else {
    return;
  }
  restack();
}

bool GemInLayUI::onRowTap(ItemListBox& row, platform::DisplayObject* target) {
  const int bagId = row._itemData.get("id").toInt();
  const auto slot = slotOf(row, target);
  if (row._type == REMOVAL) {
    if (slot) {
      _listType = REMOVAL;
      common::loadingBar(true);
      send(Value::object({{"mod", 6}, {"act", 5}, {"pos", *slot + 1}, {"bag_id", bagId}}));
    } else {
      collapseAll();
    }
    return true;
  }
  if (slot) {
    // The chooser lies over a page that stays touchable.
    _listType = INLAY;
    _enterModName = GEM_LIST;
    core::ModuleManager::enterModule(GEM_LIST, Value::object({{"itemId", bagId}, {"pos", "gemBox" + std::to_string(*slot)}}));
    return true;
  }
  // A piece without slots never expands.
  return row._type == CLOSED && row._itemConfig.get("equ_inlay_number").toInt() == 0;
}

void GemInLayUI::collapseAll() {
  for (auto& r : _listArr)
    if (r->_type != CLOSED) r->changeStyle(CLOSED);
  _showItemId = 0;
  restack();
}

// After a push the expanded piece comes back in the view it was left in, unless the removal view
// has nothing left to remove.
void GemInLayUI::onRowOpened(ItemListBox& row, bool byTap) {
  if (byTap || !rebuilding_) return;
  if (_listType == REMOVAL && holdsGems(row)) row.changeStyle(REMOVAL);
}

void GemInLayUI::afterReopen(int index, bool) {
  if (!rebuilding_) list()->scrollToRow(index);
}

void GemInLayUI::onBagChange(const platform::Args& a) {
  rebuilding_ = true;
  EquipWorkPage::onBagChange(a);
  rebuilding_ = false;
}

void GemInLayUI::onListClose(const platform::Args&) {
  if (gone_ || _enterModName != GEM_LIST) return;
  _enterModName.clear();
  if (auto m = core::ModuleManager::getModule(GEM_LIST, false)) m->destroy();
}

// A refused removal changes nothing: the list waits for a push.
void GemInLayUI::onPickDown(const platform::Args&) {
  if (!gone_) common::loadingBar(false);
}

void GemInLayUI::destroy() {
  if (gone_) return;
  gone_ = true;
  core::MessageManager::removeListener(events::ModuleMsgEvent::GEM_LIST_CLOSE, core::MsgFunc(this, &GemInLayUI::onListClose));
  core::MessageManager::removeListener(events::ModuleMsgEvent::GEM_PICK_DOWN, core::MsgFunc(this, &GemInLayUI::onPickDown));
  EquipWorkPage::destroy();
}

}  // namespace modules::gemInlay
