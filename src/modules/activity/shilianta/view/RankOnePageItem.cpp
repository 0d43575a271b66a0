/*
 * Adds two captioned figures, floors passed and pills left, to the shared ranking row. The
 * constructor creates them empty, and showFigures() overwrites both texts completely, so an object
 * given another row keeps nothing of the previous one.
 */
#include "modules/activity/shilianta/view/RankOnePageItem.h"

#include "modules/activity/shilianta/ShiLianTa.h"

namespace modules::activity::shilianta {

RankOnePageItem::RankOnePageItem() : shared::RankRow(ShiLianTa::assetManager(), 14) {
  addFigure(image("rankItemBg", 180, 60));
  passText = std::make_shared<common::GameText>(120, 28, "", 190, 68, false, "left", 20);
  addFigure(passText);
  addFigure(image("SLT_danyao", 300, 62));
  itemText = std::make_shared<common::GameText>(100, 28, "", 340, 68, false, "left", 20);
  addFigure(itemText);
}

void RankOnePageItem::showFigures(const platform::Value& row) {
  passText->setText("闯关" + row["pass_node_num"].toText());
  itemText->setText("剩余" + row["item_num"].toText());
}

}  // namespace modules::activity::shilianta
