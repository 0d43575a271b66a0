/*
 * Adds washing to the common work page: a row's buttons switch between silver and gold or send the
 * wash and keep requests, and bag and role changes redraw the result. The mode is held twice: the
 * button names decide which request is sent, and _showType brings the mode back after a reopen.
 */
#include "modules/equipWash/ui/EquipWashUI.h"

#include "data/DataManager.h"
#include "events/DataEvent.h"
#include "modules/common/KitServices.h"
#include "modules/common/WidgetTextures.h"

namespace modules::equipWash {

using data::DataManager;
using platform::Value;

EquipWashUI::EquipWashUI(Value args) : EquipWorkPage(std::move(args), CLOSED, OPEN, "06009") {
  setName("equipWashUI");
  // Called here and not in the base constructor, where virtual calls would not yet reach this
  // class's overrides.
  build();
  core::MessageManager::addListener(events::DataEvent::ROLE_DATA_CHANGE, core::MsgFunc(this, &EquipWashUI::onRoleChange));
}

void EquipWashUI::destroy() {
  core::MessageManager::removeListener(events::DataEvent::ROLE_DATA_CHANGE,
                                       core::MsgFunc(this, &EquipWashUI::onRoleChange));
  EquipWorkPage::destroy();
}

// The ending 1 marks the chosen mode, 0 the one that can be pressed: gold gives sliverWash0 and
// goldWash1. Picture and names change together because onRowButton goes by the name.
void EquipWashUI::selectMode(common::ItemListBox& row, bool gold) {
  if (!row._sliverWash || !row._goldWash) return;
  const std::string silverTag = gold ? "sliverWash0" : "sliverWash1";
  const std::string goldTag = gold ? "goldWash1" : "goldWash0";
  row._sliverWash->changeImg(common::textureFrom(common::services::equipAssets, silverTag));
  row._sliverWash->_bg->setName(silverTag);
  row._sliverWash->sname = silverTag;
  row._goldWash->changeImg(common::textureFrom(common::services::equipAssets, goldTag));
  row._goldWash->_bg->setName(goldTag);
  row._goldWash->sname = goldTag;
}

// Neither wash nor keep checks the purse: the server decides.
void EquipWashUI::onRowButton(common::ItemListBox& row, const std::string& sname) {
  const int bagId = row._itemData.get("id").toInt();
  if (sname == "sliverWash0") {
    selectMode(row, false);
    _showType = 0;
  } else if (sname == "goldWash0") {
    selectMode(row, true);
    _showType = 1;
  } else if (sname == "washBtn") {
    // goldWash0 means gold is not chosen, so act 7 is sent; otherwise act 9.
    const bool silver = row._goldWash && row._goldWash->sname == "goldWash0";
    send(Value::object({{"mod", 6}, {"act", silver ? 7 : 9}, {"bag_id", bagId}}));
  } else if (sname == "saveBtn") {
    send(Value::object({{"mod", 6}, {"act", 8}}));
  }
}

// A row opened by a tap starts on silver; one reopened after a bag change takes the last mode.
void EquipWashUI::onRowOpened(common::ItemListBox& row, bool byTap) {
  if (!byTap && bagReopen_ && _showType == 1) selectMode(row, true);
}

void EquipWashUI::afterReopen(int index, bool) { list()->scrollToRow(index); }

void EquipWashUI::onBagChange(const platform::Args& a) {
  // Raised just around the base call, so onRowOpened can tell this reopening from others.
  bagReopen_ = true;
  EquipWorkPage::onBagChange(a);
  bagReopen_ = false;
}

void EquipWashUI::onRoleChange(const platform::Args&) {
  readStore();
  auto row = rowOf(_showItemId);
  // A wash result is drawn on an open row; with none open there is nothing to update.
  if (!row || row->_type != OPEN) return;
  row->showWashRes(DataManager::getWashDataByData(role_.get("dentify_attri")));
}

}  // namespace modules::equipWash
