/*
 * Keeps a log of calls and uses one frame callback to take the popup off the alert layer
 * afterwards.
 */
#include "modules/chuangdang/view/PopupStub.h"

#include "core/Layer3DManager.h"
#include "core/LoopFrame.h"

namespace modules::chuangdang {

PopupStub::PopupStub(const std::string& name) { setName(name); }

void PopupStub::record(const std::string& call) {
  calls.push_back(call);
  // Several calls before the next frame share one pending removal.
  if (waiting_) return;
  waiting_ = true;
  core::LoopFrame::instance().addFunction(core::LoopFrame::Plain(this, &PopupStub::leave));
}

void PopupStub::leave() {
  // Unregistered first, so the removal runs once per wait.
  core::LoopFrame::instance().removeFunction(core::LoopFrame::Plain(this, &PopupStub::leave));
  waiting_ = false;
  auto self = shared();
  if (self && parent()) core::Layer3DManager::getInstance().removeToAlertLayer(self);
}

void PopupStub::dispose() {
  calls.push_back("dispose");
  // A callback left registered would point at a disposed popup.
  if (waiting_) core::LoopFrame::instance().removeFunction(core::LoopFrame::Plain(this, &PopupStub::leave));
  waiting_ = false;
  platform::Sprite::dispose();
}

}  // namespace modules::chuangdang
