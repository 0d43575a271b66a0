/*
 * Leads the player through the first dungeon walk by borrowing objects from the dungeon screens.
 * Each request goes out on the bus, the screen answers with a record made by offer, and take turns
 * it back into the object, which is then lifted into this sprite. stepOne, stepThreeOne and five
 * start the three stages, and state_ says which touch or call is awaited next. A borrowed object
 * goes back through lift_ before the next stage or the end, and dispose does the closing work
 * once.
 */
#include "modules/guide/Guide02.h"

#include "core/MessageManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/guide/GuideLines.h"
#include "modules/guide/GuideReport.h"
#include "modules/guide/GuideSlots.h"
#include "modules/guide/GuideWalls.h"
#include "platform/anim/Juggler.h"
#include "platform/display/Image.h"
#include "platform/display/TouchEvent.h"

namespace modules::guide {

using events::ModuleMsgEvent;
using platform::Value;

namespace {
platform::DisplayObjectPtr objectOf(const platform::Args& a) { return a.empty() ? nullptr : Guide02::take(a[0]); }
}  // namespace

// Registers the object under a fresh number and returns the record to dispatch. Only a weak
// pointer is stored, so an offer does not keep its object alive, and dead entries are swept at
// each call. After forgetOffers the first offer gets 1, the next 2.
Value Guide02::offer(const platform::DisplayObjectPtr& object) {
  std::erase_if(offered_, [](const auto& e) { return e.second.expired(); });
  const int id = ++nextOffer_;
  offered_[id] = object;
  return Value::object({{"target", id}, {"name", object ? object->name() : std::string()}});
}

void Guide02::forgetOffers() {
  offered_.clear();
  nextOffer_ = 0;
}

// An offer can be taken once: the entry is erased even when the object is already gone, so a
// second take with the same number gives null.
platform::DisplayObjectPtr Guide02::take(const Value& offered) {
  auto it = offered_.find(offered["target"].toInt());
  if (it == offered_.end()) return nullptr;
  auto object = it->second.lock();
  offered_.erase(it);
  return object;
}

Guide02::Guide02() {
  setName("guide02");
  dim_ = GuideWalls::dim(*this);
  talk_ = std::make_shared<common::guide::GuideTalk>();
  // Touches on the box fall to the dim.
  talk_->setTouchable(false);
  talk_->setVisible(false);
  addChild(talk_);
  holder_ = std::make_shared<platform::Sprite>();
  addChild(holder_);
  hand_ = std::make_shared<common::guide::FingerMc>();
  hand_->setTouchable(false);
  hand_->setVisible(false);
  addChild(hand_);
  core::MessageManager::addListener(ModuleMsgEvent::GUIDE_RESPONSE_FUBEN_MAPBTN, core::MsgFunc(this, &Guide02::onMapItem));
  core::MessageManager::addListener(ModuleMsgEvent::GUIDE_RESPONSE_FUBEN_SMALLMAP, core::MsgFunc(this, &Guide02::onNode));
  addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &Guide02::onTouch));
}

Guide02::~Guide02() {
  core::MessageManager::removeListener(ModuleMsgEvent::GUIDE_RESPONSE_FUBEN_MAPBTN, core::MsgFunc(this, &Guide02::onMapItem));
  core::MessageManager::removeListener(ModuleMsgEvent::GUIDE_RESPONSE_FUBEN_SMALLMAP, core::MsgFunc(this, &Guide02::onNode));
}

void Guide02::stepOne() {
  platform::Juggler::main().delayedCall(platform::Callback<>(this, &Guide02::askMapItem), DELAY);
}

void Guide02::stepThreeOne() {
  // The node map is open: the map item has done its part.
  if (state_ == "one") {
    lift_.giveBack(GuideLift::TOP);
    hidePointers();
    state_.clear();
  }
  platform::Juggler::main().delayedCall(platform::Callback<>(this, &Guide02::askNode), DELAY);
}

void Guide02::five() {
  if (disposed_) return;
  lift_.giveBack(GuideLift::TOP);
  showLine(2, LINE_C_Y);
  hand_->setPosition(talk_->x() + 489, talk_->y() + 193);
  hand_->setVisible(true);
  addChild(hand_);
  state_ = "five";
}

void Guide02::showLine(std::size_t index, double y) {
  const auto& line = GuideLines::walk()[index];
  talk_->setPosition((640 - common::guide::GuideTalk::WIDTH) / 2, y);
  talk_->talk(line.text, line.speaker);
  talk_->setVisible(true);
}

void Guide02::hidePointers() {
  talk_->setVisible(false);
  hand_->setVisible(false);
}

void Guide02::askMapItem() {
  // The walk may have ended during the delay.
  if (disposed_) return;
  showLine(0, LINE_A_Y);
  core::MessageManager::dispatch(ModuleMsgEvent::GUIDE_REQUEST_FUBEN_MAPBTN);
}

void Guide02::askNode() {
  if (disposed_) return;
  showLine(1, LINE_B_Y);
  // Clear, but it still takes every touch beside the slot.
  dim_->setAlpha(0);
  core::MessageManager::dispatch(ModuleMsgEvent::GUIDE_REQUEST_FUBEN_SMALLMAP);
}

void Guide02::onMapItem(const platform::Args& a) {
  mapItem = objectOf(a);
  if (disposed_ || !mapItem) return;
  // The item's y is read before the lift to work out its new place, 117 lower, so an item at 100
  // is sent to 217; the hand is placed afterwards from where the item then stands.
  lift_.lift(mapItem, *this, mapItem->y() + MAP_ITEM_DROP);
  hand_->setPosition(mapItem->x() + 80, mapItem->y() + 100);
  hand_->setVisible(true);
  addChild(hand_);
  state_ = "one";
}

void Guide02::onNode(const platform::Args& a) {
  nodeItem = objectOf(a);
  if (disposed_ || !nodeItem) return;
  talk_->setVisible(true);
  lift_.lift(nodeItem, *holder_, NPC_Y);
  hand_->setPosition(nodeItem->x() + 100, nodeItem->y() + 100);
  hand_->setVisible(true);
  // Holder first, then hand: the slot is drawn over the box and the hand over the slot.
  addChild(holder_);
  addChild(hand_);
  state_ = "three";
}

void Guide02::onTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te || disposed_) return;
  const auto* touch = te->getTouch(this, platform::TouchPhase::Ended);
  if (!touch || !touch->target) return;
  // While the map item is lifted the walk waits for the node map to open (stepThreeOne): a touch
  // that slides off the item opens nothing, and the item must stay where the player can touch it.
  if (state_ == "three") {
    const auto* quad = dynamic_cast<const platform::Quad*>(touch->target);
    if (!quad || dynamic_cast<const platform::Image*>(touch->target)) return;
    // Only a quad of exactly 96 by 109 counts as the slot's touch area; a touch elsewhere leaves
    // the slot lifted.
    if (quad->quadWidth() != NPC_AREA_W || quad->quadHeight() != NPC_AREA_H) return;
    lift_.giveBack(GuideLift::TOP);
    dim_->setAlpha(GuideWalls::DIM);
    hidePointers();
    state_.clear();
  } else if (state_ == "five") {
    // Keeps the walk alive until this handler returns, since leaving the parent may drop the last
    // other reference.
    auto self = shared();
    dispose();
    removeFromParent();
  }
}

void Guide02::dispose() {
  if (disposed_) return;
  // Set before anything else, so that a call coming back in during the clean-up does nothing.
  disposed_ = true;
  state_.clear();
  lift_.giveBack(GuideLift::TOP);
  GuideSlots::clear(GuideSlots::OPENING);
  report(1);
  core::MessageManager::removeListener(ModuleMsgEvent::GUIDE_RESPONSE_FUBEN_MAPBTN, core::MsgFunc(this, &Guide02::onMapItem));
  core::MessageManager::removeListener(ModuleMsgEvent::GUIDE_RESPONSE_FUBEN_SMALLMAP, core::MsgFunc(this, &Guide02::onNode));
  removeEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &Guide02::onTouch));
  mapItem.reset();
  nodeItem.reset();
  platform::Sprite::dispose();
  // Sent last, when the walk has let go of its objects and listeners.
  core::MessageManager::dispatch(ModuleMsgEvent::GUIDE_REQUEST_FUBEN_GRID_LIGHT);
}

}  // namespace modules::guide
