/*
 * Keeps a row of buttons with one selected, swapping each button's image between a normal and a
 * selected texture. The buttons and their two texture lists are parallel, so one index serves all
 * three. A tap is matched to a button, the selection is changed, and then "click" is dispatched,
 * so listeners can read the new chickBtn. Taps reach the buttons after chickClick has been called;
 * the close mark listens from construction.
 */
#include "modules/common/NavButtomGroup.h"

#include "core/MessageManager.h"
#include "modules/common/WidgetTextures.h"
#include "platform/display/TouchEvent.h"

namespace modules::common {

NavButtomGroup::NavButtomGroup(int type) {
  if (type == 1) {
    closeMark_ = sharedImage("windowCloseBtn");
    closeMark_->setPosition(568, -28);
    addChild(closeMark_);
    closeMark_->addEventListener(platform::TouchEvent::TOUCH,
                                 platform::EventListener(this, &NavButtomGroup::onCloseTouch));
  }
}

void NavButtomGroup::addBtn(const ButtomItemPtr& btn, platform::TexturePtr chickImg, int style) {
  if (!btn) return;
  if (btn->_text) {
    btn->_text->setFontSize(28);
    // Centres the text and drops it 5 points; the font size is set first because the text's height
    // is read here. A 60-point background and a 34-point text give y = 18.
    btn->_text->setY((btn->_bg->quadHeight() - btn->_text->height()) / 2 + 5);
  }
  addChild(btn);
  btns_.push_back(btn);
  chickImgs_.push_back(chickImg);
  // The normal texture must be taken before changeImg below replaces it, or deselecting would
  // bring back the selected picture.
  normalImgs_.push_back(btn->_bg->texture());
  // Style 1 marks the starting tab without dispatching "click".
  if (style == 1) {
    btn->changeImg(chickImg);
    if (btn->_text) btn->_text->setColor(SELECTED_COLOUR);
    chickBtn = btn;
  } else if (btn->_text) {
    btn->_text->setColor(NORMAL_COLOUR);
  }
}

void NavButtomGroup::chickClick() {
  addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &NavButtomGroup::onTouch));
}

void NavButtomGroup::distory() {
  removeEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &NavButtomGroup::onTouch));
}

// The index must be in range: changeClickBtnById checks it first, and onTouch passes its loop
// index.
void NavButtomGroup::select(std::size_t index) {
  for (std::size_t i = 0; i < btns_.size(); ++i) {
    btns_[i]->changeImg(normalImgs_[i]);
    if (btns_[i]->_text) btns_[i]->_text->setColor(NORMAL_COLOUR);
  }
  btns_[index]->changeImg(chickImgs_[index]);
  if (btns_[index]->_text) btns_[index]->_text->setColor(SELECTED_COLOUR);
  chickBtn = btns_[index];
}

void NavButtomGroup::onTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te) return;
  for (std::size_t i = 0; i < btns_.size(); ++i) {
    // The selected button is skipped, so tapping it again sends no "click".
    if (btns_[i] == chickBtn || !te->getTouch(btns_[i].get(), platform::TouchPhase::Began)) continue;
    select(i);
    dispatchEventWith(CLICK);
    return;
  }
}

// Finds the button by pointer and dispatches even when it is already selected, unlike a tap.
void NavButtomGroup::changeClickBtn(const ButtomItemPtr& btn) {
  for (std::size_t i = 0; i < btns_.size(); ++i) btns_[i]->changeImg(btns_[i] == btn ? chickImgs_[i] : normalImgs_[i]);
  chickBtn = btn;
  dispatchEventWith(CLICK);
}

void NavButtomGroup::changeClickBtnById(int index, bool needEvent) {
  if (index < 0 || index >= static_cast<int>(btns_.size())) return;
  select(static_cast<std::size_t>(index));
  if (needEvent) dispatchEventWith(CLICK);
}

void NavButtomGroup::onCloseTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (te && te->getTouch(closeMark_.get(), platform::TouchPhase::Began)) core::MessageManager::dispatch(BACK_TO_HOME);
}

}  // namespace modules::common
