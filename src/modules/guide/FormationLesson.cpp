/*
 * Runs a formation lesson in three pictures: tips with a gliding hand, a ring, then walls.
 * Messages drive it, and each handler acts just in the picture it expects, so a repeated or early
 * message changes nothing. liveStep() goes to 1 and 2 with the later pictures and back to 0 in
 * over(), which takes the lesson down once.
 */
#include "modules/guide/FormationLesson.h"

#include <utility>

#include "core/Config.h"
#include "core/MessageManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/guide/GuideHud.h"
#include "platform/anim/Juggler.h"

namespace modules::guide {

using core::MessageManager;
using core::MsgFunc;
using events::ModuleMsgEvent;

FormationLesson::FormationLesson(FormationValues values)
    : v_(std::move(values)), assets_(std::make_unique<platform::assets::AssetManager>()) {
  // The tip's box reaches 156 points left of its arrow: at x 156 its left edge meets the screen's.
  tip(v_.benchTip, "down", 156, 720);
  tip("将侠客拖至此处", "down", v_.slotTipX, v_.slotTipY);
  GuideHud::lock();
  wall(80, 60, 550, 147, 0.2)->setName("closePatch");
  // Stays to the end, over every picture.
  if (v_.blocker) wall(120, 120, 250, 250, 0)->setName("blocker");
  assets_->enqueueWithName(core::Config::RES_PATH + "common/guide/hand.png", "hand");
  // The load may finish after the lesson is gone, so the callback checks this token before it
  // touches the object.
  auto life = lifeToken().watch();
  assets_->loadQueue([this, life](double ratio) {
    if (ratio == 1 && !life.expired()) handLoaded();
  });
  listen(true);
}

// One table serves both adding and removing, so the two cannot drift apart.
void FormationLesson::listen(bool on) {
  const std::pair<const char*, void (FormationLesson::*)(const platform::Args&)> events[] = {
      {ModuleMsgEvent::GUIDE_TEAM, &FormationLesson::onTeam},
      {ModuleMsgEvent::GUIDE_TEAM_STEP, &FormationLesson::onTeamStep},
      {ModuleMsgEvent::GUIDE_TEAM_END, &FormationLesson::onTeamEnd}};
  for (const auto& [id, fn] : events) {
    if (on) MessageManager::addListener(id, MsgFunc(this, fn));
    else MessageManager::removeListener(id, MsgFunc(this, fn));
  }
}

void FormationLesson::handLoaded() {
  // A hand that arrives after the drag is not shown any more.
  if (over_ || picture_ != 1) return;
  auto texture = assets_->getTexture("hand");
  if (!texture) return;
  hand_ = std::make_shared<platform::Image>(texture);
  hand_->setTouchable(false);
  hand_->setPosition(HAND_FROM_X, HAND_FROM_Y);
  addChild(hand_);
  glide_ = platform::Tween::create(1);
  glide_->animate(hand_, &platform::DisplayObject::x, &platform::DisplayObject::setX, v_.handToX);
  glide_->animate(hand_, &platform::DisplayObject::y, &platform::DisplayObject::setY, v_.handToY);
  glide_->setRepeatCount(0);
  // Dropped by the juggler should the lesson go without an ending.
  glide_->bindLife(lifeToken());
  platform::Juggler::main().add(glide_);
}

// The tween leaves the juggler before the image goes, or it would keep moving a hand no longer on
// screen. Calling this with no hand loaded does nothing.
void FormationLesson::stopHand() {
  if (glide_) platform::Juggler::main().remove(glide_.get());
  glide_.reset();
  if (hand_) hand_->removeFromParent(true);
  hand_.reset();
}

void FormationLesson::clearAllButBlocker() {
  // Counts down because a removal shifts the later children: going up, removing child 0 would move
  // child 1 into its place and skip it.
  for (int i = numChildren() - 1; i >= 0; --i) {
    auto c = getChildAt(i);
    if (c->name() != "blocker") c->removeFromParent(true);
  }
}

void FormationLesson::onTeam(const platform::Args&) {
  if (picture_ != 1) return;
  picture_ = 2;
  stopHand();
  clearAllButBlocker();
  ring(500, 80);
  liveStep() = 1;
}

void FormationLesson::onTeamStep(const platform::Args&) {
  if (picture_ != 2) return;
  picture_ = 3;
  clearAllButBlocker();
  // Of the three listeners, the one for the lesson's end is left.
  MessageManager::removeListener(ModuleMsgEvent::GUIDE_TEAM_STEP, MsgFunc(this, &FormationLesson::onTeamStep));
  MessageManager::removeListener(ModuleMsgEvent::GUIDE_TEAM, MsgFunc(this, &FormationLesson::onTeam));
  layBottomWall();
  liveStep() = 2;
  GuideHud::unlock();
  wall(640, 820, 0, 0, 0);
}

void FormationLesson::onTeamEnd(const platform::Args&) {
  if (picture_ == 3) over();
}

void FormationLesson::over() {
  if (over_) return;
  // Set before the teardown, so a nested call returns at once and a late hand is not shown.
  over_ = true;
  // Holds the lesson until this method returns, as takeDown() or forget() may release another
  // reference to it.
  const auto keep = shared();
  stopHand();
  listen(false);
  assets_->purge();
  takeDown();
  liveStep() = 0;
  forget();
}

}  // namespace modules::guide
