/*
 * Lets the player type a gift code and sends it once it passes a local check. Touching the field
 * selects its whole text, so a new code replaces the old one or the placeholder. The submit button
 * leads to submit(), which either shows a message or sends the key; whether the code is valid is
 * left to the server.
 */
#include "modules/active/ui/CDKeyView.h"

#include <algorithm>
#include <cctype>

#include "core/net/GameNet.h"
#include "modules/common/KitSupport.h"
#include "platform/display/Quad.h"
#include "platform/display/TouchEvent.h"

namespace modules::active {

using platform::Event;
using platform::EventListener;
using platform::TouchEvent;
using platform::TouchPhase;
using platform::Value;
namespace kit = common::kit;

CDKeyView::CDKeyView() {
  setName("cdKeyView");
  addChild(kit::text(450, 34, "礼包兑换", 0, 0, platform::text::HAlign::Center, 26, 0xFFE060));
  addChild(kit::text(450, 28, "请输入礼包序列号：", 20, 80, platform::text::HAlign::Left, 20, 0xFFFFFF));
  auto strip = std::make_shared<platform::Quad>(410, 44, 0x000000);
  strip->setAlpha(0.6);
  strip->setPosition(20, 120);
  addChild(strip);
  _input = std::make_shared<common::GameInput>(30, 128, 390, 30, PLACEHOLDER);
  _input->setName("cdKeyInput");
  // Length and character limits act while typing; submit() repeats both checks on the final text.
  _input->setMaxChars(KEY_LENGTH);
  _input->setRestrict("0-9A-Za-z");
  _input->addEventListener(TouchEvent::TOUCH, EventListener(this, &CDKeyView::onInput));
  addChild(_input);
  _submitBtn = std::make_shared<common::KitButton>("globalBtn1", true, 225, 220, "提交");
  _submitBtn->setName("submitBtn");
  _submitBtn->addEventListener(TouchEvent::TOUCH, EventListener(this, &CDKeyView::onSubmit));
  addChild(_submitBtn);
}

void CDKeyView::onInput(Event& e) {
  const auto* te = TouchEvent::cast(e);
  if (!te) return;
  // Typing then replaces the whole text. The input puts its caret where the touch is released,
  // after this listener's touch-down, so the release of that touch selects it all again.
  if (te->getTouch(_input.get(), TouchPhase::Began)) {
    selectAll_ = true;
    _input->selectRange(0, _input->text().size());
  } else if (selectAll_ && te->getTouch(_input.get(), TouchPhase::Ended)) {
    // Cleared after one release, so each reselection needs its own touch-down on the input.
    selectAll_ = false;
    _input->selectRange(0, _input->text().size());
  }
}

void CDKeyView::onSubmit(Event& e) {
  const auto* te = TouchEvent::cast(e);
  if (te && te->getTouch(_submitBtn.get(), TouchPhase::Ended)) submit();
}

void CDKeyView::submit() {
  const std::string key = _input->text();
  // An untouched field returns the placeholder as its text. Testing it first gives the "enter a
  // code" message rather than the length one.
  if (key == PLACEHOLDER) return kit::toast("请输入序列号");
  // Checked again here: pasted or composed text never passed the typing filter.
  const bool alnum = std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
  // size() counts bytes, which equals characters for the plain letters and digits accepted here.
  // Empty text passes all_of but fails the length test, so it is refused too.
  if (key.size() != KEY_LENGTH || !alnum) return kit::toast("序列号长度有误");
  core::net::GameNet::getinstance().sendMsg(Value::object({{"mod", 6}, {"act", 58}, {"key", key}}));
}

// Both listeners are bound to this object, so they are taken off before the base class disposes of
// the children. The null tests allow for either control being absent.
void CDKeyView::dispose() {
  if (_input) _input->removeEventListeners(TouchEvent::TOUCH);
  if (_submitBtn) _submitBtn->removeEventListeners(TouchEvent::TOUCH);
  platform::Sprite::dispose();
}

}  // namespace modules::active
