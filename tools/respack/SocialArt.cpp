// The friends screen's group "Friend" (the rows' chat button, the name input's background), the
// daily tasks' group "Task" (row and prize-box backgrounds, the tier plate, the reached and done
// stamps, the go button, the marker and the scenario's task icons), and the icons of the social
// scenario's tier items.
#include <SDL2/SDL.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/texture/AtfContainer.h"
#include "tools/respack/Canvas.h"
#include "tools/respack/Pack.h"

namespace respack {

namespace {

}  // namespace

void writeSocialArt(Out& out) {
  writeSheet(out, "atf_a/friend", "friend", {{"chatBtn", 70, 56}, {"inputBg", 400, 60}});
  writeSheet(out, "atf_a/task", "task",
             {{"taskBg", 600, 140},
              {"prizeBg", 600, 80},
              {"tierPlate", 100, 28},
              {"reachStamp", 60, 60},
              {"doneStamp", 90, 60},
              {"goBtn", 110, 50},
              {"tierMarker", 40, 20},
              {"taskIco1", 90, 90},
              {"taskIco2", 90, 90},
              {"taskIco3", 90, 90},
              {"taskIco4", 90, 90}});
}

}  // namespace respack
