/*
 * Runs a four-frame clip that is tied to the stage: entering it plays the clip and adds it to the
 * juggler, leaving it pauses and removes it. Destruction also removes it, so the juggler keeps no
 * clip of a mark that is gone.
 */
#include "modules/common/AddSign.h"

#include "modules/common/WidgetTextures.h"
#include "platform/anim/Juggler.h"

namespace modules::common {

AddSign::AddSign() {
  std::vector<platform::TexturePtr> frames;
  for (const char* n : {"can1", "can2", "can3", "can4"}) frames.push_back(sharedTexture(n));
  clip_ = std::make_shared<platform::MovieClip>(frames, FPS);
  clip_->setLoop(true);
  addChild(clip_);
  addEventListener(platform::Event::ADDED_TO_STAGE, platform::EventListener(this, &AddSign::onAdded));
  addEventListener(platform::Event::REMOVED_FROM_STAGE, platform::EventListener(this, &AddSign::onRemoved));
}

AddSign::~AddSign() {
  if (clip_) platform::Juggler::main().remove(clip_.get());
}

void AddSign::onAdded(platform::Event& e) {
  // Stage events of other targets are ignored, and after destroy there is no clip left to start.
  if (e.target() != this || !clip_) return;
  clip_->play();
  platform::Juggler::main().add(clip_);
}

void AddSign::onRemoved(platform::Event& e) {
  if (e.target() != this || !clip_) return;
  clip_->pause();
  platform::Juggler::main().remove(clip_.get());
}

void AddSign::destroy() {
  removeEventListener(platform::Event::ADDED_TO_STAGE, platform::EventListener(this, &AddSign::onAdded));
  removeEventListener(platform::Event::REMOVED_FROM_STAGE, platform::EventListener(this, &AddSign::onRemoved));
  // A repeated destroy ends here, since the first one reset the clip.
  if (!clip_) return;
  clip_->stop();
  platform::Juggler::main().remove(clip_.get());
  clip_->removeFromParent(true);
  clip_.reset();
}

}  // namespace modules::common
