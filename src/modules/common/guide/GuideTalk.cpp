/*
 * Draws the dialogue box from a background, a portrait and a text label, and works before its
 * pictures are loaded. The constructor lays out the parts with whatever textures exist and, if the
 * atlas is missing, has showPictures run again on its arrival. talk() sets the text and speaker
 * and goes through the same method.
 */
#include "modules/common/guide/GuideTalk.h"

#include "modules/common/guide/GuideAtlas.h"

namespace modules::common::guide {

GuideTalk::GuideTalk() {
  setName("guideTalk");
  bg_ = std::make_shared<platform::NineSliceImage>(nullptr, platform::Rectangle{40, 42, 1, 1});
  bg_->setSize(WIDTH, HEIGHT);
  addChild(bg_);
  portrait_ = std::make_shared<platform::Image>(nullptr);
  portrait_->setPosition(PORTRAIT_X, PORTRAIT_Y);
  addChild(portrait_);
  label_ = std::make_shared<GameText>(TEXT_W, TEXT_H, "", TEXT_X, TEXT_Y, false, "left", TEXT_SIZE, false, 0xFFFFFF);
  label_->setAutoSize(platform::text::AutoSize::None);
  label_->setWordWrap(true);
  addChild(label_);
  showPictures();
  if (!GuideAtlas::ready()) GuideAtlas::whenReady(platform::Callback<>(this, &GuideTalk::showPictures));
}

void GuideTalk::talk(const std::string& text, int speaker) {
  // Any number but 1 is stored as 2; 0 remains only until the first talk() and leaves the portrait
  // without a picture.
  speaker_ = speaker == 1 ? 1 : 2;
  label_->setHtmlText(text);
  showPictures();
  portrait_->setScale(PORTRAIT_SCALE);
}

void GuideTalk::showPictures() {
  if (isDisposed()) return;
  bg_->setTexture(GuideAtlas::texture("guideBg"));
  bg_->setSize(WIDTH, HEIGHT);
  if (speaker_ != 0) portrait_->setTexture(GuideAtlas::texture(speaker_ == 1 ? "guidePepole" : "guidePepole1"), true);
}

platform::Rectangle GuideTalk::getBounds(const platform::DisplayObject* targetSpace) const {
  // Only x and width are fixed; y and height still come from the children.
  platform::Rectangle local = Sprite::getBounds(this);
  // The portrait may stand out on the left; the box's width stays the picture's.
  local.x = 0;
  local.width = WIDTH;
  return boundsOfLocal(local, targetSpace);
}

platform::DisplayObject* GuideTalk::hitTest(platform::Point local) {
  if (!visible() || !touchable() || isDisposed()) return nullptr;
  // Uses the children's real bounds, not the fixed ones above, so the part of the portrait left of
  // x 0 takes touches too.
  const platform::Rectangle b = Sprite::getBounds(this);
  return b.contains(local.x, local.y) ? this : nullptr;
}

}  // namespace modules::common::guide
