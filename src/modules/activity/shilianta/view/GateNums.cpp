/*
 * Shows a floor badge whose text field takes the size of its background picture, so the label set
 * later is centred on it.
 */
#include "modules/activity/shilianta/view/GateNums.h"

#include "modules/activity/shilianta/view/Art.h"

namespace modules::activity::shilianta {

GateNums::GateNums() {
  auto bg = towerImage("SLT_S4");
  addChild(bg);
  text = std::make_shared<common::GameText>(bg->width(), bg->height(), "", 0, 0, false, "center", 25);
  addChild(text);
}

void GateNums::setTxt(const std::string& t) { text->setText(t); }

}  // namespace modules::activity::shilianta
