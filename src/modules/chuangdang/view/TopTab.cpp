/*
 * The constructor builds the skin and caption once; after that the caption is refreshed from the
 * record and the look from the selection, each through its own override.
 */
#include "modules/chuangdang/view/TopTab.h"

#include "modules/chuangdang/Chuangdang.h"
#include "utils/Utils.h"

namespace modules::chuangdang {

TopTab::TopTab() {
  skin = std::make_shared<platform::Image>(Chuangdang::assetManager().getTexture("topBtn1"));
  skin->setWidth(WIDTH);
  skin->setHeight(HEIGHT);
  addChild(skin);
  label = utils::Utils::createLabel(31, LABEL, false, "center", false, "lishu_fonts");
  label->setWordWrap(false);
  label->setWidth(WIDTH);
  label->setHeight(44);
  // (69 - 44) / 2 puts the caption box 12.5 below the tab's top.
  label->setPosition(0, (HEIGHT - 44) / 2);
  addChild(label);
}

void TopTab::commitData() { label->setText(data()["name"].toText()); }

void TopTab::commitSelection() {
  skin->setTexture(Chuangdang::assetManager().getTexture(isSelected() ? "topBtn2" : "topBtn1"));
  // Sized again so either texture fills 188 x 69.
  skin->setWidth(WIDTH);
  skin->setHeight(HEIGHT);
  label->setColor(isSelected() ? LABEL_SELECTED : LABEL);
}

}  // namespace modules::chuangdang
