/*
 * Turns picked items into rows of item boxes for a list. A caller cuts a flat item list with
 * groupInFours, and a row handed to one renderer reaches commitData, which drops the old boxes and
 * builds new ones from the base_item config rows. boxes_ tracks what is shown, so new data and
 * dispose both go through removeBoxes.
 */
#include "modules/fuben/view/grid/GridBoxRenderer.h"

#include "data/DataManager.h"
#include "platform/display/Quad.h"
#include "platform/util/Trace.h"

namespace modules::fuben {

using platform::Value;

GridBoxRenderer::GridBoxRenderer() {
  setName("GridBoxRenderer");
  // The row's size, so the list lays rows out whatever they show.
  auto area = std::make_shared<platform::Quad>(WIDTH, HEIGHT, 0x000000);
  area->setAlpha(0);
  addChild(area);
}

std::vector<Value> GridBoxRenderer::groupInFours(const Value& list) {
  std::vector<Value> rows;
  Value row = Value::array();
  const Value entries = list.isArray() ? list : Value::array();
  for (const auto& e : entries.items()) {
    if (!e.isObject()) {
      JH_TRACE("fuben", "item entry that is not an object skipped");
      continue;
    }
    row.push(e);
    if (row.size() == 4) {
      rows.push_back(row);
      row = Value::array();
    }
  }
  // Nine entries give rows of 4, 4 and 1; with eight or none nothing is left over, so no empty row
  // is added.
  if (!row.empty()) rows.push_back(row);
  return rows;
}

void GridBoxRenderer::removeBoxes() {
  for (auto& b : boxes_) {
    // The glow runs on the main juggler until it is stopped.
    b->clear();
    b->removeFromParent();
    b->dispose();
  }
  boxes_.clear();
}

void GridBoxRenderer::commitData() {
  removeBoxes();
  const Value entries = data().isArray() ? data() : Value::array();
  for (const auto& e : entries.items()) {
    const Value row = data::DataManager::getConfigDataById("base_item", e["item_id"]);
    if (!row.isObject()) {
      JH_TRACE("fuben", "no item row for ", e["item_id"].toText());
      continue;
    }
    auto box = std::make_shared<fight::ItemBoxBgEffect>(row, true, false, false);
    box->enableTips();
    box->changeNum(e["number"].toInt());
    // Counts the boxes made so far, not the entries read: if the second of three has no config
    // row, the third stands at x 105.
    box->setPosition(static_cast<double>(boxes_.size()) * BOX_STEP, 0);
    addChild(box);
    boxes_.push_back(box);
  }
}

void GridBoxRenderer::dispose() {
  removeBoxes();
  platform::ui::ItemRenderer::dispose();
}

}  // namespace modules::fuben
