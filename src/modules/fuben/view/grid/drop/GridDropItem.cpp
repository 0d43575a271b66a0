/*
 * Gives a cell's content its picture and particle effect, and the teardown that the derived
 * contents build on. Particles run on the main juggler as well as in the display list, so both
 * have to let go of them. Derived classes release their own parts first and then call the dispose
 * here.
 */
#include "modules/fuben/view/grid/drop/GridDropItem.h"

#include "core/CustomAssetManager.h"
#include "modules/fuben/Fuben.h"
#include "modules/fuben/FubenEffect.h"
#include "platform/anim/Juggler.h"

namespace modules::fuben {

using platform::Value;

GridDropItem::GridDropItem() {
  setName("gridDrop");
  setTouchable(false);
}

platform::ImagePtr GridDropItem::picture(const std::string& name) {
  auto i = std::make_shared<platform::Image>(Fuben::assetManager().getTexture(name));
  i->setTouchable(false);
  return i;
}

void GridDropItem::startParticle(const std::string& name, double scale, double x, double y) {
  particle_ = platform::ParticleSystem::fromAssets(Fuben::assetManager(), name);
  particle_->setScale(scale);
  particle_->setPosition(x, y);
  particle_->setTouchable(false);
  addChild(particle_);
  platform::Juggler::main().add(particle_);
  particle_->start();
}

// Does nothing without a particle. The juggler holds its own reference, so leaving it there would
// keep a disposed effect advancing.
void GridDropItem::stopParticle() {
  if (!particle_) return;
  particle_->stop(true);
  platform::Juggler::main().remove(particle_.get());
  particle_->removeFromParent(true);
  particle_.reset();
}

void GridDropItem::setData(const Value& record) {
  const int type = record["dataType"].toInt();
  // Type 1 gives "moneyGrid", type 5 gives "baoxiang" without particles, and type 7, for example,
  // gives an empty name and a hidden image.
  const char* name = type == 1 ? "moneyGrid" : type == 2 ? "tili" : type == 5 ? "baoxiang" : "";
  pictureName_ = name;
  image_ = picture(name);
  image_->setVisible(!pictureName_.empty());
  addChild(image_);
  const double cx = image_->width() / 2, cy = image_->height() / 2;
  if (type == 1) startParticle("particle1", 0.5, cx, cy);
  if (type == 2) {
    FubenEffect::getInstance().tiliJump(std::static_pointer_cast<platform::DisplayObjectContainer>(shared_from_this()),
                                        image_);
    startParticle("particle1", 0.4, cx, cy);
  }
}

void GridDropItem::dispose() {
  stopParticle();
  if (image_) {
    // Tweens go before the image, or the juggler would keep moving a disposed picture.
    platform::Juggler::main().removeTweens(image_.get());
    image_->removeFromParent(true);
    image_.reset();
  }
  setFilter(nullptr);
  platform::ui::FilteredSprite::dispose();
}

}  // namespace modules::fuben
