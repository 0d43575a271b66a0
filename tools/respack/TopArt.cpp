// The rankings' atlas of the group "Top": the tab skins (normal and selected) and the rank badge of
// the own strip.
#include "tools/respack/Pack.h"

namespace respack {

AtlasSpec topAtlas() {
  return {"atf_a/top", "top", false, {{"topTab0", 130, 52}, {"topTab1", 130, 52}, {"topRank", 70, 48}}};
}

}  // namespace respack
