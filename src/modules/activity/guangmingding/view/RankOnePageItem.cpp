/*
 * Adds two damage lines, one for a single battle and one for the sum, to the shared ranking row,
 * which calls showFigures() with the row's record.
 */
#include "modules/activity/guangmingding/view/RankOnePageItem.h"

#include "modules/activity/guangmingding/GuangMingDing.h"

namespace modules::activity::guangmingding {

RankOnePageItem::RankOnePageItem() : shared::RankRow(GuangMingDing::assetManager(), 10) {
  auto plate1 = image("rankItemBg", 180, 48), plate2 = image("rankItemBg", 180, 86);
  plate1->setName("singlePlate");
  plate2->setName("sumPlate");
  addFigure(plate1);
  addFigure(plate2);
  // Each text starts 4 below the top of its plate, 52 on 48 and 90 on 86, so a plate and its text
  // must be moved together.
  singleText = std::make_shared<common::GameText>(260, 28, "", 180, 52, false, "right", 20);
  singleText->setName("singleHurt");
  singleText->keepBox();
  addFigure(singleText);
  sumText = std::make_shared<common::GameText>(260, 28, "", 180, 90, false, "right", 20);
  sumText->setName("sumHurt");
  sumText->keepBox();
  addFigure(sumText);
}

void RankOnePageItem::showFigures(const platform::Value& row) {
  singleText->setText("单次伤害  " + row["single_hurt"].toText());
  sumText->setText("累积伤害  " + row["sum_hurt"].toText());
}

}  // namespace modules::activity::guangmingding
