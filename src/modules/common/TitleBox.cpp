#include "modules/common/TitleBox.h"

#include "modules/common/WidgetTextures.h"

namespace modules::common {

TitleBox::TitleBox(const std::string& title) {
  bg = sharedImage("titleBg");
  addChild(bg);
  const double h = bg->quadHeight();
  caption = std::make_shared<GameText>(270, h, title, 0, 0, false, "center", 30, true, 0xF8C51E);
  addChild(caption);
  caption->setPosition(160, (h - caption->height()) / 2 + 2);
}

}  // namespace modules::common
