/*
 * Runs the die as two pictures shown in turn: start hides the face and hands the clip to the main
 * juggler, stop takes the clip back and shows the face. The frames are looked up once, at
 * construction; without them the die has only its face.
 */
#include "modules/fuben/view/grid/event/DiceMovie.h"

#include "core/CustomAssetManager.h"
#include "modules/fuben/Fuben.h"
#include "platform/anim/Juggler.h"
#include "utils/Utils.h"

namespace modules::fuben {

std::vector<platform::TexturePtr> DiceMovie::shuffled(const std::vector<platform::TexturePtr>& frames) {
  const int n = static_cast<int>(frames.size());
  std::vector<platform::TexturePtr> slots(frames.size());
  for (const auto& f : frames) {
    // The probe below ends because n frames share n slots, so one is still free here. With n = 3
    // and slot 2 taken, a draw of 2 wraps to slot 0.
    int at = static_cast<int>(utils::Utils::randRange(0, n - 1));
    while (slots[static_cast<std::size_t>(at)]) at = (at + 1) % n;
    slots[static_cast<std::size_t>(at)] = f;
  }
  return slots;
}

DiceMovie::DiceMovie() {
  setTouchable(false);
  const auto frames = Fuben::assetManager().getTextures("diceleft_");
  if (!frames.empty()) {
    clip_ = std::make_shared<platform::MovieClip>(shuffled(frames), FPS);
    clip_->setLoop(true);
    clip_->setPosition((W - clip_->width()) / 2, (H - clip_->height()) / 2);
    clip_->setVisible(false);
    addChild(clip_);
  }
  face_ = std::make_shared<platform::Image>(nullptr);
  face_->setVisible(false);
  addChild(face_);
}

void DiceMovie::start() {
  face_->setVisible(false);
  if (clip_) {
    clip_->setVisible(true);
    clip_->play();
    platform::Juggler::main().add(clip_);
  }
  setVisible(true);
}

void DiceMovie::stop(int face) {
  faceNo_ = face;
  if (clip_) {
    platform::Juggler::main().remove(clip_.get());
    clip_->setVisible(false);
  }
  auto t = Fuben::assetManager().getTexture("dianshu_" + std::to_string(face));
  face_->setTexture(t, true);
  face_->setPosition((W - face_->width()) / 2, (H - face_->height()) / 2);
  // With no picture for this number the die stays blank.
  face_->setVisible(t != nullptr);
}

void DiceMovie::dispose() {
  // A die disposed in mid-roll still has its clip on the juggler.
  if (clip_) platform::Juggler::main().remove(clip_.get());
  clip_.reset();
  face_.reset();
  platform::Sprite::dispose();
}

}  // namespace modules::fuben
