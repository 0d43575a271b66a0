// The picker, wheel, comprehension and swap screens' art beyond the atlases of TeamArt.cpp: the
// swap screen's discs, words and markers, and in the shared group the passive-skill pictures of
// the fixture's wheel and the popularity "+". The fixture heroes' heads stand in the shared
// "heroPage" atlas.
#include "tools/respack/Pack.h"

namespace respack {

AtlasSpec pickerAtlas(const std::string& stem) {
  if (stem == "swapMindDiscs") {
    // The discs nest: the shadow outside the panel, the panel outside the 325-point ring. The
    // markers are long so that their half turn shows.
    return {"atf_a/swapMind",
            stem,
            false,
            {{"rightShadow", 420, 420},
             {"leftPanel", 380, 380},
             {"rightBg", 330, 330},
             {"text1", 90, 40},
             {"text2", 90, 40},
             {"left_pos", 40, 300},
             {"right_pos", 40, 300}}};
  }
  // Shared: the wheel's skill pictures of the mind_arts fixture (borders 1-5 are in the global atlas),
  // and the comprehension page's "+" beside the popularity figure.
  return {"atf_a/common", "picker", false, {{"bsk201", 100, 100}, {"bsk202", 100, 100}, {"addBtn", 50, 50}}};
}

}  // namespace respack
