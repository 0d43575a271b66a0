/*
 * Stacks two pictures; the under-picture is added first so that the mark draws over it.
 */
#include "modules/fuben/view/grid/drop/GridDropLayered.h"

#include "platform/anim/Juggler.h"

namespace modules::fuben {

GridDropLayered::GridDropLayered(const std::string& under, const std::string& mark) {
  under_ = picture(under);
  addChild(under_);
  pictureName_ = mark;
  image_ = picture(pictureName_);
  addChild(image_);
}

void GridDropLayered::dispose() {
  // Only the under-picture is released here; the mark is image_, which the base frees.
  if (under_) {
    platform::Juggler::main().removeTweens(under_.get());
    under_->removeFromParent(true);
    under_.reset();
  }
  GridDropItem::dispose();
}

}  // namespace modules::fuben
