/*
 * Keeps the heads in an array and tracks the current one. A press goes through setClickBox(),
 * which clears the old marks, marks the new head and dispatches the change last, so listeners find
 * clickBox already set.
 */
#include "modules/common/TeamArea.h"

#include "platform/display/TouchEvent.h"

namespace modules::common {

void TeamArea::addHeadBox(const TeamHeadBoxPtr& head) {
  if (!head) return;
  _headBoxArr.push_back(head);
  addChild(head);
  head->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &TeamArea::onTouch));
  // The first head is only marked; clickBox is not set and no event is sent.
  if (_headBoxArr.size() == 1) head->setChose();
}

void TeamArea::onTouch(platform::Event& e) {
  auto* te = platform::TouchEvent::cast(e);
  if (!te) return;
  for (std::size_t i = 0; i < _headBoxArr.size(); ++i) {
    if (e.currentTarget() != _headBoxArr[i].get()) continue;
    if (!te->getTouch(_headBoxArr[i].get(), platform::TouchPhase::Began)) return;
    clickBox = _headBoxArr[i].get();
    boxId = static_cast<int>(i);
    setClickBox(static_cast<int>(i));
    return;
  }
}

void TeamArea::unmarkAll() {
  for (auto& h : _headBoxArr) h->setUnChose();
}

void TeamArea::setClickBox(int index) {
  unmarkAll();
  // -1 means no choice and is still announced; another index outside the array is stored in boxId
  // but sends nothing.
  if (index == -1) {
    boxId = -1;
    clickBox = nullptr;
    dispatchEventWith(HERO_CHANGE);
    return;
  }
  boxId = index;
  if (index < 0 || static_cast<std::size_t>(index) >= _headBoxArr.size()) {
    clickBox = nullptr;
    return;
  }
  clickBox = _headBoxArr[index].get();
  clickBox->setChose();
  dispatchEventWith(HERO_CHANGE);
}

void TeamArea::setClickBoxByHeroId(int heroId) {
  unmarkAll();
  // The loop runs on after a match: with two equal ids both heads are marked and clickBox ends on
  // the later one.
  for (auto& h : _headBoxArr) {
    if (h->myData.isNullish() || h->myData.get("id").toInt() != heroId) continue;
    clickBox = h.get();
    h->setChose();
    dispatchEventWith(HERO_CHANGE);
  }
}

}  // namespace modules::common
