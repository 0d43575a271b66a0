/*
 * Plays a dialogue on the home screen line by line and ends it on a touch of the HUD's entry.
 * stepOne shows the first line, and onTouch moves on by one for each touch that ends on the box.
 * The last line asks the bus for the entry, and onEntry answers by lifting the entry into this
 * sprite. state_ decides which touches count. end runs once, from the entry's touch or from
 * dispose, and hands the entry back before the pieces are removed.
 */
#include "modules/guide/Guide01.h"

#include <numbers>

#include "core/MessageManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/bottommenu/BottomMenu.h"
#include "modules/guide/GuideLines.h"
#include "modules/guide/GuideWalls.h"
#include "platform/display/Image.h"
#include "platform/display/TouchEvent.h"

namespace modules::guide {

using events::ModuleMsgEvent;

namespace {
const char* const kStates[] = {"one", "two", "twoOne", "twoTwo", "twoTHree", "twoTHour", "three"};
}  // namespace

Guide01::Guide01() {
  setName("guide01");
  dim_ = GuideWalls::dim(*this);
  talk_ = std::make_shared<common::guide::GuideTalk>();
  hand_ = std::make_shared<common::guide::FingerMc>();
  hand_->setTouchable(false);
  strip_ = std::make_shared<platform::Quad>(STRIP_W, STRIP_H, 0x000000);
  strip_->setAlpha(GuideWalls::DIM);
  strip_->setPosition(STRIP_X, STRIP_Y);
  core::MessageManager::addListener(ModuleMsgEvent::GUIDE_RESPONSE_FIGHT_BTN, core::MsgFunc(this, &Guide01::onEntry));
  addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &Guide01::onTouch));
}

Guide01::~Guide01() {
  core::MessageManager::removeListener(ModuleMsgEvent::GUIDE_RESPONSE_FIGHT_BTN, core::MsgFunc(this, &Guide01::onEntry));
}

void Guide01::stepOne() {
  if (ended_) return;
  talk_->setPosition((640 - common::guide::GuideTalk::WIDTH) / 2, BOX_Y);
  addChild(talk_);
  hand_->setPosition(talk_->x() + HAND_DX, talk_->y() + HAND_DY);
  addChild(hand_);
  showLine(0);
}

// index picks both the line and its state name, so kStates needs a name for each line: with seven
// lines, index 6 is "three" and sends the request. The state is set first because onEntry ignores
// an answer in any other state, even one that comes back during the dispatch.
void Guide01::showLine(std::size_t index) {
  const auto& lines = GuideLines::home();
  line_ = index;
  state_ = kStates[index];
  talk_->talk(lines[index].text, lines[index].speaker);
  if (index + 1 == lines.size()) core::MessageManager::dispatch(ModuleMsgEvent::GUIDE_REQUEST_FIGHT_BTN);
}

void Guide01::onEntry(const platform::Args& a) {
  if (ended_ || state_ != "three" || lift_.holding()) return;
  // The answer names the group; the group itself is the HUD view's.
  auto hud = bottommenu::BottomMenu::current();
  if (!hud || a.empty() || a[0]["name"].toText() != hud->fightGroup->name()) return;
  hand_->setRotation(HAND_TURN_DEGREES * std::numbers::pi / 180);
  hand_->setPosition(HAND_X, HAND_Y);
  lift_.lift(hud->fightGroup, *this, ENTRY_Y);
  // Added again after the lift, so that the hand is drawn over the entry.
  addChild(hand_);
  addChild(strip_);
}

void Guide01::onTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te || ended_) return;
  const auto* touch = te->getTouch(this, platform::TouchPhase::Ended);
  if (!touch || !touch->target) return;
  if (state_ != "three") {
    if (touch->target == talk_.get() && !state_.empty()) showLine(line_ + 1);
    return;
  }
  // Only the entry's touch quad: neither the strip nor the dim, nor a picture of the entry.
  const auto* quad = dynamic_cast<const platform::Quad*>(touch->target);
  if (!quad || dynamic_cast<const platform::Image*>(touch->target) || !lift_.holding()) return;
  // The strip is exactly 200 wide, so the test must be >= to keep it out; a quad has to be under
  // 200 both ways.
  if (quad->quadWidth() >= 200 || quad->quadHeight() >= 200) return;
  lift_.giveBack(GuideLift::UNDER_TOP_TWO);
  end();
}

void Guide01::end() {
  if (ended_) return;
  ended_ = true;
  state_.clear();
  lift_.giveBack(GuideLift::UNDER_TOP_TWO);
  core::MessageManager::removeListener(ModuleMsgEvent::GUIDE_RESPONSE_FIGHT_BTN, core::MsgFunc(this, &Guide01::onEntry));
  removeEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &Guide01::onTouch));
  for (const platform::DisplayObjectPtr& piece : {platform::DisplayObjectPtr(dim_), platform::DisplayObjectPtr(talk_),
                                                  platform::DisplayObjectPtr(hand_), platform::DisplayObjectPtr(strip_)})
    piece->removeFromParent(true);
  removeFromParent();
}

void Guide01::dispose() {
  end();
  platform::Sprite::dispose();
}

}  // namespace modules::guide
