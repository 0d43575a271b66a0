// The pictures of the bag (group "Bag": the deal strip's band), the pawn exchange (group "Hock":
// the background and the recharge button) and the use dialog's lower button in the shared group.
#include "tools/respack/Pack.h"

namespace respack {

AtlasSpec bagAtlas(const std::string& stem) {
  std::vector<Tex> t;
  std::string folder = "atf_a/" + stem;
  if (stem == "bag") {
    t = {{"dealBg", 640, 80}};
  } else if (stem == "hock") {
    t = {{"bg_hock", 640, 600}, {"rechargeBtn", 120, 60}};
  } else if (stem == "bagShared") {
    folder = "atf_a/common";
    // The bulk-buy box's ends ("1" and "max", written by the box) beside its signed steps.
    t = {{"reduceBtn", 50, 50}, {"countMinBtn", 50, 50}, {"countMaxBtn", 50, 50}};
  }
  return {folder, stem, false, t};
}

}  // namespace respack
