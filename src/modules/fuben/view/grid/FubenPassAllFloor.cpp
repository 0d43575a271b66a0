#include "modules/fuben/view/grid/FubenPassAllFloor.h"

#include "core/Layer3DManager.h"
#include "platform/anim/Juggler.h"

namespace modules::fuben {

FubenPassAllFloor::FubenPassAllFloor() { setName("FubenPassAllFloor"); }

void FubenPassAllFloor::setData(const platform::Value& reply) {
  calls.push_back("setData");
  data = reply;
  platform::Juggler::main().delayedCall(platform::Callback<>(this, &FubenPassAllFloor::leave), 0);
}

void FubenPassAllFloor::leave() {
  auto self = shared_from_this();
  core::Layer3DManager::getInstance().removeToAlertLayer(self);
  removeFromParent();
}

void FubenPassAllFloor::dispose() {
  calls.push_back("dispose");
  platform::Sprite::dispose();
}

}  // namespace modules::fuben
