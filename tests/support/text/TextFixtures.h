#pragma once
// Fonts and pictures for text and control tests: the game face registered once, a small
// generated bitmap font, and the folder that PNGs are written to.
#include <memory>
#include <string>

#include "platform/text/BitmapFont.h"
#include "platform/text/Pixels.h"

namespace testsupport {

// Registers "lishu_fonts" from the default face; fails the calling test when it cannot.
void registerGameFace();

// A bitmap font of the characters "+-/0123456789:" on one white page, glyph size 10 x 14,
// native size 14, registered under `name`.
std::shared_ptr<platform::text::BitmapFont> makeBitmapFont(const std::string& name = "testbmp");

class TempAppDir;
// Writes "Resource/font/<name>.xml" and ".png" into the app folder: a BMFont of "+-/0123456789:%VIP"
// on one white page, glyphs 12 x 16, as the app carries its bitmap fonts.
void writeBitmapFontFiles(const TempAppDir& dir, const std::string& name);

// JH_TEST_OUTPUT (or the working folder), created if needed, with a trailing "/".
std::string outputDir();

// Pixels of the block inside the rectangle whose colour is close to rgb (alpha >= 128).
int countColour(const platform::text::Pixels& p, int x, int y, int w, int h, std::uint32_t rgb, int tolerance = 40);

}  // namespace testsupport
