/*
 * Plays a looping clip built from the page's loaded frames and ties its place on the main juggler
 * to the stage: being added starts it, being removed stops it. A single missing frame means no
 * clip at all, and then no stage listeners either. `destroy` ends the fire for good, since the
 * clip is dropped along with the listeners.
 */
#include "modules/gestPatchInfo/ui/GestFire.h"

#include <string>
#include <vector>

#include "modules/gestPatchInfo/GestPatchInfo.h"
#include "platform/anim/Juggler.h"
#include "platform/util/Trace.h"

namespace modules::gestPatchInfo {

GestFire::GestFire() {
  setName("gestFire");
  setTouchable(false);
  std::vector<platform::TexturePtr> frames;
  for (int i = 1; i <= FRAMES; ++i) {
    auto t = GestPatchInfo::assetManager().getTexture("fire" + std::to_string(i));
    if (!t) {
      JH_TRACE("gestPatchInfo", "fire frame missing: ", i);
      return;
    }
    frames.push_back(std::move(t));
  }
  clip_ = std::make_shared<platform::MovieClip>(frames, FPS);
  clip_->setLoop(true);
  addChild(clip_);
  addEventListener(platform::Event::ADDED_TO_STAGE, platform::EventListener(this, &GestFire::onAdded));
  addEventListener(platform::Event::REMOVED_FROM_STAGE, platform::EventListener(this, &GestFire::onRemoved));
}

// The juggler was handed the clip itself, so it is taken off here too, in case the fire goes away
// while still on the clock.
GestFire::~GestFire() {
  if (clip_) platform::Juggler::main().remove(clip_.get());
}

bool GestFire::onClock() const { return clip_ && platform::Juggler::main().contains(clip_.get()); }

void GestFire::onAdded(platform::Event&) {
  if (!clip_) return;
  clip_->play();
  platform::Juggler::main().add(clip_);
}

void GestFire::onRemoved(platform::Event&) { stopClip(); }

void GestFire::stopClip() {
  if (!clip_) return;
  clip_->stop();
  platform::Juggler::main().remove(clip_.get());
}

void GestFire::destroy() {
  stopClip();
  removeEventListener(platform::Event::ADDED_TO_STAGE, platform::EventListener(this, &GestFire::onAdded));
  removeEventListener(platform::Event::REMOVED_FROM_STAGE, platform::EventListener(this, &GestFire::onRemoved));
  if (clip_) clip_->removeFromParent(true);
  clip_.reset();
}

}  // namespace modules::gestPatchInfo
