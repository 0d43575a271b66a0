/*
 * Builds a looping clip from pictures that arrive later and ties its life to the stage. The
 * constructor queues the files, loaded() turns them into a clip run by the main juggler, and
 * release() undoes both. An empty assets_ marks the released state, after which loaded() does
 * nothing.
 */
#include "modules/home/PubuMv.h"

#include <string>
#include <vector>

#include "core/Config.h"
#include "platform/anim/Juggler.h"
#include "platform/util/Trace.h"

namespace modules::home {

PubuMv::PubuMv() : assets_(std::make_unique<platform::assets::AssetManager>()) {
  setName("pubuMv");
  setTouchable(false);
  for (int i = 1; i <= FRAMES; ++i) assets_->enqueue(core::Config::RES_PATH + "UIHome/pubu" + std::to_string(i) + ".png");
  // The load can finish after this object is gone, so the callback checks the life token before it
  // touches any member.
  auto life = lifeToken().watch();
  assets_->loadQueue([this, life](double ratio) {
    if (ratio == 1 && !life.expired()) loaded();
  });
  addEventListener(platform::Event::REMOVED_FROM_STAGE, platform::EventListener(this, &PubuMv::onRemoved));
}

PubuMv::~PubuMv() {
  if (clip_) platform::Juggler::main().remove(clip_.get());
}

void PubuMv::loaded() {
  if (isDisposed() || !assets_) return;
  // Frames are gathered before the clip is made, so one missing picture leaves no partial
  // animation behind.
  std::vector<platform::TexturePtr> frames;
  for (int i = 1; i <= FRAMES; ++i) {
    auto t = assets_->getTexture("pubu" + std::to_string(i));
    if (!t) {
      JH_TRACE("home", "waterfall picture missing: pubu", i);
      return;
    }
    frames.push_back(std::move(t));
  }
  clip_ = std::make_shared<platform::MovieClip>(frames, FPS);
  clip_->setTouchable(false);
  addChild(clip_);
  platform::Juggler::main().add(clip_);
}

void PubuMv::onRemoved(platform::Event& e) {
  // Only our own leaving counts, not a child's.
  if (e.target() == this) release();
}

void PubuMv::release() {
  // The clip leaves the juggler and the display list before the purge, so nothing still plays the
  // textures being released. The null checks let dispose() follow a removal from the stage.
  if (clip_) {
    platform::Juggler::main().remove(clip_.get());
    clip_->pause();
    clip_->removeFromParent(true);
    clip_.reset();
  }
  // Purging also cancels a load still running, so nothing arrives afterwards.
  if (assets_) {
    assets_->purge();
    assets_.reset();
  }
}

void PubuMv::dispose() {
  release();
  Sprite::dispose();
}

}  // namespace modules::home
