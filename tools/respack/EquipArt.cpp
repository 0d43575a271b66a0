// The equipment screens' pictures: the host's group "Equip" (the washing modes' buttons, which
// stay in the shared manager) and the hero strip's band and switch in the shared group.
#include <SDL2/SDL.h>

#include <algorithm>
#include <sstream>

#include "tools/respack/Canvas.h"
#include "tools/respack/Pack.h"

namespace respack {

namespace {

}  // namespace

void writeEquipArt(Out& out) {
  writeSheet(out, "atf_a/equip", "equip",
             {{"sliverWash0", 150, 50}, {"sliverWash1", 150, 50}, {"goldWash0", 150, 50}, {"goldWash1", 150, 50}});
  writeSheet(out, "atf_a/common", "equipShared", {{"head_bg", 640, 116}, {"noWear0", 90, 90}, {"noWear1", 90, 90}});
}

}  // namespace respack
