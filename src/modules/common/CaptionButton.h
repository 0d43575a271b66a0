#pragma once
// The gold-captioned button of the dialogs and windows: two skins and the caption in
// "lishu_fonts", centred.
#include <cstdint>
#include <string>

#include "platform/display/Image.h"
#include "platform/ui/Button.h"

namespace modules::common {

inline constexpr std::uint32_t CAPTION_COLOUR = 0xF8E589;

// Without a down skin the button keeps its up skin when pressed.
platform::ui::ButtonPtr captionButton(platform::ImagePtr up, platform::ImagePtr down,
                                      const std::string& caption, int size);

}  // namespace modules::common
