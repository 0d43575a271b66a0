/*
 * Builds a row's item boxes from its data, an array of award entries, and rebuilds them all on
 * each commit.
 */
#include "modules/activity/guangmingding/view/GridBoxRenderer.h"

#include "data/DataManager.h"
#include "platform/display/Quad.h"
#include "platform/util/Trace.h"

namespace modules::activity::guangmingding {

GridBoxRenderer::GridBoxRenderer() {
  auto back = std::make_shared<platform::Quad>(WIDTH, HEIGHT, 0x000000);
  // Invisible, yet it gives the row its full 244 x 95 extent even when it holds no box.
  back->setAlpha(0);
  addChild(back);
}

void GridBoxRenderer::commitData() {
  for (auto& b : boxes) b->removeFromParent(true);
  boxes.clear();
  const platform::Value entries = data();
  if (!entries.isArray()) return;
  int i = 0;
  for (const auto& e : entries.items()) {
    const platform::Value row = data::DataManager::getConfigDataById("base_item", e["item_id"]);
    if (!row.isObject()) {
      JH_TRACE("guangmingding", "award item without a base_item row skipped");
      continue;
    }
    auto box = std::make_shared<common::ItemBox>(row, true);
    box->changeNum(e["number"].toInt());
    box->enableTips();
    box->setScale(0.91);
    box->setPosition(10 + i * 95.0, 0);
    addChild(box);
    boxes.push_back(box);
    // Counts only the boxes made, so a skipped entry leaves no gap: they stand at x 10, 105, 200.
    ++i;
  }
}

}  // namespace modules::activity::guangmingding
