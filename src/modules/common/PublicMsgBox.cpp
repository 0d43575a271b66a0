/*
 * Queues short toasts, shows them staggered and reuses their boxes. addMsg() gives each box a
 * start time and registers frameJob(), which stages the boxes that are due, slides earlier ones up
 * and unregisters itself once the list is empty. A box plays its own tweens and reports its end
 * through onEnd to boxEnded(), which caches it; it leaves the list in a later frameJob() or when
 * addMsg() takes it again. Banners and the level-up burst go round this queue.
 */
#include "modules/common/PublicMsgBox.h"

#include <algorithm>

#include "core/Layer3DManager.h"
#include "core/LoopFrame.h"
#include "modules/common/PublicMsgMv.h"
#include "modules/common/UpgradeEffect.h"
#include "modules/common/WidgetTextures.h"
#include "platform/anim/Juggler.h"
#include "platform/anim/Tween.h"
#include "platform/runtime/Clock.h"
#include "platform/util/Trace.h"

namespace modules::common {

using platform::DisplayObject;
using platform::Juggler;
using platform::Tween;

MessageBox::MessageBox() {
  setTouchable(false);
  inner = std::make_shared<platform::Sprite>();
  bg = sharedImage("pubicMsgBg");
  inner->addChild(bg);
  const double w = bg->quadWidth(), h = bg->quadHeight();
  text = std::make_shared<GameText>(w, 40, "", 0, 20, false, "center", 30, true, 0xFCFCFC);
  inner->addChild(text);
  inner->setPivotX(w / 2);
  inner->setPivotY(h / 2);
  inner->setX(320);
  addChild(inner);
}

void MessageBox::start() {
  text->setText(msg);
  // The box's own y belongs to the stacking in frameJob(), while the fade-out raises the inner
  // container, so the two movements add up instead of fighting. Both are reset because a cached
  // box still carries its last values.
  setY(0);
  inner->setY(0);
  inner->setAlpha(0);
  inner->setScale(0);
  auto& j = Juggler::main();
  j.removeTweens(inner.get());
  auto in = Tween::create(0.2);
  in->animate(inner, &DisplayObject::alpha, &DisplayObject::setAlpha, 1)
      .animate(inner, &DisplayObject::scaleX, &DisplayObject::setScaleX, 1)
      .animate(inner, &DisplayObject::scaleY, &DisplayObject::setScaleY, 1);
  auto hold = Tween::create(1.0);
  hold->animate(inner, &DisplayObject::alpha, &DisplayObject::setAlpha, 0.9);
  auto out = Tween::create(0.5);
  out->animate(inner, &DisplayObject::alpha, &DisplayObject::setAlpha, 0)
      .animate(inner, &DisplayObject::y, &DisplayObject::setY, -50);
  out->bindLife(lifeToken()).onComplete(platform::Callback<>(this, &MessageBox::finished));
  // Only the first tween goes to the juggler; each of the others follows when the one before it
  // ends.
  hold->setNextTween(out);
  in->setNextTween(hold);
  j.add(in);
}

void MessageBox::finished() {
  delFlag = true;
  // Holds the box through the rest of the method, since leaving the parent may drop the last other
  // reference.
  auto self = shared();
  removeFromParent();
  text->setText("");
  msg.clear();
  if (onEnd) onEnd(*this);
}

std::shared_ptr<PublicMsgBox> PublicMsgBox::create() {
  auto box = std::make_shared<PublicMsgBox>(Token{});
  // Only a weak reference is kept here, so the caller must hold the returned service for as long
  // as toasts are wanted.
  mySp = box;
  return box;
}

PublicMsgBox::PublicMsgBox(Token) { setTouchable(false); }

PublicMsgBox::~PublicMsgBox() {
  // The callbacks capture the service as a bare pointer, and a box can outlive it, so they are cut
  // here.
  for (auto& b : list_) b->onEnd = nullptr;
  for (auto& b : cache_) b->onEnd = nullptr;
}

void PublicMsgBox::send(const std::string& content, int type) {
  if (auto box = mySp.lock()) {
    box->addMsg(content, type);
    return;
  }
  JH_TRACE("widgets", "no toast service; dropped: ", content);
}

void PublicMsgBox::addMsg(const std::string& content, int type) {
  if (type != 0) {
    auto mv = std::make_shared<PublicMsgMv>(content);
    mv->setPosition(0, 210);
    if (auto& layer = core::Layer3DManager::getInstance().globalEffectLayer) layer->addChild(mv);
    return;
  }
  const double now = platform::Clock::instance().nowMs();
  // Only the newest entry is compared: the same text twice running shows once, while A, B, A shows
  // three toasts. A finished box has its msg cleared and so no longer holds back a repeat.
  if (!list_.empty() && list_.back()->msg == content) return;
  MessageBoxPtr box;
  if (!cache_.empty()) {
    box = cache_.back();
    cache_.pop_back();
    // A box finished in this frame may still stand in the list: it must not stand there twice.
    list_.erase(std::remove(list_.begin(), list_.end(), box), list_.end());
  } else {
    box = std::make_shared<MessageBox>();
  }
  box->msg = content;
  box->delFlag = false;
  if (list_.empty()) {
    addChild(box);
    box->startTime = now;
    box->start();
  } else {
    // Each toast is due 250 ms after the one before it: three sent together at 1000 are due at
    // 1000, 1250 and 1500. If the last entry is older than that, the time is already past and the
    // next working frameJob() stages the box.
    box->startTime = list_.back()->startTime + SPACING_MS;
  }
  box->onEnd = [this](MessageBox& b) { boxEnded(b); };
  list_.push_back(box);
  core::LoopFrame::instance().addFunction(core::LoopFrame::Plain(this, &PublicMsgBox::frameJob));
  lastAdd_ = now;
}

void PublicMsgBox::boxEnded(MessageBox& box) {
  auto p = std::static_pointer_cast<MessageBox>(box.shared());
  if (p && std::find(cache_.begin(), cache_.end(), p) == cache_.end()) cache_.push_back(p);
}

void PublicMsgBox::frameJob() {
  const double now = platform::Clock::instance().nowMs();
  // Waits until 70 ms have passed since the last toast was added; a quick burst thus puts off both
  // clearing and stacking.
  if (now - lastAdd_ < QUIET_MS) return;
  // Finished boxes must go first: they have no parent any more, so the loop below would start them
  // again. Walking backwards keeps the indices still to come valid after an erase.
  for (std::size_t i = list_.size(); i-- > 0;)
    if (list_[i]->delFlag) list_.erase(list_.begin() + static_cast<std::ptrdiff_t>(i));
  if (list_.empty()) {
    core::LoopFrame::instance().removeFunction(core::LoopFrame::Plain(this, &PublicMsgBox::frameJob));
    return;
  }
  // Index of the newest box that is due. It stands at y 0 and each older one 50 higher: with three
  // due, the targets are -100, -50 and 0.
  int top = 0;
  for (std::size_t i = list_.size(); i-- > 0;)
    if (list_[i]->startTime < now) {
      top = static_cast<int>(i);
      break;
    }
  auto& j = Juggler::main();
  for (std::size_t i = 0; i < list_.size(); ++i) {
    const auto& box = list_[i];
    if (!(box->startTime < now)) continue;
    if (box->parent() != this) {
      addChild(box);
      box->start();
    }
    // Earlier tweens keep running towards the same place; each ends where it is aimed.
    auto t = Tween::create(0.1, platform::Transitions::EASE_IN_BOUNCE);
    t->animate(box, &DisplayObject::y, &DisplayObject::setY, -(top - static_cast<int>(i)) * STACK_STEP);
    j.add(t);
  }
}

void PublicMsgBox::playUpgrade() {
  auto effect = std::make_shared<UpgradeEffect>(platform::Callback<UpgradeEffect&>::anonymous([](UpgradeEffect& e) {
    if (auto self = e.shared()) core::Layer3DManager::getInstance().removeToAlertLayer(self);
  }));
  effect->setPosition(320, 470);
  effect->setWord(1);
  core::Layer3DManager::getInstance().addToAlertLayer(effect, true);
}

}  // namespace modules::common
