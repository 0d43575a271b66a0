/*
 * Loads one cloud texture and moves two images of it on each call of step. Once loading is
 * complete, loaded creates the clouds and calls start, which puts A off the left edge, draws its
 * speed and registers step; step calls start again when A has passed 640.
 */
#include "modules/common/CloudEffect.h"

#include "core/Config.h"
#include "core/LoopFrame.h"
#include "platform/runtime/Random.h"
#include "utils/Utils.h"

namespace modules::common {

CloudEffect::CloudEffect() : assets_(std::make_unique<platform::assets::AssetManager>()) {
  setTouchable(false);
  assets_->enqueue(core::Config::RES_PATH + "common/cloud.png");
  // The loader may report after this object is gone, so the token is tested before loaded touches
  // a member.
  auto life = lifeToken().watch();
  assets_->loadQueue([this, life](double ratio) {
    if (ratio == 1 && !life.expired()) loaded();
  });
}

// Needed for an object that ends without dispose, since LoopFrame holds a call bound to `this`.
CloudEffect::~CloudEffect() { core::LoopFrame::instance().removeFunction(core::LoopFrame::Plain(this, &CloudEffect::step)); }

double CloudEffect::newSpeed() { return MIN_SPEED + platform::Random::instance().next() * (MAX_SPEED - MIN_SPEED); }

void CloudEffect::loaded() {
  if (isDisposed() || !assets_) return;
  auto tex = assets_->getTexture("cloud");
  a_ = std::make_shared<platform::Image>(tex);
  b_ = std::make_shared<platform::Image>(tex);
  a_->setScale(2);
  b_->setScale(1.5);
  addChild(a_);
  addChild(b_);
  speedB_ = FIRST_B_SPEED;
  start();
}

void CloudEffect::start() {
  const double aw = a_->width();
  a_->setX(-aw);
  // Either branch moves B only once it is past 640, mirrored or plain. On the first call B stands
  // at 0, so it keeps its place, its scale of 1.5 and FIRST_B_SPEED.
  if (utils::Utils::randRange(0, 1) == 1) {
    if (b_->x() > 640) {
      b_->setPosition(-aw - 30, -30);
      b_->setScaleX(-1);
      speedB_ = newSpeed();
    }
  } else if (b_->x() > 640) {
    b_->setScaleX(1);
    b_->setPosition(-aw - utils::Utils::randRange(350, 490), 0);
    speedB_ = newSpeed();
  }
  speedA_ = newSpeed();
  core::LoopFrame::instance().addFunction(core::LoopFrame::Plain(this, &CloudEffect::step));
}

void CloudEffect::step() {
  if (a_->x() > 640) {
    start();
    return;
  }
  a_->setX(a_->x() + speedA_);
  b_->setX(b_->x() + speedB_);
}

void CloudEffect::dispose() {
  core::LoopFrame::instance().removeFunction(core::LoopFrame::Plain(this, &CloudEffect::step));
  if (a_) a_->removeFromParent(true);
  if (b_) b_->removeFromParent(true);
  a_.reset();
  b_.reset();
  if (assets_) {
    assets_->purge();
    assets_.reset();
  }
  Sprite::dispose();
}

}  // namespace modules::common
