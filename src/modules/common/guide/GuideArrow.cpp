/*
 * Shows a tip box with a text and an arrow, and bobs them together. The direction picks the
 * layout: "top" puts the box below the arrow, and another value puts it above. The pictures may
 * arrive later than the object, so showPictures runs at once and again when the atlas is ready.
 * The first arrival on the stage starts one endless tween, which dispose takes off the juggler.
 */
#include "modules/common/guide/GuideArrow.h"

#include "modules/common/guide/GuideAtlas.h"
#include "platform/anim/Juggler.h"

namespace modules::common::guide {

GuideArrow::GuideArrow(const std::string& text, const std::string& direction) : up_(direction == "top") {
  setName("guideArrow");
  box_ = std::make_shared<platform::Image>(nullptr);
  box_->setPosition(-156, up_ ? 24 : -87);
  addChild(box_);
  arrow_ = std::make_shared<platform::Image>(nullptr);
  arrow_->setPosition(up_ ? 0 : -2, up_ ? 0 : -25);
  addChild(arrow_);
  label_ = std::make_shared<GameText>(TEXT_W, TEXT_H, "", -151, up_ ? 37 : -73, false, "center",
                                      static_cast<int>(TEXT_SIZE), false, 0xFFFFFF);
  // Fixed width, so that the words centre in the box and leading blanks move them.
  label_->setAutoSize(platform::text::AutoSize::None);
  label_->setHtmlText(text);
  fitLabel();
  addChild(label_);
  setTouchable(false);
  showPictures();
  if (!GuideAtlas::ready()) GuideAtlas::whenReady(platform::Callback<>(this, &GuideArrow::showPictures));
  addEventListener(platform::Event::ADDED_TO_STAGE, platform::EventListener(this, &GuideArrow::onAdded));
}

GuideArrow::~GuideArrow() {
  if (bob_) platform::Juggler::main().remove(bob_.get());
}

void GuideArrow::showPictures() {
  // A late call from the atlas may find the tip disposed, and then the pictures are left alone.
  if (isDisposed()) return;
  arrow_->setTexture(GuideAtlas::texture(up_ ? "guideTipsArrow1" : "guideTipsArrow2"), true);
  box_->setTexture(GuideAtlas::texture("guideTipsBg"), true);
}

// A tip longer than the box is written smaller rather than cut at the box's ends.
void GuideArrow::fitLabel() {
  auto f = label_->format();
  // Each round takes one off the size and sets the text again, so the next measurement uses the
  // new size. It stops at MIN_TEXT_SIZE even if the text is still too wide.
  while (f.size > MIN_TEXT_SIZE) {
    const auto ink = label_->textBounds();
    if (ink.x >= 0 && ink.x + ink.width <= TEXT_W) break;
    f.size -= 1;
    label_->setFormat(f);
    label_->setHtmlText(label_->text());
  }
}

void GuideArrow::changeArrowPos(double x, double y) { arrow_->setPosition(x, y); }

void GuideArrow::onAdded(platform::Event& e) {
  // A second arrival keeps the running tween; a new one would start from wherever the bob had left
  // y.
  if (e.target() != this || bob_) return;
  // Up and back, forever: every second cycle of the tween runs backwards.
  bob_ = platform::Tween::create(BOB_SECONDS);
  // The range is fixed from y at this moment, so the tip must be positioned before it goes on the
  // stage.
  bob_->animate(std::static_pointer_cast<GuideArrow>(shared()), &GuideArrow::y, &GuideArrow::setY, y() - BOB);
  bob_->setRepeatCount(0).setReverse(true);
  platform::Juggler::main().add(bob_);
}

void GuideArrow::dispose() {
  if (bob_) platform::Juggler::main().remove(bob_.get());
  bob_.reset();
  removeEventListener(platform::Event::ADDED_TO_STAGE, platform::EventListener(this, &GuideArrow::onAdded));
  platform::Sprite::dispose();
}

}  // namespace modules::common::guide
