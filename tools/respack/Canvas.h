#pragma once
// Drawing placeholder art: flat shapes with a border, a caption where a player needs one
// (Captions.h), PNG bytes. A picture's file name is never drawn on it.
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
// A flat panel: fill, a 2-pixel border a shade darker, the label's shown text (Captions.h)
// centred small.
void panel(SDL_Surface* s, const SDL_Rect& r, std::uint32_t rgba, const std::string& name);
// Text in white at (x, y) of the surface.
void text(SDL_Surface* s, const std::string& utf8, int x, int y, int size, std::uint32_t rgba = 0xFFFFFFFF);
// Repeats the edge pixels of r into the one-pixel gap around it, so that a smoothed draw that
// samples past the picture's edge (a tile of a frame at a fractional place) reads its own edge,
// not the gap: no seam between tiles.
void extrude(SDL_Surface* s, const SDL_Rect& r);
// RGBA PNG bytes (Png.cpp).
platform::Bytes pngBytes(SDL_Surface* s);
platform::Bytes jpgBytes(SDL_Surface* s);
// A colour from a name, the same every run.
std::uint32_t colourOf(const std::string& name);

// ---- The placeholder look: what each picture is for, readable at a glance ----
// A rounded plate, lighter at the top, with a darker border: a button skin. The label's shown
// text (Captions.h), when there is one, is written centred (skins whose screen writes its own
// caption pass none).
void plate(SDL_Surface* s, const SDL_Rect& r, std::uint32_t rgba, const std::string& name);
// A calm vertical gradient from top to bottom. Backgrounds carry no text: the name is not drawn.
void backdrop(SDL_Surface* s, const SDL_Rect& r, std::uint32_t top, std::uint32_t bottom, const std::string& name);
// The label's shown text (Captions.h) on a dark band along the bottom of r, in an ink that reads
// on it at 4.5 (left out when it does not fit, or when there is nothing to show).
void cornerLabel(SDL_Surface* s, const SDL_Rect& r, const std::string& name);
// Text centred in r, in white or black, whichever reads at 4.5 on what lies under it; when
// neither does, a dark band is laid under it first. Nothing when it does not fit.
void caption(SDL_Surface* s, const SDL_Rect& r, const std::string& utf8, int size);
// A ring, highlight or glow: soft light along the edge of r (round when r is square), fading to
// a clear middle, so that what it rings shows through. phase (0 to 1) moves the ring a little
// between the frames of an animation.
void glow(SDL_Surface* s, const SDL_Rect& r, std::uint32_t rgb, double phase = 0);
// A thin border with a clear middle: a selection or item frame.
void outlineFrame(SDL_Surface* s, const SDL_Rect& r, std::uint32_t rgba, int thickness);
// A simple generated figure of a hero: a backdrop, a head and shoulders, headwear and a robe,
// their shapes and colours drawn from the id, so that two heroes never look alike.
void figure(SDL_Surface* s, const SDL_Rect& r, int heroId);
// One tile of a frame made of tiles: the body colour, and the border (with a corner where two
// meet) only on the sides that face out, so that the tiles join into one frame. No name.
struct Edges {
  bool left = false, top = false, right = false, bottom = false;
};
void frameTile(SDL_Surface* s, const SDL_Rect& r, std::uint32_t body, Edges out);
// The frame's colours: a light parchment body (dark text reads on it) and a brown border.
inline constexpr std::uint32_t kFrameBody = 0xEADBB8FF;
inline constexpr std::uint32_t kFrameBorder = 0x6B4A2BFF;
// A texture drawn by what its name says it is for: a frame tile, a button skin, a background
// (gradient in the palette of its screen), a parchment body, or an icon with a corner label.
void drawNamed(SDL_Surface* s, const SDL_Rect& r, const std::string& name, const std::string& screen);
// Whether a frame tile, and which of its sides face out.
bool frameEdges(const std::string& name, Edges& out);
// A screen's background gradient: calm, dark enough for white text, one palette per screen.
std::uint32_t paletteTop(const std::string& screen);
std::uint32_t paletteBottom(const std::string& screen);
// WCAG contrast ratio of two opaque colours (0xRRGGBB), 1 to 21.
double contrastRatio(std::uint32_t rgb1, std::uint32_t rgb2);

}  // namespace respack
