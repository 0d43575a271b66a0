/*
 * Builds a modal-style dialog and animates it with per-frame functions on the shared loop. Showing
 * it sets the text, registers the zoom-in and attaches the dialog to its parent or to the alert
 * layer. A button press swaps the zoom-in for the zoom-out and sends the result; the last zoom-out
 * frame destroys the dialog. The zoom flags tell which step function is registered, and the
 * destroyed flag makes later calls do nothing.
 */
#include "modules/common/Alert.h"

#include <algorithm>
#include <cmath>

#include "core/Global.h"
#include "core/Layer3DManager.h"
#include "core/LoopFrame.h"
#include "modules/common/AlertEvent.h"
#include "modules/common/CaptionButton.h"
#include "modules/common/WidgetTextures.h"
#include "platform/display/Image.h"
#include "platform/formats/Utf8.h"
#include "utils/Utils.h"

namespace modules::common {

std::shared_ptr<Alert> Alert::create(platform::DisplayObjectContainer* parent, int top, std::uint32_t style) {
  return std::make_shared<Alert>(Token{}, parent, top, style);
}

std::shared_ptr<Alert> Alert::showAlert(const std::string& content, const std::string& title) {
  auto a = create(nullptr, 0, OK);
  a->show(content, title);
  return a;
}

Alert::Alert(Token, platform::DisplayObjectContainer* parent, int top, std::uint32_t style)
    : hasParent_(parent != nullptr), top_(top), style_(style) {
  // Held weakly, so the dialog does not keep its parent alive. hasParent_ remembers that one was
  // given: if it has died by the time of show, the dialog is not moved to the alert layer instead.
  if (parent) parent_ = std::static_pointer_cast<platform::DisplayObjectContainer>(parent->shared());
  setName(NAME);
  frame = std::make_shared<Panel>(500, 430);
  frame->setContentBg(true);
  frame->setContentBgWH(409, 234);
  addChild(frame);
  label = utils::Utils::createLabelBy3D(62, 205, 25, 0x000000, true, "left");
  label->setWidth(405);
  label->setHeight(286);
  addChild(label);
  // Only All gets a Cancel button; for other styles cancelBtn stays null and OK moves to the
  // middle.
  if (style == All) {
    okBtn = makeButton("确 定", 88, 337);
    cancelBtn = makeButton("取 消", 300, 337);
    cancelBtn->addEventListener(platform::Event::TRIGGERED, platform::EventListener(this, &Alert::onCancel));
  } else {
    okBtn = makeButton("确 定", 202, 337);
  }
  okBtn->addEventListener(platform::Event::TRIGGERED, platform::EventListener(this, &Alert::onOk));
  // The pivot is the middle of the frame, so the zoom grows and shrinks around the point that
  // resize places.
  setPivotX(std::trunc(frame->panelWidth() / 2.0));
  setPivotY(std::trunc(frame->panelHeight() / 2.0));
  resize();
}

platform::ui::ButtonPtr Alert::makeButton(const std::string& caption, double x, double y) {
  auto skin = [] {
    auto s = sharedImage("globalBtn1");
    s->setScale(0.85);
    return s;
  };
  auto b = captionButton(skin(), skin(), caption, 27);
  b->setPosition(x, y);
  addChild(b);
  return b;
}

void Alert::resize() { setPosition(core::Global::GameWidth / 2.0, core::Global::GameHeight / 2.0 + top_); }

void Alert::show(const std::string& content, const std::string& title) {
  if (destroyed_) return;
  label->setText(content);
  frame->setTitle(title.empty() ? "提示" : title);
  auto f = label->format();
  // Counted in characters, not bytes: 19 are still centred at y 180, while 20 are left-aligned and
  // start higher, at y 130.
  if (platform::utf8::length(content) > 19) {
    f.hAlign = platform::text::HAlign::Left;
    label->setY(130);
  } else {
    f.hAlign = platform::text::HAlign::Center;
    label->setY(180);
  }
  label->setFormat(f);
  setScale(0.5);
  resize();
  zoomFrames_ = 0;
  zoomingIn_ = true;
  core::LoopFrame::instance().addFunction(core::LoopFrame::Plain(this, &Alert::zoomInStep));
  auto self = shared();
  if (auto p = parent_.lock()) {
    p->addChild(self);
  } else if (!hasParent_) {
    auto& layers = core::Layer3DManager::getInstance();
    layers.addToAlertLayer(self);
    if (parent() != layers.alertLayer().get()) {
      // Another "alertWin" stands there: refused, not shown, no result.
      stopFrames();
      zoomingIn_ = false;
    }
  }
}

void Alert::zoomInStep() {
  ++zoomFrames_;
  // Frame 1 gives 0.6 and frame 5 gives 1.0, where the step takes itself off the loop.
  setScale(std::min(1.0, 0.5 + 0.1 * zoomFrames_));
  resize();
  if (zoomFrames_ >= 5) {
    zoomingIn_ = false;
    core::LoopFrame::instance().removeFunction(core::LoopFrame::Plain(this, &Alert::zoomInStep));
  }
}

void Alert::answer(std::uint32_t result) {
  if (destroyed_) return;
  if (!zoomingOut_) {
    // An answer during the zoom-in stops it first, or both steps would change the scale in the
    // same frame.
    if (zoomingIn_) {
      zoomingIn_ = false;
      core::LoopFrame::instance().removeFunction(core::LoopFrame::Plain(this, &Alert::zoomInStep));
    }
    zoomingOut_ = true;
    core::LoopFrame::instance().addFunction(core::LoopFrame::Plain(this, &Alert::zoomOutStep));
  }
  // Sent after the zoom-out is registered, so a listener that calls destroy also takes that step
  // off the loop.
  AlertEvent ev(AlertEvent::ALERT_RESULT, result);
  dispatchEvent(ev);
}

void Alert::zoomOutStep() {
  // From alpha 1, six frames leave 0.1 and the seventh is held at 0, which ends the dialog.
  setAlpha(std::max(0.0, alpha() - 0.15));
  // Keeps the scale above zero: starting from 0.5, the sixth frame leaves 0.02 and the seventh no
  // longer shrinks.
  if (scaleX() - 0.08 > 0) setScale(scaleX() - 0.08);
  resize();
  if (alpha() <= 0) {
    stopFrames();
    destroy();
  }
}

void Alert::stopFrames() {
  core::LoopFrame::instance().removeFunction(core::LoopFrame::Plain(this, &Alert::zoomInStep));
  core::LoopFrame::instance().removeFunction(core::LoopFrame::Plain(this, &Alert::zoomOutStep));
}

void Alert::destroy() {
  if (destroyed_) return;
  // Set before anything is released, so a nested call returns at once.
  destroyed_ = true;
  zoomingIn_ = zoomingOut_ = false;
  stopFrames();
  auto self = shared();  // the last owner may be the layer
  if (okBtn) okBtn->removeFromParent(true);
  if (cancelBtn) cancelBtn->removeFromParent(true);
  if (label) label->removeFromParent(true);
  if (!hasParent_) {
    core::Layer3DManager::getInstance().removeToAlertLayer(self);
  } else {
    removeFromParent();
  }
  if (frame) frame->removeFromParent(true);
}

}  // namespace modules::common
