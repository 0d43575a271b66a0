/*
 * Builds a skinned button whose caption is drawn centred in the shared caption colour; the caller
 * picks the skins, the text and the font size, and the format is set before the caption.
 */
#include "modules/common/CaptionButton.h"

#include "platform/text/TextFormat.h"

namespace modules::common {

platform::ui::ButtonPtr captionButton(platform::ImagePtr up, platform::ImagePtr down,
                                      const std::string& caption, int size) {
  auto b = std::make_shared<platform::ui::Button>();
  b->setUpSkin(std::move(up));
  if (down) b->setDownSkin(std::move(down));
  platform::text::TextFormat f;
  f.font = "lishu_fonts";
  f.size = size;
  f.color = CAPTION_COLOUR;
  f.hAlign = platform::text::HAlign::Center;
  b->setLabelFormat(f);
  b->setLabel(caption);
  return b;
}

}  // namespace modules::common
