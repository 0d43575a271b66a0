/*
 * Shows which items a map can give, in three rows for normal nodes, perfect clear and hard nodes.
 * The constructor builds the fixed frame and captions once; each open() discards the old item
 * views and fills the rows from the map's three award texts. Closing only takes the window off the
 * layer, so its opener can fill and show it again.
 */
#include "modules/fuben/view/smallmap/SmallMapDrop.h"

#include "core/CustomAssetManager.h"
#include "core/Layer3DManager.h"
#include "data/DataManager.h"
#include "modules/common/KitSupport.h"
#include "modules/fuben/Fuben.h"
#include "modules/fuben/model/FubenModel.h"
#include "platform/display/TouchEvent.h"

namespace modules::fuben {

using platform::Value;

SmallMapDrop::SmallMapDrop() {
  setName(NAME);
  frame = std::make_shared<common::Panel>(static_cast<int>(W), static_cast<int>(H));
  frame->setTitle("场景掉落");
  addChild(frame);
  const char* captions[3] = {"通关普通关卡", "完美通关普通", "通关困难关卡"};
  // Captions stand at y 100, 265 and 430, each with its item row 35 points below.
  for (int i = 0; i < 3; ++i) {
    labels[i] = common::kit::text(300, 30, captions[i], 50, 100 + 165 * i, platform::text::HAlign::Left, 22, 0x5A2A0A);
    addChild(labels[i]);
    rows_[i] = std::make_shared<platform::Sprite>();
    rows_[i]->setPosition(60, 135 + 165 * i);
    addChild(rows_[i]);
  }
  closeBtn = std::make_shared<common::ButtomItem>(Fuben::assetManager().getTexture("cdDetailClose"), true, W - 40, 40);
  closeBtn->sname = "close";
  addChild(closeBtn);
  addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &SmallMapDrop::onTouch));
}

void SmallMapDrop::open(int mapId) {
  for (int i = 0; i < 3; ++i) {
    // The old views are disposed here, so items_ must be emptied with them.
    rows_[i]->removeChildren(0, -1, true);
    items_[i].clear();
  }
  const auto& db = FubenModel::getInstance().MapDB;
  auto it = db.find(mapId);
  // An unknown map leaves all three rows empty.
  if (it == db.end()) return;
  // The order must match the captions set in the constructor.
  const std::string* awards[3] = {&it->second->awardNormal, &it->second->awardPass, &it->second->awardHard};
  // Only the hard caption is hidden when its award text is empty; the other two stay.
  labels[2]->setVisible(!it->second->awardHard.empty());
  for (int i = 0; i < 3; ++i) {
    const std::string& text = *awards[i];
    std::size_t from = 0;
    while (from < text.size()) {
      const std::size_t to = text.find(';', from);
      const std::string entry = text.substr(from, to == std::string::npos ? std::string::npos : to - from);
      from = to == std::string::npos ? text.size() : to + 1;
      // Only the part before the colon is used: "1001:5" looks up 1001, and an entry without a
      // colon is taken whole.
      const Value row = data::DataManager::getConfigDataById("base_item", Value(entry.substr(0, entry.find(':'))));
      if (!row.isObject()) continue;  // no such item: no view
      auto item = std::make_shared<SmallMapDropItem>();
      item->setData(row);
      // Counts only the items found, so they stand at x 0, 130, 260 without gaps.
      item->setPosition(ITEM_STEP * static_cast<double>(items_[i].size()), 0);
      rows_[i]->addChild(item);
      items_[i].push_back(item);
    }
  }
}

void SmallMapDrop::onTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te || !te->getTouch(closeBtn.get(), platform::TouchPhase::Ended)) return;
  // Holds the window until both removals are done.
  auto self = shared_from_this();
  core::Layer3DManager::getInstance().removeToAlertLayer(self);
  removeFromParent();
}

void SmallMapDrop::dispose() {
  for (auto& v : items_) v.clear();
  platform::Sprite::dispose();
}

}  // namespace modules::fuben
