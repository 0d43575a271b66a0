// The floor screen's art: the head-up display's pieces (added to the atlas "grid" of the dungeon)
// and the run-end titles "winWord" and "failureWord".
#include <SDL2/SDL.h>

#include "tools/respack/Canvas.h"
#include "tools/respack/Pack.h"

namespace respack {

std::vector<GridPiece> floorArtPieces() {
  return {{"topBg", 320, 110},    {"gridTop", 320, 40},   {"gridExit", 80, 70},    {"gridLog", 80, 70},
          {"shuziBg", 640, 70},   {"baoxing1", 36, 36},   {"gridLvBg", 50, 36},    {"gridExpBg", 95, 16},
          {"gridExpFg", 91, 12},  {"gridExpFg1", 10, 16}, {"floor", 56, 36},       {"gridFloorBg", 80, 36},
          {"bottom", 320, 40}};
}

void writeFloorArt(Out& out) {
  struct Title {
    const char* file;
    std::uint32_t rgba;
    const char* text;
  };
  for (const Title& t : {Title{"Resource/fuben/winWord.png", 0xE0B030FF, "通关成功"},
                         Title{"Resource/fuben/failureWord.png", 0x9030A0FF, "中途退出"}}) {
    SDL_Surface* s = newSurface(300, 80);
    plate(s, {0, 0, 300, 80}, t.rgba, t.text);
    out.write(t.file, pngBytes(s));
    SDL_FreeSurface(s);
  }
}

}  // namespace respack
