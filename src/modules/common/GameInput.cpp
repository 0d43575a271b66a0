/*
 * Gives the library's input field a fixed text format, then places it and fills in the starting
 * text.
 */
#include "modules/common/GameInput.h"

namespace modules::common {

GameInput::GameInput(double x, double y, double width, double height, const std::string& text, const std::string&)
    : TextInput(width, height) {
  platform::text::TextFormat f;
  f.font = "lishu_fonts";
  f.size = 20;
  f.color = 0xFFFFFF;
  setTextFormat(f);
  setPosition(x, y);
  setText(text);
}

}  // namespace modules::common
