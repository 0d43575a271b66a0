#pragma once
// Where the pictures of one atlas page go. Each picture keeps a one-pixel rim of its own around
// it (its edge repeated there, extrude), so that no neighbour bleeds into it under smoothing. The
// page is only as large as what it holds: decoding and uploading a page costs every pixel of it,
// used or not.
#include <SDL2/SDL.h>

#include <vector>

namespace respack {

struct PageLayout {
  int w = 0, h = 0;
  std::vector<SDL_Rect> at;  // the pictures' places, in the order of the sizes given
};

// Tallest pictures first, each where its bottom comes highest (a skyline, then the leftmost),
// within maxW columns. A picture wider than that widens the page.
PageLayout packPage(const std::vector<SDL_Point>& sizes, int maxW);
// The smallest of the pages packPage makes for the limits 256, 512, ... up to maxW (at least the
// widest picture with its rim), among those no taller than 4096 when there are any.
PageLayout packSmallest(const std::vector<SDL_Point>& sizes, int maxW = 4096);

}  // namespace respack
