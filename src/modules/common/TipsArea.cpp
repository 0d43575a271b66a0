/*
 * Builds the whole tip once, in the constructor: a nine-slice plate of 297 x 124 with the name and
 * the description laid over it, so a changed record needs a new tip.
 */
#include "modules/common/TipsArea.h"

#include "modules/common/KitSupport.h"
#include "platform/display/NineSliceImage.h"

namespace modules::common {

TipsArea::TipsArea(const platform::Value& info) {
  auto bg = std::make_shared<platform::NineSliceImage>(kit::texture("bookInfoBg"), platform::Rectangle{45, 43, 1, 1});
  bg->setName("bookInfoBg");
  bg->setSize(297, 124);
  addChild(bg);
  addChild(kit::text(277, 30, kit::field(info, "name"), 20, 15, platform::text::HAlign::Left, 25, 0xE65C00));
  addChild(kit::text(277, 80, kit::field(info, "desc"), 20, 45, platform::text::HAlign::Left, 20, 0xFFFFFF));
}

}  // namespace modules::common
