/*
 * Builds the whole fragment box in its constructor, where the count of held fragments decides how
 * many quarters and fires are added. Nothing here updates the box later, so a change in the bag
 * needs a new one. Once it leaves the stage its fires are destroyed and do not come back.
 */
#include "modules/gestPatchInfo/ui/GestPatchBox.h"

#include <string>

#include "data/DataManager.h"
#include "modules/common/KitSupport.h"

namespace modules::gestPatchInfo {

using platform::Value;

// Counts slots that are held, not pieces and not which ones: nine of `material_2` and one of
// `material_4` give 2. An id of 0 is never looked up in the bag.
int GestPatchBox::litCount(const Value& recipe) {
  int n = 0;
  for (int i = 1; i <= 4; ++i) {
    const Value id = recipe["material_" + std::to_string(i)];
    if (id.toInt() != 0 && data::DataManager::getBagNumByItemId(id) > 0) ++n;
  }
  return n;
}

GestPatchBox::GestPatchBox(Value recipe) : _mergeData(std::move(recipe)) {
  setName("gestPatchBox");
  const Value row = data::DataManager::getConfigDataById(data::DataManager::T_BASE_ITEM, _mergeData["gest_id"]);
  auto bg = common::kit::image("mergeBoxBg");
  addChild(bg);
  const double bw = bg->width(), bh = bg->height();
  auto icon = common::kit::icon(_mergeData["gest_id"], ICON);
  icon->setPosition((bw - ICON) / 2, (bh - ICON) / 2);
  icon->setTouchable(false);
  addChild(icon);
  auto border = common::kit::image(common::kit::borderName(row["rank"], false));
  border->setPosition(icon->x(), icon->y());
  border->setTouchable(false);
  addChild(border);

  _lightNum = litCount(_mergeData);
  // Quarters of the frame: top right, bottom right, bottom left, top left.
  for (int k = 1; k <= _lightNum; ++k) {
    auto side = common::kit::image("lightSide" + std::to_string(k));
    side->setTouchable(false);
    // In a frame of 200 by 200, k = 1 goes to (100, 0), 2 to (100, 100), 3 to (0, 100) and 4 to
    // (0, 0).
    side->setPosition(k == 1 || k == 2 ? bw / 2 : 0, k == 2 || k == 3 ? bh / 2 : 0);
    addChild(side);
    sides_.push_back(side);
  }
  for (int i = 0; i < 4; ++i) {
    auto p = common::kit::image("mergeBoxPoint");
    p->setTouchable(false);
    const double pw = p->width(), ph = p->height();
    // Each point sits centred on the middle of an edge, half outside the frame: width 200 and a
    // point of 20 by 20 put the top one at (90, -10).
    switch (i) {
      case 0: p->setPosition((bw - pw) / 2, -ph / 2); break;
      case 1: p->setPosition(bw - pw / 2, (bh - ph) / 2); break;
      case 2: p->setPosition((bw - pw) / 2, bh - ph / 2); break;
      default: p->setPosition(-pw / 2, (bh - ph) / 2); break;
    }
    addChild(p);
    points_[static_cast<std::size_t>(i)] = p;
  }
  // Fires follow the points because they are placed from the points' positions and must be drawn
  // above them.
  for (int k = 0; k < _lightNum; ++k) {
    auto fire = std::make_shared<GestFire>();
    const auto& p = points_[static_cast<std::size_t>(k)];
    const double fw = fire->width(), fh = fire->height();
    fire->setPosition(p->x() + (p->width() - fw) / 2, p->y() + (p->height() - fh) / 2 - FIRE_RAISE);
    addChild(fire);
    fires_.push_back(fire);
  }
  addEventListener(platform::Event::REMOVED_FROM_STAGE, platform::EventListener(this, &GestPatchBox::onRemoved));
}

void GestPatchBox::onRemoved(platform::Event&) {
  for (const auto& f : fires_) f->destroy();
}

}  // namespace modules::gestPatchInfo
