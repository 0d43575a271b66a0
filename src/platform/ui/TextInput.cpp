/*
 * Shows and edits a single line of text: touches and keys change state_, and refresh() then
 * derives the shown text, scroll offset, caret and selection box from it. TextInputFocus holds the
 * focus and reports its changes through focusChanged(), which also starts and stops listening to
 * the stage. Edits redraw before the change event goes out, so its listeners find the view up to
 * date.
 */
#include "platform/ui/TextInput.h"

#include <SDL.h>

#include <algorithm>

#include "platform/display/Stage.h"
#include "platform/formats/Utf8.h"
#include "platform/text/Fonts.h"
#include "platform/ui/TextInputFocus.h"
#include "platform/ui/TouchClaims.h"

namespace platform::ui {

TextInput::TextInput(double width, double height) : w_(width), h_(height) {
  hitArea_ = std::make_shared<Quad>(width, height, 0x000000);
  // Transparent, and the one child left touchable, so touches on text, caret or selection go to
  // the box as a whole.
  hitArea_->setAlpha(0);
  selection_ = std::make_shared<Quad>(1, 1, 0x3399FF);
  selection_->setAlpha(0.4);
  selection_->setVisible(false);
  selection_->setTouchable(false);
  field_ = std::make_shared<TextField>(0, 0);
  field_->setAutoSize(text::AutoSize::BothDirections);
  field_->setWordWrap(false);
  field_->setTouchable(false);
  caret_ = std::make_shared<Quad>(2, 1, 0xFFFFFF);
  caret_->setVisible(false);
  caret_->setTouchable(false);
  addChild(hitArea_);
  addChild(selection_);
  addChild(field_);
  addChild(caret_);
  setClipRect(Rectangle{0, 0, width, height});
  addEventListener(TouchEvent::TOUCH, EventListener(this, &TextInput::onTouch));
  refresh();
}

TextInput::~TextInput() = default;

void TextInput::setText(const std::string& t) {
  // Equal text keeps the caret and selection and sends no event, so a listener writing the same
  // text back stops here.
  if (t == state_.text()) return;
  state_.setText(t);
  refresh();
  changed();
}

void TextInput::selectRange(std::size_t begin, std::size_t end) {
  state_.selectRange(begin, end);
  refresh();
}

void TextInput::setDisplayAsPassword(bool on) {
  password_ = on;
  refresh();
}

void TextInput::setTextFormat(const text::TextFormat& f) {
  text::TextFormat g = f;
  g.hAlign = text::HAlign::Left;  // input text is always left-aligned
  field_->setFormat(g);
  caret_->setColor(g.color);
  refresh();
}

bool TextInput::hasFocus() const { return TextInputFocus::instance().focused() == this; }
void TextInput::setFocus() { TextInputFocus::instance().setFocus(this); }

void TextInput::clearFocus() {
  if (hasFocus()) TextInputFocus::instance().setFocus(nullptr);
}

void TextInput::focusChanged(bool in) {
  // Removed through the stored pointer, not stage(), because the input may have left that stage
  // since it gained the focus.
  if (stageListened_) {
    stageListened_->removeEventListener(TouchEvent::TOUCH, EventListener(this, &TextInput::onStageTouch));
    stageListened_ = nullptr;
  }
  if (in) {
    // A touch anywhere else on the stage takes the focus away.
    if (Stage* s = stage()) {
      s->addEventListener(TouchEvent::TOUCH, EventListener(this, &TextInput::onStageTouch));
      stageListened_ = s;
    }
  } else {
    // Text still being composed was never in state_, so it disappears with the focus.
    composition_.clear();
  }
  refresh();
  dispatchEventWith(in ? FOCUS_IN : FOCUS_OUT);
}

void TextInput::typeText(const std::string& utf8) {
  if (!editable_) return;
  // Typed text ends the composition even when none of it is accepted, which is why the branch
  // without a change redraws too.
  composition_.clear();
  if (state_.insert(utf8) > 0) {
    refresh();
    changed();
  } else {
    refresh();
  }
}

void TextInput::setComposition(const std::string& utf8) {
  if (!editable_) return;
  composition_ = utf8;
  refresh();
}

void TextInput::pressKey(int key, bool ctrl) {
  bool edited = false;
  switch (key) {
    case SDLK_BACKSPACE:
      // The editable check comes first, so a read-only input deletes nothing while caret movement
      // and select-all still work.
      edited = editable_ && state_.deleteBackward();
      break;
    case SDLK_DELETE:
      edited = editable_ && state_.deleteForward();
      break;
    case SDLK_LEFT:
      state_.moveCaret(-1);
      break;
    case SDLK_RIGHT:
      state_.moveCaret(1);
      break;
    case SDLK_HOME:
      state_.setCaret(0);
      break;
    case SDLK_END:
      state_.setCaret(state_.length());
      break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      dispatchEventWith(ENTER);
      return;
    case SDLK_a:
      if (ctrl) state_.selectAll();
      break;
    default:
      return;
  }
  refresh();
  if (edited) changed();
}

void TextInput::changed() { dispatchEventWith(Event::CHANGE); }

// Measures the first index characters as shown, so a password is measured in stars. The result
// ignores scrolling; callers subtract scrollX_ to place something in the box.
double TextInput::caretX(std::size_t index) const {
  const text::TextFormat& f = field_->format();
  const text::Face* face = text::Fonts::instance().face(f.font, f.size, f.bold);
  std::string shown = state_.displayText(password_);
  return text::kGutter + (face ? face->measure(utf8::left(shown, index)) : 0);
}

// Tries each caret place from 0 to the length and keeps the nearest, so a touch on the right half
// of a character lands behind it. On a tie the lower index wins.
std::size_t TextInput::indexAt(double localX) const {
  double x = localX + scrollX_;
  std::size_t best = 0;
  double bestD = 1e18;
  for (std::size_t i = 0; i <= state_.length(); ++i) {
    double d = std::abs(caretX(i) - x);
    if (d < bestD) {
      bestD = d;
      best = i;
    }
  }
  return best;
}

void TextInput::refresh() {
  std::string shown = state_.displayText(password_);
  std::size_t caret = state_.caret();
  // The composition is spliced into the shown copy only; state_ and its indexes stay as they were.
  if (!composition_.empty())
    shown.insert(utf8::byteOffset(shown, caret), password_ ? std::string(utf8::length(composition_), '*') : composition_);
  field_->setText(shown);
  double lineH = field_->height();
  // Keep the caret inside the box.
  double cx = caretX(caret);
  // Scrolls just far enough to bring the caret to the edge it passed. If the gutter were 2 and w_
  // 100, a caret at 150 would give scrollX_ 52, and moving it back to 30 would give 28.
  if (cx - scrollX_ > w_ - text::kGutter) scrollX_ = cx - (w_ - text::kGutter);
  if (cx - scrollX_ < text::kGutter) scrollX_ = std::max(0.0, cx - text::kGutter);
  field_->setPosition(-scrollX_, std::max(0.0, (h_ - lineH) / 2));
  double textTop = field_->y() + text::kGutter;
  double textH = std::max(1.0, lineH - 2 * text::kGutter);
  bool focused = hasFocus();
  caret_->setSize(2, textH);
  caret_->setPosition(cx - scrollX_, textTop);
  caret_->setVisible(focused && editable_ && !state_.hasSelection());
  if (state_.hasSelection()) {
    double a = caretX(state_.selectionBegin()), b = caretX(state_.selectionEnd());
    selection_->setSize(b - a, textH);
    selection_->setPosition(a - scrollX_, textTop);
    selection_->setVisible(true);
  } else {
    selection_->setVisible(false);
  }
}

void TextInput::onTouch(Event& e) {
  const TouchEvent* te = TouchEvent::cast(e);
  if (!te) return;
  if (const Touch* t = te->getTouch(this, TouchPhase::Began)) {
    // Focus waits for the release, since a scroll container may still claim this touch by
    // dragging.
    touchId_ = t->id;
    return;
  }
  const Touch* t = te->getTouch(this, TouchPhase::Ended);
  if (!t || t->id != touchId_) return;
  touchId_ = -1;
  Point local = t->getLocation(this);
  if (TouchClaims::isClaimed(t->id) || !Rectangle{0, 0, w_, h_}.contains(local)) return;
  // Focus events run listeners that may drop the last other reference, while the lines below still
  // use this object.
  auto keep = shared();
  setFocus();
  state_.setCaret(indexAt(local.x));
  refresh();
}

void TextInput::onStageTouch(Event& e) {
  const TouchEvent* te = TouchEvent::cast(e);
  if (!te) return;
  for (const Touch& t : te->touches())
    if (t.phase == TouchPhase::Began && !t.isTouching(this)) {
      clearFocus();
      return;
    }
}

void TextInput::setWidth(double w) {
  w_ = w;
  hitArea_->setSize(w_, h_);
  setClipRect(Rectangle{0, 0, w_, h_});
  refresh();
}

void TextInput::setHeight(double h) {
  h_ = h;
  hitArea_->setSize(w_, h_);
  setClipRect(Rectangle{0, 0, w_, h_});
  refresh();
}

Rectangle TextInput::getBounds(const DisplayObject* targetSpace) const {
  return boundsOfLocal({0, 0, w_, h_}, targetSpace);
}

void TextInput::dispose() {
  // Must precede the base's dispose: focused() returns null for a disposed input, so clearFocus()
  // would do nothing and the stage listener would remain.
  clearFocus();
  Sprite::dispose();
}

}  // namespace platform::ui
