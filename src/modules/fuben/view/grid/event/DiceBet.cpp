/*
 * Draws a stake button from pictures looked up in the dungeon's store, at construction and again
 * in setDot. The parts are untouchable, and hitTest answers for them with the button itself.
 * setBet fills in the stake and label that setEnabled(false) wipes.
 */
#include "modules/fuben/view/grid/event/DiceBet.h"

#include "modules/common/KitSupport.h"
#include "core/CustomAssetManager.h"
#include "modules/fuben/Fuben.h"

namespace modules::fuben {

namespace {
platform::ImagePtr picture(const std::string& name) {
  auto img = common::kit::imageFrom(&Fuben::assetManager(), name);
  img->setTouchable(false);
  return img;
}
}  // namespace

DiceBet::DiceBet() {
  bg_ = picture("diceBg1");
  bg_->setWidth(W);
  bg_->setHeight(H);
  addChild(bg_);
  light_ = picture("diceBg2");
  light_->setWidth(W);
  light_->setHeight(H);
  light_->setVisible(false);
  addChild(light_);
  label_ = std::make_shared<common::GameText>(W - 70, 30, "", 70, (H - 30) / 2, false, "left", 22, false, NORMAL_COLOR);
  label_->setTouchable(false);
  addChild(label_);
}

void DiceBet::setDot(int tier) {
  // The old dots leave first, or a second call would stack two pictures.
  if (dot_) dot_->removeFromParent(true);
  dot_ = picture("dice" + std::to_string(tier));
  dot_->setPosition(10, (H - dot_->height()) / 2);
  addChild(dot_);
}

void DiceBet::setBet(const platform::Value& entry) {
  money = entry["money"].toInt();
  const std::string m = std::to_string(money);
  // The win equals the stake: money 500 reads 压500赢500.
  label_->setText("压" + m + "赢" + m);
}

void DiceBet::select(bool on) {
  isSelect = on;
  light_->setVisible(on);
  label_->setColor(on ? SELECT_COLOR : NORMAL_COLOR);
}

// Disabling also drops the selection, stake and label; enabling restores none of them, so setBet
// has to supply them again.
void DiceBet::setEnabled(bool on) {
  enabled_ = on;
  setTouchable(on);
  setAlpha(on ? 1 : 0.5);
  if (!on) {
    select(false);
    money = 0;
    label_->setText("");
  }
}

platform::DisplayObject* DiceBet::hitTest(platform::Point local) {
  if (!visible() || !touchable()) return nullptr;
  // The far edges are excluded: x = 229 hits, x = 230 misses.
  return local.x >= 0 && local.y >= 0 && local.x < W && local.y < H ? this : nullptr;
}

}  // namespace modules::fuben
