#include "modules/fuben/view/grid/GridButton.h"

#include "modules/common/WidgetTextures.h"
#include "platform/text/TextFormat.h"

namespace modules::fuben {

platform::ui::ButtonPtr makeGridButton(const std::string& caption, const std::string& up, const std::string& down,
                                       int size, const std::string& name) {
  auto b = std::make_shared<platform::ui::Button>();
  b->setName(name);
  b->setUpSkin(common::sharedImage(up));
  if (!down.empty()) b->setDownSkin(common::sharedImage(down));
  platform::text::TextFormat f;
  f.font = "lishu_fonts";
  f.size = size;
  f.color = 0xF8E589;
  f.hAlign = platform::text::HAlign::Center;
  b->setLabelFormat(f);
  b->setLabel(caption);
  return b;
}

}  // namespace modules::fuben
