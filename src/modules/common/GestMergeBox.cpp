/*
 * Everything happens in the constructor: it looks up the item named by the recipe, stacks icon,
 * border and edge marks in a scaled frame, and puts the name plate outside that frame. It then
 * counts the fragments in the bag and lights that many marks. The marks have to be placed first,
 * since the lit points take their positions from them.
 */
#include "modules/common/GestMergeBox.h"

#include <array>

#include "data/DataManager.h"
#include "modules/common/KitSupport.h"

namespace modules::common {

using platform::Value;

GestMergeBox::GestMergeBox(Value recipe) : _mergeData(std::move(recipe)) {
  const Value row = data::DataManager::getConfigDataById(data::DataManager::T_BASE_ITEM, _mergeData.get("gest_id"));
  frame = std::make_shared<platform::Sprite>();
  auto bg = kit::image("mergeBoxBg");
  frame->addChild(bg);
  const double bw = bg->width(), bh = bg->height();
  // Added before the icon, so the lights put into it at the end still draw beneath the icon.
  lightLayer = std::make_shared<platform::Sprite>();
  lightLayer->setTouchable(false);
  frame->addChild(lightLayer);
  cornerLayer = std::make_shared<platform::Sprite>();
  cornerLayer->setTouchable(false);
  frame->addChild(cornerLayer);
  auto icon = kit::icon(row.get("id"));
  icon->setPosition((bw - 90) / 2, (bh - 90) / 2);
  icon->setTouchable(false);
  frame->addChild(icon);
  // The recipe's border is not capped: a rank the pack has no border for shows none.
  auto border = kit::image(kit::borderName(row.get("rank"), false));
  border->setPosition(icon->x(), icon->y());
  frame->addChild(border);
  frame->setScale(FRAME_SCALE);
  // The cell is measured unscaled, so the scaled width is what gets centred: a background 150 wide
  // takes 120 and starts at 25.
  frame->setX((CELL_W - bw * FRAME_SCALE) / 2);
  addChild(frame);

  auto plate = kit::image("gestNameBg");
  plate->setTouchable(false);
  plate->setPosition((bw - plate->width()) / 2, bh - 10);
  // A child of the box rather than of the frame, so the plate and its name are not shrunk by
  // FRAME_SCALE.
  addChild(plate);
  addChild(kit::text(plate->width(), 24, kit::field(row, "item_name"), plate->x(),
                     plate->y() + (plate->height() - 24) / 2, platform::text::HAlign::Center, 20, 0x738889));

  // Marks at the middle of the top, right, bottom and left edges, a quarter beyond each.
  std::array<platform::ImagePtr, 4> marks;
  for (int i = 0; i < 4; ++i) {
    marks[i] = kit::image("mergeBoxPoint");
    const double mw = marks[i]->width(), mh = marks[i]->height();
    switch (i) {
      case 0: marks[i]->setPosition((bw - mw) / 2, -mh / 4); break;
      // With bw 100 and mw 20, x is 85 and the mark ends at 105, a quarter of its width past the
      // edge.
      case 1: marks[i]->setPosition(bw - mw * 3 / 4, (bh - mh) / 2); break;
      case 2: marks[i]->setPosition((bw - mw) / 2, bh - mh * 3 / 4); break;
      default: marks[i]->setPosition(-mw / 4, (bh - mh) / 2); break;
    }
    cornerLayer->addChild(marks[i]);
  }

  for (int i = 1; i <= 4; ++i) {
    const Value id = _mergeData.get("material_" + std::to_string(i));
    // An id of 0 is skipped. Only the count is kept, not which fragments are held: having
    // materials 1 and 3 gives 2, which lights the top and right marks.
    if (id.toInt() != 0 && data::DataManager::getBagNumByItemId(id) >= 1) ++_lightNum;
  }
  static constexpr std::array<std::array<double, 2>, 4> kLight = {{{84, 12}, {84, 84}, {12, 84}, {12, 12}}};
  for (int i = 0; i < _lightNum; ++i) {
    auto light = kit::image("lightSide" + std::to_string(i + 1));
    light->setPosition(kLight[i][0], kLight[i][1]);
    lightLayer->addChild(light);
    auto point = kit::image("gestPoint");
    point->setPosition(marks[i]->x() + (marks[i]->width() - point->width()) / 2,
                       marks[i]->y() + (marks[i]->height() - point->height()) / 2);
    // Added to the frame after the border and marks, so the points draw over both.
    frame->addChild(point);
  }
}

}  // namespace modules::common
