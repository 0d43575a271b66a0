/*
 * Walks the half-star count so that even steps place full stars and an odd last step the half one;
 * with pictures 30 wide, 5 gives x 0, 24 and 48.
 */
#include "modules/common/StarBox.h"

#include "modules/common/KitSupport.h"

namespace modules::common {

StarBox::StarBox(int starLv, bool needBg) {
  if (starLv <= 0) return;
  if (needBg) addChild(kit::image("star2"));
  for (int i = 1; i <= starLv; ++i) {
    if (i % 2 == 0) {
      auto star = kit::image("star1");
      star->setX((i / 2 - 1) * (star->width() - 6));
      addChild(star);
    } else if (i == starLv) {
      auto half = kit::image("star0");
      half->setX(((i - 1) / 2) * (half->width() - 6));
      addChild(half);
    }
  }
}

}  // namespace modules::common
