/*
 * Shows a caption chosen by kind beside a value text; setData needs both labels, so it must not be
 * called after dispose.
 */
#include "modules/fuben/view/grid/PassAllFloorItem.h"

#include "utils/Utils.h"

namespace modules::fuben {

PassAllFloorItem::PassAllFloorItem() {
  setName("PassAllFloorItem");
  caption_ = utils::Utils::createLabelBy3D(0, 0, TEXT_SIZE, 0xF8E589);
  value_ = utils::Utils::createLabelBy3D(static_cast<int>(VALUE_X), 0, TEXT_SIZE, 0xFFFFFF);
  caption_->setTouchable(false);
  value_->setTouchable(false);
  addChild(caption_);
  addChild(value_);
}

void PassAllFloorItem::setData(const std::string& k, const std::string& v) {
  const char* text = k == "money" ? "获得银币" : k == "vit" ? "获得体力" : k == "exp" ? "获得经验" : nullptr;
  // Returns before anything is stored, so kind and value keep matching the texts on screen.
  if (!text) return;
  kind = k;
  value = v;
  caption_->setText(text);
  value_->setText(v);
}

void PassAllFloorItem::dispose() {
  caption_.reset();
  value_.reset();
  platform::Sprite::dispose();
}

}  // namespace modules::fuben
