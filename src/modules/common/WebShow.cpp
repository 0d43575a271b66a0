/*
 * Draws a bar with a shadow strip down the right side and opens the address in the system browser.
 * The constructor builds it all in one pass and takes the bar's height and end width from the
 * right end's texture. After that only a release over the close button matters: it drops the page
 * flag, takes the bar off its parent and then sends CLOSE.
 */
#include "modules/common/WebShow.h"

#include <cmath>

#include "modules/common/WidgetTextures.h"
#include "platform/device/Opener.h"
#include "platform/display/TouchEvent.h"
#include "platform/runtime/NativeStage.h"

namespace modules::common {

namespace {
// Copies of a texture side by side (or one above the other) filling a clipped strip.
platform::SpritePtr strip(const platform::TexturePtr& t, double w, double h, bool vertical) {
  auto s = std::make_shared<platform::Sprite>();
  // The last copy may reach past the end and the clip cuts it: a picture 25 wide over a length of
  // 60 is placed at 0, 25 and 50.
  s->setClipRect(platform::Rectangle{0, 0, std::max(0.0, w), std::max(0.0, h)});
  const double step = t ? (vertical ? t->height() : t->width()) : 0;
  const double length = vertical ? h : w;
  // A missing texture gives step 0, with which the loop below would never end.
  if (step <= 0 || length <= 0) return s;
  for (double at = 0; at < length; at += step) {
    auto img = std::make_shared<platform::Image>(t);
    vertical ? img->setY(at) : img->setX(at);
    s->addChild(img);
  }
  return s;
}
}  // namespace

WebShow::WebShow(double w, double h, platform::NativeStage& st, const std::string& url) {
  auto right = sharedTexture(side11);
  const double endW = right ? right->width() : 0;
  barH_ = right ? right->height() : 0;
  addChild(sharedImage(side12));
  auto middle = strip(sharedTexture(mid), w - 2 * endW, barH_, false);
  middle->setX(endW);
  addChild(middle);
  auto rightEnd = std::make_shared<platform::Image>(right);
  // When w is less than the two ends together, the middle is empty and the right end follows the
  // left one directly.
  rightEnd->setX(endW + std::max(0.0, w - 2 * endW));
  addChild(rightEnd);
  auto shade = sharedTexture(shadow);
  auto side = strip(shade, shade ? shade->width() : 0, h - barH_, true);
  side->setX(w);
  addChild(side);

  auto closeImg = sharedImage(close);
  closeBox_ = std::make_shared<platform::Sprite>();
  closeBox_->addChild(closeImg);
  // The gap that centres the button in the bar's height is also its gap from the right edge.
  const double cy = (barH_ - closeImg->quadHeight()) / 2;
  closeBox_->setPosition(w - closeImg->quadWidth() - cy, cy);
  addChild(closeBox_);
  closeBox_->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &WebShow::onCloseTouch));

  viewPort_ = {(st.fullScreenWidth() - w) / 2, VIEW_TOP, w, h - VIEW_TOP};
  // A page that does not open leaves the bar and its close button working.
  pageOpen_ = platform::device::openUrl(url);
}

void WebShow::onCloseTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  const platform::Touch* t = te ? te->getTouch(closeBox_.get(), platform::TouchPhase::Ended) : nullptr;
  if (!t) return;
  // A click: released over the button.
  const auto p = t->getLocation(closeBox_.get());
  if (!closeBox_->hitTest(p)) return;
  pageOpen_ = false;
  // Removal may drop the last other reference, so this one keeps the object alive until the event
  // has been sent.
  auto self = shared();
  removeFromParent();
  dispatchEventWith(CLOSE);
}

}  // namespace modules::common
