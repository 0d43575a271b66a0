/*
 * Builds the two labels of an award row once and swaps in a new item box for each set of data,
 * which lets PassAwardPage reuse the same row for different items.
 */
#include "modules/chuangdang/view/PassAwardItem.h"

#include "utils/Utils.h"

namespace modules::chuangdang {

PassAwardItem::PassAwardItem() {
  name = utils::Utils::createLabel(28, 0xFFE38F, false, "left", false, "lishu_fonts");
  name->setWidth(263);
  name->setHeight(36);
  name->setPosition(100, 0);
  addChild(name);
  detail = utils::Utils::createLabel(18, 0xFFFFFF, false, "left", false, "lishu_fonts");
  detail->setWidth(263);
  detail->setHeight(88);
  detail->setWordWrap(true);
  detail->setPosition(100, 36);
  addChild(detail);
}

void PassAwardItem::setData(const platform::Value& row, int count) {
  // The box takes its item at construction, so a reused row must drop the old one or both would
  // show.
  if (box) box->removeFromParent(true);
  box = std::make_shared<common::ItemBox>(row, true);
  box->changeNum(count);
  box->setScale(0.92);
  addChild(box);
  name->setText(row["item_name"].toText());
  detail->setText(row["detail"].toText());
}

}  // namespace modules::chuangdang
