/*
 * Picks the portrait by role number and leaves the box empty, with portrait() null, when there is
 * none to show.
 */
#include "modules/home/HeadBox.h"

#include <string>

#include "core/CustomAssetManager.h"
#include "core/Global.h"

namespace modules::home {

HeadBox::HeadBox(int role) {
  setName("headBox");
  if (role == 0) return;
  if (auto t = core::Global::assetManager().getTexture("head" + std::to_string(role))) {
    portrait_ = std::make_shared<platform::Image>(t);
    addChild(portrait_);
  }
}

}  // namespace modules::home
