/*
 * Runs one tutorial tour from its first picture to its end. A subclass places the ring, click
 * quad, tips and walls, then gets control back from a finished touch on the quad, the next
 * MOD_SHOW or an id given to hear(). Ring and quad are built on first use and reused until end()
 * disposes them. The paths that call back into the subclass hold a shared reference, because its
 * code may end the tour and drop the last owner.
 */
#include "modules/guide/TourBase.h"

#include "core/Layer3DManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/guide/GuideReport.h"
#include "modules/guide/GuideRing.h"
#include "platform/display/TouchEvent.h"
#include "platform/value/Value.h"

namespace modules::guide {

using core::MessageManager;
using platform::Value;

TourBase::~TourBase() = default;

common::guide::GuideArrowPtr TourBase::makeTip(const std::string& text, const std::string& direction) {
  return GuideRing::makeTip(text, direction);
}

void TourBase::report(int step) { guide::report(step); }

void TourBase::buildRing() {
  if (!ring_) ring_ = GuideRing::ring(*this, 0, 0);
}

// Only the first call's size reaches clickQuad; placeQuad sets the size again because a reused
// quad returns here at once.
void TourBase::buildQuad(double w, double h) {
  if (quad_) return;
  quad_ = GuideRing::clickQuad(*this, 0, 0, w, h);
  quad_->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &TourBase::onQuadTouch));
}

void TourBase::placeRing(double x, double y) {
  buildRing();
  ring_->setPosition(x, y);
  ring_->setVisible(true);
}

void TourBase::placeQuad(double x, double y, double w, double h) {
  buildQuad(w, h);
  quad_->setSize(w, h);
  quad_->setPosition(x, y);
  quad_->setVisible(true);
  // Over every other piece, so that nothing of the tour hides it.
  addChild(quad_);
}

void TourBase::setTip(const std::string& text, const std::string& direction, double x, double y) {
  clearTips();
  addTip(text, direction, x, y);
}

void TourBase::addTip(const std::string& text, const std::string& direction, double x, double y, double arrowX,
                      double arrowY) {
  auto tip = makeTip(text, direction);
  if (arrowX != KEEP_ARROW) tip->changeArrowPos(arrowX, arrowY);
  tip->setPosition(x, y);
  tip->setTouchable(false);
  // The tip takes the quad's index and pushes the quad up: with the quad at 5, the tip lands on 5
  // and the quad moves to 6, still on top.
  if (quad_ && quad_->parent() == this) addChildAt(tip, getChildIndex(quad_.get()));
  else addChild(tip);
  tips_.push_back(tip);
}

void TourBase::clearTips() {
  for (auto& t : tips_) t->removeFromParent(true);
  tips_.clear();
}

void TourBase::addWall(double x, double y, double w, double h, double alpha) {
  walls_.push_back(GuideWalls::wall(*this, x, y, w, h, alpha));
}

void TourBase::clearWalls() {
  for (auto& w : walls_) w->removeFromParent(true);
  walls_.clear();
}

// Walls are not touched, so they go on blocking while the other pieces are hidden.
void TourBase::hidePieces(bool quadToo) {
  if (ring_) ring_->setVisible(false);
  for (auto& t : tips_) t->setVisible(false);
  if (quad_ && quadToo) quad_->setVisible(false);
}

void TourBase::showRingAndQuad() {
  if (ring_) ring_->setVisible(true);
  if (quad_) quad_->setVisible(true);
}

void TourBase::onQuadTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (ended_ || !te || !quad_ || !quad_->visible() || !te->getTouch(quad_.get(), platform::TouchPhase::Ended)) return;
  auto keep = shared_from_this();
  onQuadTap();
}

// A second call while waiting swaps the continuation and keeps the one listener; the earlier
// continuation is dropped unrun.
void TourBase::waitShow(std::function<void()> then) {
  then_ = std::move(then);
  if (!waiting_) MessageManager::addListener(events::ModuleMsgEvent::MOD_SHOW, core::MsgFunc(this, &TourBase::onShow));
  waiting_ = true;
}

void TourBase::stopWaitShow() {
  if (waiting_) MessageManager::removeListener(events::ModuleMsgEvent::MOD_SHOW, core::MsgFunc(this, &TourBase::onShow));
  waiting_ = false;
  then_ = nullptr;
}

void TourBase::onShow(const platform::Args&) {
  if (!waiting_) return;
  // Moved out before stopWaitShow() nulls then_. The wait is fully closed when the continuation
  // runs, so it may call waitShow() again.
  auto then = std::move(then_);
  stopWaitShow();
  auto keep = shared_from_this();
  if (then && !ended_) then();
}

void TourBase::hear(const std::string& id, std::function<void(const Value&)> fn) {
  unhear(id);
  heard_.emplace_back(id, std::move(fn));
  MessageManager::addListener(id, core::MsgFunc::bound(this, "tour:" + id,
                                                       [this, id](const platform::Args& a) { onHeard(id, a); }));
}

void TourBase::unhear(const std::string& id) {
  for (auto it = heard_.begin(); it != heard_.end(); ++it)
    if (it->first == id) {
      heard_.erase(it);
      MessageManager::removeListener(id, core::MsgFunc::bound(this, "tour:" + id, [](const platform::Args&) {}));
      return;
    }
}

void TourBase::onHeard(const std::string& id, const platform::Args& a) {
  for (const auto& [key, fn] : heard_)
    if (key == id) {
      auto keep = shared_from_this();
      // Copied because the handler may unhear or rehear its own id, which erases this entry;
      // returning right after the call keeps the loop off the changed list.
      auto call = fn;
      call(a.empty() ? Value() : a.front());
      return;
    }
}

bool TourBase::toAlert() {
  auto& layers = core::Layer3DManager::getInstance();
  if (!layers.alertLayer()) return false;
  if (onAlert_) offAlert();
  if (parent()) removeFromParent();
  layers.addToAlertLayer(shared_from_this(), false);
  // The parent is read back after the add, so a refusal gives false, although the tour has already
  // left its old layer.
  onAlert_ = parent() == layers.alertLayer().get();
  if (onAlert_ && !hearsClear_) {
    layers.alertCleared().add(platform::Callback<>(this, &TourBase::onAlertCleared));
    hearsClear_ = true;
  }
  return onAlert_;
}

void TourBase::offAlert() {
  if (!onAlert_) return;
  onAlert_ = false;
  core::Layer3DManager::getInstance().removeToAlertLayer(shared_from_this());
}

// The connection-lost dialog's reconnect empties the alert layer: a tour standing there goes with it.
void TourBase::onAlertCleared() {
  if (!onAlert_) return;
  // Cleared before end(), so that offLayer() does not ask the emptied alert layer to remove the
  // tour again.
  onAlert_ = false;
  auto keep = shared_from_this();
  end();
}

void TourBase::standOn(const platform::SpritePtr& layer) {
  offLayer();
  if (layer) layer->addChild(shared_from_this());
}

void TourBase::offLayer() {
  offAlert();
  if (parent()) removeFromParent();
}

void TourBase::end() {
  if (ended_) return;
  // Set first, so that a nested end() returns at once. onEnd() runs while the pieces still exist,
  // and the layer is left last.
  ended_ = true;
  auto keep = shared_from_this();
  stopWaitShow();
  while (!heard_.empty()) unhear(heard_.back().first);
  if (hearsClear_) core::Layer3DManager::getInstance().alertCleared().remove(platform::Callback<>(this, &TourBase::onAlertCleared));
  hearsClear_ = false;
  onEnd();
  clearTips();
  clearWalls();
  if (ring_) ring_->removeFromParent(true);
  ring_.reset();
  if (quad_) {
    quad_->removeEventListeners();
    quad_->removeFromParent(true);
  }
  quad_.reset();
  state_.clear();
  offLayer();
}

void TourBase::dispose() {
  // Ending drops the holders: keep the tour until its disposal is over.
  auto keep = weak_from_this().lock();
  // end() needs shared_from_this(), so a tour with no live owner goes straight to the base
  // disposal.
  if (!ended_ && keep) end();
  Sprite::dispose();
}

}  // namespace modules::guide
