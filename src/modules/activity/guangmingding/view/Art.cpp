/*
 * Builds the event's images and buttons from its asset store, adds up the role's currency and runs
 * a pulsing scale animation. The pulse is a chain of half-second tweens on the main juggler, where
 * the end of one step starts the next in the other direction.
 */
#include "modules/activity/guangmingding/view/Art.h"

#include <cmath>

#include "core/CustomAssetManager.h"
#include "data/DataManager.h"
#include "modules/activity/guangmingding/GuangMingDing.h"
#include "modules/common/CaptionButton.h"
#include "modules/common/WaitBar.h"

namespace modules::activity::guangmingding {

platform::TexturePtr gmdTex(const std::string& name) { return shared::storeTex(GuangMingDing::assetManager(), name); }

platform::ImagePtr gmdImage(const std::string& name, double x, double y) {
  return shared::storeImage(GuangMingDing::assetManager(), name, x, y);
}

void showLoadingBar() { common::loadingBar(true); }

platform::ui::ButtonPtr captionButton(const std::string& name, const std::string& caption, int size) {
  auto b = common::captionButton(gmdImage("globalBtn4"), gmdImage("globalBtn5"), caption, size);
  b->setName(name);
  // With the pivot in the middle, the x a caller sets is the button's centre: a skin 120 wide gets
  // pivot 60.
  if (auto skin = b->upSkin()) b->setPivotX(skin->width() / 2);
  return b;
}

long long roleYuanbao() {
  const platform::Value role = data::DataManager::getData("role_data");
  auto whole = [](const platform::Value& v) {
    const double d = v.toNumber();
    return d == d ? static_cast<long long>(std::trunc(d)) : 0LL;
  };
  // Both parts are cut before adding, so 10.9 and 5.9 give 15. A value that is not a number counts
  // as 0.
  return whole(role["yb"]) + whole(role["vouchers"]);
}

}  // namespace modules::activity::guangmingding

#include "platform/anim/Juggler.h"
#include "platform/anim/Tween.h"

namespace modules::activity::guangmingding {

namespace {
void pulseStep(const std::weak_ptr<platform::DisplayObject>& weak, bool up) {
  // The completion callback holds a weak reference, so the chain ends here once the object is
  // gone.
  auto obj = weak.lock();
  if (!obj) return;
  auto t = platform::Tween::create(0.5);
  t->animate(obj, &platform::DisplayObject::scaleX, &platform::DisplayObject::setScaleX, up ? 1.1 : 1.0);
  t->animate(obj, &platform::DisplayObject::scaleY, &platform::DisplayObject::setScaleY, up ? 1.1 : 1.0);
  t->onComplete(platform::Callback<>::anonymous([weak, up] { pulseStep(weak, !up); }));
  platform::Juggler::main().add(t);
}
}  // namespace

void startPulse(const std::shared_ptr<platform::DisplayObject>& obj) {
  if (!obj) return;
  // Old tweens go first, or a second call would run two chains on one object. Tweens of other
  // kinds on it are removed too.
  platform::Juggler::main().removeTweens(obj.get());
  pulseStep(obj, true);
}

// The scale is not put back to 1: it stays where the pulse left it.
void stopPulse(const platform::DisplayObject* obj) { platform::Juggler::main().removeTweens(obj); }

bool pulsing(const platform::DisplayObject* obj) { return platform::Juggler::main().containsTweens(obj); }

}  // namespace modules::activity::guangmingding
