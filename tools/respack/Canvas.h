#pragma once
// Drawing placeholder art: flat shapes with a border and their name printed small, PNG bytes.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <string>

#include "platform/formats/Bytes.h"

namespace respack {

// The label face (the game's CJK face); null when it cannot be opened, and names are left out.
TTF_Font* labelFont(int size);
void closeFonts();
// The face file itself.
const std::string& facePath();

SDL_Surface* newSurface(int w, int h);
void fill(SDL_Surface* s, const SDL_Rect& r, std::uint32_t rgba);
// A flat panel: fill, a 2-pixel border a shade darker, the name centred small.
void panel(SDL_Surface* s, const SDL_Rect& r, std::uint32_t rgba, const std::string& name);
// Text in white at (x, y) of the surface.
void text(SDL_Surface* s, const std::string& utf8, int x, int y, int size, std::uint32_t rgba = 0xFFFFFFFF);
platform::Bytes pngBytes(SDL_Surface* s);
platform::Bytes jpgBytes(SDL_Surface* s);
// A colour from a name, the same every run.
std::uint32_t colourOf(const std::string& name);

}  // namespace respack
