#include "modules/biwuchang/view/CaoLianBox.h"

namespace modules::biwuchang {

void CaoLianBox::setData(const platform::Value& list) {
  clear();
  int i = 0;
  for (std::size_t k = 0; k < list.size(); ++k) {
    if (!list[k].isObject()) continue;
    // The grid does not scroll: a card below the window would never be seen, so it is not made.
    if ((i / 3) * 175 - 5 >= viewHeight_) break;
    std::shared_ptr<CaoLianItem> card;
    if (pool_.empty()) {
      card = std::make_shared<CaoLianItem>();
    } else {
      card = pool_.back();
      pool_.pop_back();
    }
    card->setData(list[k]);
    card->setPosition((i % 3) * 178, (i / 3) * 175 - 5);
    addChild(card);
    cards_.push_back(card);
    ++i;
  }
}

void CaoLianBox::clear() {
  for (auto& card : cards_) {
    card->removeFromParent();
    pool_.push_back(card);
  }
  cards_.clear();
}

void CaoLianBox::destroy() {
  clear();
  for (auto& card : pool_) card->dispose();
  pool_.clear();
  removeFromParent(true);
}

}  // namespace modules::biwuchang
