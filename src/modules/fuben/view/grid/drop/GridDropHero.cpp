/*
 * Builds a met player's figure, centred name and particle from the record, and drops the previous
 * set first, so one sprite can be filled repeatedly.
 */
#include "modules/fuben/view/grid/drop/GridDropHero.h"

#include "utils/Utils.h"

namespace modules::fuben {

namespace {
constexpr double NAME_W = 100;
}

// Nulls what it frees, so a second call, or the base dispose after it, finds nothing left to
// release.
void GridDropHero::release() {
  stopParticle();
  if (image_) {
    image_->removeFromParent(true);
    image_.reset();
  }
  if (name_) {
    name_->removeFromParent(true);
    name_.reset();
  }
}

void GridDropHero::setData(const platform::Value& record) {
  release();
  pictureName_ = "gridPlayer1";
  image_ = picture(pictureName_);
  addChild(image_);
  name_ = utils::Utils::createLabelBy3D(0, 0, 22, 0xFFFFFF, false, "center");
  name_->setWidth(NAME_W);
  name_->setText(record["player"]["user_name"].toText());
  // Centres the 100-wide label on the figure: a picture 80 wide gives x = -10.
  name_->setPosition((image_->width() - NAME_W) / 2, -26);
  name_->setTouchable(false);
  addChild(name_);
  startParticle("particle2", 0.3, image_->width() / 2, image_->height() / 2);
}

void GridDropHero::dispose() {
  release();
  GridDropItem::dispose();
}

}  // namespace modules::fuben
