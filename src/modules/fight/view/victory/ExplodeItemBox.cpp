#include "modules/fight/view/victory/ExplodeItemBox.h"

#include "core/CustomAssetManager.h"
#include "modules/fight/Fight.h"
#include "modules/fight/view/victory/ItemBoxBgEffect.h"
#include "platform/anim/Juggler.h"

namespace modules::fight {

namespace {
constexpr double kIconCentre = 45;
}

ExplodeItemBox::ExplodeItemBox(platform::Value row, bool needNum, bool needLevel, bool needBorder)
    : common::ItemBox(std::move(row), needNum, needLevel, needBorder, Deferred{}) {
  ++made_;
  // The glow is made with the box, so refills for other items never make another.
  glow_ = ItemBoxBgEffect::makeGlow(2);
  hideGlow();
}

void ExplodeItemBox::init() {
  // The icon waits for the start.
  if (started_) common::ItemBox::init();
}

void ExplodeItemBox::start(platform::Callback<> callback) {
  stopBurst();
  const int run = ++run_;
  callback_ = std::move(callback);
  if (_itemData.get("type").toInt() != 2) return burstEnded(run);
  // Each burst has a player of its own, cleared at its end.
  burst_ = std::make_shared<JsonAnimEffect>();
  burst_->setAccelerateTime(kBurstTime);
  bursting_ = true;
  burst_->setPosition(kIconCentre, kIconCentre);
  addChild(burst_);
  burst_->play({kBurst, &Fight::assetManager(), false,
                platform::Callback<>::bound(this, "burst", [this, run] { burstEnded(run); })});
}

void ExplodeItemBox::burstEnded(int run) {
  if (run != run_) return;
  bursting_ = false;
  dropBurst();
  // The next box starts first, as the page's sequence wants; this one may be cleared by it.
  auto cb = std::exchange(callback_, platform::Callback<>());
  auto self = shared();
  if (cb.valid()) cb();
  if (run != run_) return;
  started_ = true;
  hideGlow();
  common::ItemBox::changeData(_itemData, needNum, needLevel);
  const int type = _itemData.get("type").toInt();
  if (!ItemBoxBgEffect::glows(type)) return;
  // One glow per box, kept for its later items.
  if (!glow_) glow_ = ItemBoxBgEffect::makeGlow(type);
  if (!glow_) return;
  glow_->setCurrentFrame(0);
  glow_->play();
  platform::Juggler::main().add(glow_);
  addChild(glow_);
}

void ExplodeItemBox::hideGlow() {
  if (!glow_) return;
  platform::Juggler::main().remove(glow_.get());
  glow_->stop();
  glow_->removeFromParent();
}

void ExplodeItemBox::dropBurst() {
  if (!burst_) return;
  auto b = std::move(burst_);
  if (!b->isOver()) b->clear();
  else b->removeFromParent();
}

void ExplodeItemBox::stopBurst() {
  ++run_;
  bursting_ = false;
  callback_ = platform::Callback<>();
  dropBurst();
}

void ExplodeItemBox::changeData(platform::Value row) {
  stopBurst();
  hideGlow();
  started_ = false;
  common::ItemBox::changeData(std::move(row), needNum, needLevel);
}

void ExplodeItemBox::clear() {
  stopBurst();
  hideGlow();
}

void ExplodeItemBox::dispose() {
  stopBurst();
  ItemBoxBgEffect::dropGlow(glow_);
  common::ItemBox::dispose();
}

}  // namespace modules::fight
