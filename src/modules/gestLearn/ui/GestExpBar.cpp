/*
 * Draws the bar from two layers, the preview under the current fill, so only the part of the
 * preview beyond the current fill is seen. setData stores now and max and must come before
 * preView, which adds to them. Both turn a share of max into points and let fill lay the pieces.
 */
#include "modules/gestLearn/ui/GestExpBar.h"

#include <cmath>

#include "modules/common/KitSupport.h"
#include "modules/gestLearn/GestLearn.h"
#include "platform/anim/Juggler.h"
#include "platform/anim/Tween.h"
#include "platform/display/Image.h"
#include "platform/display/NineSliceImage.h"

namespace modules::gestLearn {

using platform::text::HAlign;

GestExpBar::GestExpBar() {
  _preLayer = std::make_shared<platform::Sprite>();
  _curLayer = std::make_shared<platform::Sprite>();
  addChild(_preLayer);
  addChild(_curLayer);
  _text = common::kit::text(WIDTH, 24, "", 0, -2, HAlign::Center, 18, 0xFFFFFF);
  addChild(_text);
  addEventListener(platform::Event::REMOVED_FROM_STAGE, platform::EventListener(this, &GestExpBar::onRemoved));
}

void GestExpBar::fill(platform::DisplayObjectContainer& layer, double f) {
  common::kit::clear(layer);
  auto& am = GestLearn::assetManager();
  // With 100 points the left cap is followed by a middle of 100 - 2 * 5 = 90 and no right cap; 3
  // points give the left cap alone; 333 is over 332 and gives the full bar. Dividing by a max of 0
  // gives no finite number, so that is full too.
  const bool full = !std::isfinite(f) || f > WIDTH - CAP;
  if (!full && f <= 0) return;
  auto left = common::kit::imageFrom(&am, "l_side");
  left->setSize(CAP, left->texture() ? left->texture()->height() : 0);
  layer.addChild(left);
  if (!full && f < CAP) return;
  const double middle = full ? MIDDLE : f - 2 * CAP;
  // From 5 to 10 points the middle comes to zero or less, and the left cap stands alone.
  if (middle > 0) {
    auto tex = am.getTexture("val");
    const double h = tex ? tex->height() : 0;
    auto val = std::make_shared<platform::NineSliceImage>(tex, platform::Rectangle{0, 0, tex ? tex->width() : 0, h}, true);
    val->setName("val");
    val->setSize(middle, h);
    val->setX(CAP);
    layer.addChild(val);
  }
  if (!full) return;
  auto right = common::kit::imageFrom(&am, "r_side");
  right->setSize(CAP, right->texture() ? right->texture()->height() : 0);
  right->setX(CAP + MIDDLE);
  layer.addChild(right);
}

void GestExpBar::showText(double value) {
  // A max of 0 is how the caller says that there is no next level.
  _text->setText(_max == 0 ? std::string(TOP) : platform::numberToText(value) + "/" + platform::numberToText(_max));
}

void GestExpBar::setData(double now, double max) {
  stopBlink();
  _now = now;
  _max = max;
  showText(now);
  fill(*_curLayer, now / max * WIDTH);
  common::kit::clear(*_preLayer);
}

void GestExpBar::preView(double addExp) {
  stopBlink();
  showText(_now + addExp);
  fill(*_preLayer, (_now + addExp) / _max * WIDTH);
  // With nothing added the preview is as long as the current fill and stays hidden under it.
  if (addExp == 0) return;
  _preLayer->setAlpha(1);
  auto tween = platform::Tween::create(1.0);
  tween->animate(_preLayer, &platform::Sprite::alpha, &platform::Sprite::setAlpha, 0.5);
  // A count of 0 repeats without end, so stopBlink has to remove the tween.
  tween->setRepeatCount(0);
  platform::Juggler::main().add(tween);
  blinking_ = true;
}

void GestExpBar::stopBlink() {
  if (!blinking_) return;
  blinking_ = false;
  platform::Juggler::main().removeTweens(_preLayer.get());
  // The tween may have been stopped halfway, which would leave the layer half faded.
  _preLayer->setAlpha(1);
}

void GestExpBar::onRemoved(platform::Event&) { stopBlink(); }

void GestExpBar::dispose() {
  stopBlink();
  platform::Sprite::dispose();
}

}  // namespace modules::gestLearn
