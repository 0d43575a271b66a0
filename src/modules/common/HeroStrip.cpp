/*
 * Lays out one head per hero in formation order, with a switch beside them. Touching the switch
 * flips its state and moves the row's choice between no head and the first one. A head chosen
 * directly does not reach the switch from here; setSwitch lets the owner set it without altering
 * the choice.
 */
#include "modules/common/HeroStrip.h"

#include "modules/common/FormationOrder.h"
#include "modules/common/TeamHeadBox.h"
#include "modules/common/WidgetTextures.h"
#include "platform/display/TouchEvent.h"

namespace modules::common {

HeroStrip::HeroStrip(const platform::Value& heroes) {
  setName("heroStrip");
  band_ = sharedImage("head_bg");
  band_->setName("head_bg");
  band_->setY(BAND_Y);
  addChild(band_);
  area_ = std::make_shared<TeamArea>();
  area_->setName("teamArea");
  double x = HEAD_X0;
  for (const auto& h : formationOrder(heroes)) {
    auto head = std::make_shared<TeamHeadBox>(h, 2);
    head->setPosition(x, HEAD_Y);
    area_->addHeadBox(head);
    x += HEAD_GAP;
  }
  // `clickBox` is a plain pointer into the array that holds the heads; with no heroes it is left
  // as the area made it.
  if (!area_->_headBoxArr.empty()) area_->clickBox = area_->_headBoxArr.front().get();
  addChild(area_);
  makeSwitch();
}

HeroStrip::~HeroStrip() = default;

std::vector<platform::Value> HeroStrip::heroes() const {
  std::vector<platform::Value> out;
  for (const auto& h : area_->_headBoxArr) out.push_back(h->myData);
  return out;
}

void HeroStrip::makeSwitch() {
  if (switch_) {
    switch_->removeEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &HeroStrip::onSwitchTouch));
    switch_->removeFromParent(true);
  }
  const std::string tex = on_ ? "noWear1" : "noWear0";
  switch_ = std::make_shared<KitButton>(tex, false, SWITCH_X, SWITCH_Y);
  switch_->sname = on_ ? "noWearBtn1" : "noWearBtn0";
  switch_->setName("noWearBtn");
  switch_->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &HeroStrip::onSwitchTouch));
  addChild(switch_);
}

void HeroStrip::setSwitch(bool on) {
  if (on == on_) return;
  on_ = on;
  // The button object is kept and only its texture changes, so its touch listener stays attached.
  switch_->changeImg(sharedTexture(on ? "noWear1" : "noWear0"));
  switch_->_bg->setName(on ? "noWear1" : "noWear0");
  switch_->sname = on ? "noWearBtn1" : "noWearBtn0";
}

// Off -> on: no head, the unworn pieces. On -> off: the main hero, whatever was chosen before.
void HeroStrip::onSwitchTouch(platform::Event& e) {
  auto* te = platform::TouchEvent::cast(e);
  if (!te || !te->getTouch(switch_.get(), platform::TouchPhase::Ended)) return;
  if (!on_) {
    // The state flips first, so code reading switchOn while the choice changes sees the new value.
    setSwitch(true);
    area_->setClickBox(-1);
  } else {
    setSwitch(false);
    area_->setClickBox(0);
  }
}

}  // namespace modules::common
