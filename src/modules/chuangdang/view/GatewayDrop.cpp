/*
 * Shows which items a map can drop, as three rows of item boxes on one background picture. open
 * stores the map id and stops until the background is ready; the callback then runs open again.
 * After that build makes the fixed parts once, and open refills the rows from the award strings of
 * the map record. The close button takes the popup off the alert layer but keeps its parts, so it
 * can be opened again.
 */
#include "modules/chuangdang/view/GatewayDrop.h"

#include "core/Layer3DManager.h"
#include "data/DataManager.h"
#include "data/MapDB.h"
#include "modules/chuangdang/Chuangdang.h"
#include "modules/chuangdang/view/OnDemand.h"
#include "modules/chuangdang/view/StageArt.h"
#include "platform/display/TouchEvent.h"
#include "platform/formats/Utf8.h"
#include "utils/Utils.h"

namespace modules::chuangdang {

using platform::Value;

namespace {}  // namespace

GatewayDropItem::GatewayDropItem(const Value& row) : item(row) {
  box = std::make_shared<common::ItemBox>(row, false);
  box->setScale(0.8);
  box->setPosition(39, 0);
  addChild(box);
  name = utils::Utils::createLabel(20, 0xFFFFFF, false, "center", false, "lishu_fonts");
  name->setWidth(150);
  name->setHeight(30);
  name->setPosition(0, 76);
  name->setText(row["item_name"].toText());
  addChild(name);
}

GatewayDrop::GatewayDrop() { setName(NAME); }

void GatewayDrop::open(int id) {
  mapId = id;
  auto self = std::static_pointer_cast<platform::DisplayObject>(shared());
  // mapId is read when the callback runs, so a later open for another map wins. A popup closed in
  // the meantime has no parent and is left as it is.
  if (!pictureReady("gateDropBg", "gateDropBg.jpg", self, [this] {
        if (parent()) open(mapId);
      }))
    return;
  build();
  // Emptied before the map lookup, so an unknown id leaves empty rows instead of the previous
  // map's items.
  for (auto& row : entries) {
    for (auto& e : row) e->removeFromParent(true);
    row.clear();
  }
  auto map = data::MapDB::getInstance().get(mapId);
  if (!map) return;
  const std::string* awards[3] = {&map->normalAward, &map->hardAward, &map->perfectAward};
  for (int r = 0; r < 3; ++r) {
    const std::string& award = *awards[r];
    if (award.empty() || award == "0") continue;
    for (const auto& pair : platform::utf8::split(award, ";")) {
      // A pair such as "12:3" gives item id 12. Without a colon find returns npos, and substr
      // takes the whole text.
      const Value row = data::DataManager::getConfigDataById("base_item", Value(pair.substr(0, pair.find(':'))).toInt());
      if (!row.isObject()) continue;
      auto e = std::make_shared<GatewayDropItem>(row);
      // The row length before the push is the column number, so the third item of the second row
      // lands at bg x + 440 and bg y + 210.
      e->setPosition(bg->x() + 180 + GAP * static_cast<double>(entries[r].size()), bg->y() + 60 + 150.0 * r);
      addChild(e);
      entries[r].push_back(e);
    }
  }
}

void GatewayDrop::build() {
  if (built_) return;
  built_ = true;
  bg = std::make_shared<platform::Image>(tex("gateDropBg"));
  bg->readjustSize();
  bg->setPosition(320 - bg->width() / 2, 480 - bg->height() / 2);
  addChild(bg);
  const char* names[3] = {"通关普通关卡", "通关困难关卡", "完美通关普通关卡"};
  for (int r = 0; r < 3; ++r) {
    auto t = utils::Utils::createLabel(26, 0xFFE38F, false, "left", false, "lishu_fonts");
    t->setWidth(165);
    t->setHeight(61);
    t->setWordWrap(true);
    t->setPosition(bg->x() + 15, bg->y() + 80 + 150.0 * r);
    t->setText(names[r]);
    titles[static_cast<std::size_t>(r)] = t;
    addChild(t);
  }
  closeBtn = std::make_shared<common::ButtomItem>(tex("gateAwardClose"), true, bg->x() + bg->width() - 30, bg->y() + 30);
  addChild(closeBtn);
  closeBtn->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &GatewayDrop::onButton));
}

void GatewayDrop::close() {
  auto self = shared();
  if (parent()) core::Layer3DManager::getInstance().removeToAlertLayer(self);
}

void GatewayDrop::onButton(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (te && te->getTouch(closeBtn.get(), platform::TouchPhase::Ended)) close();
}

void GatewayDrop::dispose() {
  for (auto& row : entries) row.clear();
  platform::Sprite::dispose();
}

}  // namespace modules::chuangdang
