#include "modules/common/TitleBox.h"

#include "modules/common/WidgetTextures.h"

namespace modules::common {

TitleBox::TitleBox(const std::string& title) {
  bg = sharedImage("titleBg");
  addChild(bg);
  const double h = bg->quadHeight();
  constexpr double boxW = 270;
  caption = std::make_shared<GameText>(boxW, h, title, 0, 0, false, "center", 30, true, 0xF8C51E);
  addChild(caption);
  // The caption's box is centred on the plate, whatever width the plate's picture has.
  caption->setPosition((bg->quadWidth() - boxW) / 2, (h - caption->height()) / 2 + 2);
}

}  // namespace modules::common
