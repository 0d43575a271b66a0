/*
 * Builds a dialog frame on TiledFrame from shared tile columns and hangs two optional extras on
 * it, a title plate with its label and an inner background. The extras are made on first use and
 * afterwards only shown or hidden. They are placed from the frame's size at that moment, and
 * nothing here moves them when the frame is resized later.
 */
#include "modules/common/Panel.h"

#include "modules/common/WidgetTextures.h"
#include "utils/Utils.h"

namespace modules::common {

namespace {
TileColumnPtr column(const char* top, const char* mid, const char* bottom) {
  return std::make_shared<TileColumn>(sharedTexture(top), sharedTexture(mid), sharedTexture(bottom), false);
}
}  // namespace

Panel::Panel(int w, int h)
    : TiledFrame(
          COLUMN_STEP, [] { return column("leftTop", "leftMiddle", "leftBottom"); },
          [] { return column("middleTop", "middleMid", "middleBottom"); }) {
  setFrameSize(w, h);
}

// Resizing one side passes on the other side's requested size, not its drawn one, so that rounding
// to whole tiles does not creep into later sizes.
void Panel::setWidth(double w) { setFrameSize(static_cast<int>(w), requestedHeight()); }
void Panel::setHeight(double h) { setFrameSize(requestedWidth(), static_cast<int>(h)); }

void Panel::setTitle(const std::string& text) {
  if (disposedFrame()) return;
  if (text.empty()) {
    if (plate_) plate_->setVisible(false);
    if (label_) label_->setVisible(false);
    return;
  }
  if (!plate_) {
    plate_ = sharedImage("titleBg1");
    plate_->setPosition(static_cast<int>((drawnWidth() - plate_->quadWidth()) / 2), 18);
    addChild(plate_);
  }
  if (!label_) {
    label_ = utils::Utils::createLabelBy3D(0, 0, 38, 0xBFAF83, false, "center");
    label_->setWidth(200);
    label_->setPosition(static_cast<int>((drawnWidth() - 200) / 2), 18);
    addChild(label_);
  }
  plate_->setVisible(true);
  label_->setVisible(true);
  label_->setText(text);
}

void Panel::setContentBg(bool on) {
  if (disposedFrame()) return;
  if (!on) {
    if (content_) content_->setVisible(false);
    return;
  }
  if (!content_) {
    content_ = std::make_shared<platform::NineSliceImage>(sharedTexture("yellowBg"), platform::Rectangle{48, 45, 1, 1});
    content_->setPosition(55, 95);
    // Measured from the requested size: a 500 x 400 panel gets a background of 400 x 280.
    content_->setSize(requestedWidth() - 100, requestedHeight() - 120);
    // Under the title plate.
    addChildAt(content_, plate_ ? getChildIndex(plate_.get()) : numChildren());
  }
  content_->setVisible(true);
}

void Panel::setContentBgWH(int w, int h) {
  if (content_) content_->setSize(w, h);
}

void Panel::setContentBgXY(int x, int y) {
  if (content_) content_->setPosition(x, y);
}

void Panel::dispose() {
  if (disposedFrame()) return;
  plate_.reset();
  label_.reset();
  content_.reset();
  TiledFrame::dispose();
}

}  // namespace modules::common
