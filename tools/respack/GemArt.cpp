// The gem workshop's and inheritance page's art: their pages draw shared textures only; the
// inheritance arrow is the one piece of the shared atlas they add.
#include "tools/respack/Pack.h"

namespace respack {

std::vector<Tex> gemSharedTextures() { return {{"pos_big", 70, 50}}; }

}  // namespace respack
