/*
 * Draws a progress bar from a fixed frame and a full-width fill, showing progress by narrowing the
 * clip rectangle rather than resizing the fill.
 */
#include "modules/common/ExpBox.h"

#include <algorithm>

#include "modules/common/KitSupport.h"

namespace modules::common {

ExpBox::ExpBox() {
  auto left = kit::image("exp_bg");
  addChild(left);
  auto right = kit::image("exp_bg");
  // A flipped image extends leftwards from its x, so x is two widths to cover the right half.
  right->setScaleX(-1);
  right->setX(left->width() * 2);
  addChild(right);
  _clipLayer = std::make_shared<platform::Sprite>();
  _clipLayer->setPosition(20, 7);
  _fill = kit::image("expVal1");
  _fill->setSize(FILL_W, _fill->height());
  _clipLayer->addChild(_fill);
  addChild(_clipLayer);
  setVal(0, 1);
}

void ExpBox::setVal(double now, double max) {
  double share = max == 0 ? 1 : now / max;
  // setVal(50, 200) gives 0.25 and a clip 85 wide; above the maximum it stays at 340.
  share = share >= 0 ? std::min(share, 1.0) : 0.0;  // NaN counts as empty
  _clipLayer->setClipRect(platform::Rectangle{0, 0, FILL_W * share, _fill->height()});
}

double ExpBox::shownWidth() const { return _clipLayer->clipRect() ? _clipLayer->clipRect()->width : 0; }

}  // namespace modules::common
