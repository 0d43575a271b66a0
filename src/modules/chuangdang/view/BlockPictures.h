#pragma once
// The map title and map words cards: the shipped block picture with the map's texts drawn
// into it (one character per line, "lishu_fonts", bold, no glow).
#include <string>

#include "platform/signal/Callback.h"
#include "platform/text/Pixels.h"
#include "platform/texture/Texture.h"
#include "platform/value/Value.h"

namespace modules::chuangdang {

class BlockPictures {
 public:
  BlockPictures() = delete;
  static constexpr std::uint32_t TITLE_COLOUR = 0xFFF6D8;
  static constexpr std::uint32_t WORDS_COLOUR = 0x2A1A0A;

  // Loads "mapImg/block<b>.jpg" and calls back with the drawn texture; a failed load calls nothing.
  static void load(int block, const platform::Value& entry, const platform::Callback<const platform::TexturePtr&>& done);
  // Draws the entry's texts into the picture. The title loses everything up to its first ".",
  // and the shortened name is written back on the entry.
  static void draw(int block, const platform::Value& entry, platform::text::Pixels& picture);
  // The title as the card shows it.
  static std::string shortTitle(const std::string& name);
  // One character a line: how the cards of this map write names (the gateway card too).
  static std::string column(const std::string& text);
};

}  // namespace modules::chuangdang
