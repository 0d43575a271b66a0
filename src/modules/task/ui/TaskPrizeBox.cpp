/*
 * Shows the items of one prize tier and points a marker at that tier. The box owns the item layer,
 * but the marker is a child of the strip passed to the constructor, so it moves in the strip's
 * coordinates. Each setData call throws away the previous items, parses the award text and moves
 * the marker.
 */
#include "modules/task/ui/TaskPrizeBox.h"

#include "data/DataManager.h"
#include "modules/common/KitSupport.h"
#include "modules/task/Task.h"
#include "platform/util/Trace.h"

namespace modules::task {

using platform::Value;
namespace kit = common::kit;

TaskPrizeBox::TaskPrizeBox(platform::DisplayObjectContainer& strip, double tierGap, double markerY)
    : tierGap_(tierGap), markerY_(markerY) {
  setName("prizeBox");
  auto bg = kit::imageFrom(&Task::assetManager(), "prizeBg");
  bg->setName("prizeBg");
  if (bg->texture()) bg->setSize(W, H);
  addChild(bg);
  itemLayer_ = std::make_shared<platform::Sprite>();
  // Centres a 90 high item at its drawn scale: (80 - 90 * 0.8) / 2 = 4.
  itemLayer_->setPosition(20, (H - 90 * ITEM_SCALE) / 2);
  itemLayer_->setScale(ITEM_SCALE);
  addChild(itemLayer_);
  marker_ = kit::imageFrom(&Task::assetManager(), "tierMarker");
  marker_->setName("tierMarker");
  marker_->setTouchable(false);
  marker_->setVisible(false);
  strip.addChild(marker_);
}

void TaskPrizeBox::setData(const Value& tier, int index) {
  index_ = index;
  kit::clear(*itemLayer_);
  items_.clear();
  const std::string award = kit::field(tier, "ui_item");
  std::size_t start = 0;
  // The award is a list of id:count pairs. "101:2;102:5" gives two items, and a trailing ";" adds
  // none because start then equals the size.
  while (start < award.size()) {
    std::size_t end = award.find(';', start);
    if (end == std::string::npos) end = award.size();
    const std::string pair = award.substr(start, end - start);
    start = end + 1;
    const std::size_t colon = pair.find(':');
    if (colon == std::string::npos) continue;
    const Value row = data::DataManager::getConfigDataById(data::DataManager::T_BASE_ITEM, Value(pair.substr(0, colon)));
    if (!row.isObject()) {
      JH_TRACE("task", "a prize item without its row");
      continue;
    }
    // A copy: the cached row is shared by every screen.
    Value item = row.clone();
    item.set("num", Value(Value(pair.substr(colon + 1)).toInt()));
    auto box = std::make_shared<common::ItemBox>(item, true);
    // The layer is scaled, so the gap is divided by the scale: the second item sits at 112.5,
    // drawn at 90. Counting items_ rather than entries leaves no hole for a skipped one.
    box->setX(static_cast<double>(items_.size()) * ITEM_GAP / ITEM_SCALE);
    itemLayer_->addChild(box);
    items_.push_back(box);
  }
  marker_->setVisible(true);
  marker_->setPosition(index * tierGap_ + (90 - marker_->width()) / 2, markerY_);
}

}  // namespace modules::task
