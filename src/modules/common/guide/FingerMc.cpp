/*
 * Runs a looping hand clip that goes on the main juggler when it reaches the stage and comes off
 * when it leaves. The stage events switch playback and the juggler entry together, while dispose
 * and the destructor also take the clip off the clock.
 */
#include "modules/common/guide/FingerMc.h"

#include "core/Global.h"
#include "core/CustomAssetManager.h"
#include "platform/anim/Juggler.h"

namespace modules::common::guide {

namespace {
// A clip needs one frame at least; without the atlas the hand is an empty frame.
std::vector<platform::TexturePtr> frames() {
  auto f = core::Global::assetManager().getTextures("shou_");
  if (f.empty()) f.push_back(nullptr);
  return f;
}
}  // namespace

FingerMc::FingerMc() : platform::MovieClip(frames(), FPS) {
  setName("fingerMc");
  setLoop(true);
  setPivotX(TIP_X);
  setPivotY(TIP_Y);
  setTouchable(false);
  addEventListener(platform::Event::ADDED_TO_STAGE, platform::EventListener(this, &FingerMc::onAdded));
  addEventListener(platform::Event::REMOVED_FROM_STAGE, platform::EventListener(this, &FingerMc::onRemoved));
}

FingerMc::~FingerMc() { platform::Juggler::main().remove(this); }

void FingerMc::onAdded(platform::Event& e) {
  // Only the clip's own arrival counts, not an event with another target.
  if (e.target() != this) return;
  play();
  // shared_from_this needs an owning shared_ptr, which does not exist yet during construction, so
  // registering waits for the stage.
  platform::Juggler::main().add(std::static_pointer_cast<platform::MovieClip>(shared_from_this()));
}

void FingerMc::onRemoved(platform::Event& e) {
  if (e.target() != this) return;
  pause();
  platform::Juggler::main().remove(this);
}

void FingerMc::dispose() {
  platform::Juggler::main().remove(this);
  removeEventListener(platform::Event::ADDED_TO_STAGE, platform::EventListener(this, &FingerMc::onAdded));
  removeEventListener(platform::Event::REMOVED_FROM_STAGE, platform::EventListener(this, &FingerMc::onRemoved));
  platform::MovieClip::dispose();
}

}  // namespace modules::common::guide
