#include "modules/fight/effect/XiaoZhaoEffect.h"

#include "core/CustomAssetManager.h"
#include "modules/fight/Fight.h"
#include "platform/anim/DelayedCall.h"
#include "platform/anim/Juggler.h"
#include "platform/anim/Transitions.h"
#include "platform/display/Image.h"
#include "utils/ObjectPoolMgr.h"
#include "utils/Utils.h"

namespace modules::fight {

std::string XiaoZhaoEffect::vertical(const std::string& name) {
  std::string out;
  for (std::size_t i = 0; i < name.size();) {
    std::size_t len = 1;
    const auto c = static_cast<unsigned char>(name[i]);
    if (c >= 0xF0) len = 4;
    else if (c >= 0xE0) len = 3;
    else if (c >= 0xC0) len = 2;
    if (!out.empty()) out += '\n';
    out += name.substr(i, len);
    i += len;
  }
  return out;
}

void XiaoZhaoEffect::build() {
  plate_ = std::make_shared<platform::Sprite>();
  plate_->setTouchable(false);
  if (auto t = Fight::assetManager().getTexture("heroNameBg")) {
    auto bg = std::make_shared<platform::Image>(t);
    bg->setPosition(-20, -17);
    plate_->addChild(bg);
  }
  label_ = utils::Utils::createLabelBy3D(0, 15, 21, 0xFFFFFF, true, "center");
  label_->setWidth(28);
  label_->setHeight(120);
  plate_->addChild(label_);
  tween_ = std::make_shared<platform::Tween>(0.3);
}

void XiaoZhaoEffect::play(const EffectRequest& request) {
  if (!plate_ || plate_->isDisposed()) build();  // the battle's exit disposes what its layer held
  label_->setText(vertical(request.skillName));
  plate_->setPosition(request.x - 35, request.y - 5);
  plate_->setAlpha(0);
  if (request.parent) request.parent->addChild(plate_);
  auto& j = platform::Juggler::main();
  j.remove(tween_.get());
  tween_->reset(0.3, platform::Transitions::EASE_IN);
  tween_->animate(plate_, &platform::DisplayObject::alpha, &platform::DisplayObject::setAlpha, 1);
  tween_->onComplete(platform::Callback<>::guarded(lifeToken(), [this] {
    tween_->reset(0.3, platform::Transitions::EASE_IN);
    tween_->setDelay(0.4);
    tween_->animate(plate_, &platform::DisplayObject::alpha, &platform::DisplayObject::setAlpha, 0.2);
  }));
  j.add(tween_);
  // Off the layer at 1 s and idle 0.1 s later, on fixed times.
  j.delayedCall(platform::Callback<>::guarded(lifeToken(), [this] { plate_->removeFromParent(); }), 1.0);
  // That call holds the effect while it plays: a clock that lets go of its calls lets go of it too.
  std::shared_ptr<Effects> self = shared_from_this();
  j.delayedCall(platform::Callback<>::guarded(
                    lifeToken(), [self] { utils::ObjectPoolMgr::addObject<XiaoZhaoEffect>(self, OBJECTPOOL_GROUP); }),
                1.1);
  // The attack runs while the name shows.
  request.callback(request.callbackArgs);
}

}  // namespace modules::fight
