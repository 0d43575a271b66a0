/*
 * Builds the tip from a 160 by 40 plate, a 20 by 16 arrow and a caption that follows the plate's
 * y.
 */
#include "modules/guide/GuideArrow.h"

namespace modules::guide {

GuideArrow::GuideArrow(const std::string& text, const std::string& direction, const std::string& side)
    : arrowOnTop(direction == "top") {
  const double w = 160, h = 40, aw = 20, ah = 16;
  plate = std::make_shared<platform::Quad>(w, h, 0x2A1A0A);
  plate->setY(arrowOnTop ? ah : 0);
  addChild(plate);
  arrow = std::make_shared<platform::Quad>(aw, ah, 0xF1DF1C);
  // On the right, x is 160 - 20 - 20 = 120, the same 20-point margin as on the left.
  arrow->setPosition(side == "left" ? 20 : w - 20 - aw, arrowOnTop ? 0 : h);
  addChild(arrow);
  caption = std::make_shared<common::GameText>(w, h, "", 0, plate->y() + 8, false, "center", 20, false, 0xFFFFFF);
  caption->setText(text);
  addChild(caption);
  setTouchable(false);
}

}  // namespace modules::guide
