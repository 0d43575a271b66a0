/*
 * Flips a tick when a touch ends on the image, swaps the picture and dispatches CHOSE_CHANGE.
 * `_nowChoseNum` is only read here, so the owner must keep it current for the limit to work.
 */
#include "modules/common/ChoseBox.h"

#include "modules/common/KitSupport.h"
#include "platform/display/TouchEvent.h"

namespace modules::common {

// A maximum of 0 becomes 9999 here, but setMax stores its number as given.
ChoseBox::ChoseBox(int maxChoseNum, bool canChose) : _maxChoseNum(maxChoseNum == 0 ? 9999 : maxChoseNum), _canChose(canChose) {
  _img = kit::image("choseBox0");
  addChild(_img);
  addEventListener(platform::Event::ADDED_TO_STAGE, platform::EventListener(this, &ChoseBox::onStage));
  addEventListener(platform::Event::REMOVED_FROM_STAGE, platform::EventListener(this, &ChoseBox::offStage));
}

void ChoseBox::onStage(platform::Event&) {
  _img->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &ChoseBox::onTouch));
}

void ChoseBox::offStage(platform::Event&) {
  _img->removeEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &ChoseBox::onTouch));
}

// Sends no event, so setChose and setUnChose change the box silently.
void ChoseBox::show(bool ticked) {
  _status = ticked;
  const char* name = ticked ? "choseBox1" : "choseBox0";
  _img->setTexture(kit::texture(name), true);
  _img->setName(name);
}

void ChoseBox::setChose() { show(true); }
void ChoseBox::setUnChose() { show(false); }

void ChoseBox::onTouch(platform::Event& e) {
  auto* te = platform::TouchEvent::cast(e);
  if (!te || !te->getTouch(_img.get(), platform::TouchPhase::Ended)) return;
  // Unticking passes no check. For a tick the limit comes first: with 3 of 3 chosen the limit's
  // toast appears even if `_canChose` is false.
  if (_status) {
    show(false);
    dispatchEventWith(CHOSE_CHANGE);
  } else if (_nowChoseNum < _maxChoseNum) {
    if (!_canChose) {
      kit::toast(UNSELLABLE);
      return;
    }
    show(true);
    dispatchEventWith(CHOSE_CHANGE);
  } else {
    kit::toast("最多只能选择" + std::to_string(_maxChoseNum) + "个");
  }
}

}  // namespace modules::common
