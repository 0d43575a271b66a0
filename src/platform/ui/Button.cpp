/*
 * Turns touches into a two-state button and lays its label over the skins. A touch that begins on
 * the button is remembered by id and followed until it ends, with setState swapping the skins on
 * the way. Changing a skin, the label or its format runs layout again, so the label stays centred.
 */
#include "platform/ui/Button.h"

#include "platform/ui/TouchClaims.h"

namespace platform::ui {

Button::Button() {
  labelField_ = std::make_shared<TextField>(0, 0);
  labelField_->setAutoSize(text::AutoSize::BothDirections);
  labelField_->setTouchable(false);
  addChild(labelField_);
  addEventListener(TouchEvent::TOUCH, EventListener(this, &Button::onTouch));
}

void Button::setUpSkin(DisplayObjectPtr skin) {
  if (up_) removeChild(up_);
  up_ = std::move(skin);
  if (up_) addChildAt(up_, 0);
  setState(state_);
  layout();
}

void Button::setDownSkin(DisplayObjectPtr skin) {
  if (down_) removeChild(down_);
  down_ = std::move(skin);
  // The down skin goes just above the up skin and below the label, which the constructor added
  // first.
  if (down_) addChildAt(down_, up_ ? 1 : 0);
  setState(state_);
  layout();
}

void Button::setLabel(const std::string& text) {
  labelField_->setText(text);
  layout();
}

void Button::setLabelFormat(const text::TextFormat& f) {
  labelField_->setFormat(f);
  layout();
}

void Button::setEnabled(bool on) {
  enabled_ = on;
  if (!on) setState(State::Up);
}

void Button::setState(State s) {
  state_ = s;
  bool showDown = s == State::Down && down_;
  if (up_) up_->setVisible(!showDown);
  if (down_) down_->setVisible(showDown);
}

void Button::layout() {
  // The up skin gives the measure even while the down skin shows, so a press does not move the
  // label. A 100 wide skin at 0 and a 40 wide label give x = 30.
  const DisplayObjectPtr& skin = up_ ? up_ : down_;
  Rectangle b = skin ? skin->getBounds(this) : Rectangle{};
  double lw = labelField_->width(), lh = labelField_->height();
  labelField_->setPosition(b.x + (b.width - lw) / 2, b.y + (b.height - lh) / 2);
  labelField_->setVisible(!labelField_->text().empty());
}

void Button::onTouch(Event& e) {
  const TouchEvent* te = TouchEvent::cast(e);
  if (!te || !enabled_) return;
  const Touch* t = touchId_ < 0 ? te->getTouch(this, TouchPhase::Began) : nullptr;
  if (t) {
    touchId_ = t->id;
    setState(State::Down);
    return;
  }
  for (const Touch* touch : te->getTouches(this)) {
    if (touch->id != touchId_) continue;
    Point local = touch->getLocation(this);
    bool over = getBounds(this).contains(local);
    if (touch->phase == TouchPhase::Moved) {
      setState(over && !TouchClaims::isClaimed(touch->id) ? State::Down : State::Up);
    } else if (touch->phase == TouchPhase::Ended) {
      touchId_ = -1;
      setState(State::Up);
      if (over && !TouchClaims::isClaimed(touch->id)) {
        // Listeners may drop the last other reference to the button; this one keeps it alive until
        // the dispatch returns.
        auto keep = shared();
        dispatchEventWith(Event::TRIGGERED);
      }
    }
  }
}

}  // namespace platform::ui
