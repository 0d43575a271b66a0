// The manual screens' pictures: the groups "GestList" (the chooser's button bar), "GestInfo" (the
// description panel and the four kind titles) and "GestLearn" (the frame quarter, the level panel
// and the experience bar's pieces), and the icons of the manuals the "manuals" scenario holds.
#include <SDL2/SDL.h>

#include <algorithm>
#include <sstream>

#include "platform/texture/AtfContainer.h"
#include "tools/respack/Canvas.h"
#include "tools/respack/Pack.h"

namespace respack {

namespace {

}  // namespace

void writeManualArt(Out& out) {
  writeSheet(out, "atf_a/gestList", "gestList", {{"listBtnBg", 640, 108}});
  writeSheet(out, "atf_a/gestInfo", "gestInfo",
             {{"proBg", 600, 260},
              {"gongPosTitle1", 90, 30},
              {"gongPosTitle2", 90, 30},
              {"gongPosTitle3", 90, 30},
              {"gongPosTitle4", 90, 30}});
  writeSheet(out, "atf_a/gestLearn", "gestLearn",
             {{"bg", 300, 360}, {"proBg", 600, 140}, {"l_side", 5, 20}, {"val", 20, 20}, {"r_side", 5, 20}});
}

}  // namespace respack
