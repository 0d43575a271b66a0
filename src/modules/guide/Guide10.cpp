/*
 * Leads the player through recruiting a hero, from visit to draw to recruit. RecruitTour holds the
 * steps, and Guide10 adds the home picture before them and the registration of the live tour. Each
 * step sets up the wait for the event that starts the next, so the path runs stepOne,
 * onVisitClosed, onDraw, stepFour and end. step_ refers to an int outside the object, which onEnd
 * puts back to 0.
 */
#include "modules/guide/Guide10.h"

#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "events/ModuleMsgEvent.h"
#include "modules/guide/GuideHud.h"
#include "modules/guide/GuideNames.h"

namespace modules::guide {

using events::ModuleMsgEvent;
using platform::Value;

namespace {
constexpr const char* HERO_VISIT = "heroVisit.HeroVisit";
}

RecruitTour::RecruitTour(int& step, bool withHome) : step_(step), withHome_(withHome) {
  if (withHome_) {
    buildRing();
    buildQuad(80, 80);
    hidePieces();
  }
}

void RecruitTour::onQuadTap() {
  if (state_ != "one") return;
  state_.clear();
  hidePieces();
  waitShow([this] { stepOne(); });
  core::ModuleManager::switchModule(core::ModuleName::HERO_TEMPLE);
}

void RecruitTour::stepOne() {
  step_ = withHome_ ? 1 : 0;
  offLayer();
  setTip("拜访可获得令牌", "down", 475, 685);
  // Invisible blockers: the visit button and the draw's next button stay open.
  addWall(0, 0, 640, 700, 0);
  // stepFour moves this wall by its index, 1, so the order of these calls matters.
  addWall(50, 680, 200, 70, 0);
  addWall(400, 780, 200, 40, 0);
  standOn(core::Layer3DManager::getInstance().NavLayer);
  hear(ModuleMsgEvent::MOD_SHOW, [this](const Value&) { watchVisit(); });
  // Checked at once as well, because the visit may already be on screen before the listener is in
  // place.
  watchVisit();
  hear(ModuleMsgEvent::MODULE_HEROVISIT_DESTROY, [this](const Value&) { onVisitClosed(); });
}

void RecruitTour::watchVisit() {
  auto visit = core::ModuleManager::getModule(HERO_VISIT, false);
  if (!visit || !visit->isShow()) return;
  unhear(ModuleMsgEvent::MOD_SHOW);
  GuideHud::lock();
}

void RecruitTour::onVisitClosed() {
  unhear(ModuleMsgEvent::MODULE_HEROVISIT_DESTROY);
  step_ = 2;
  setTip("继续", "down", 475, 685);
  hear(ModuleMsgEvent::GET_TOKEN_ONCE, [this](const Value& r) { onDraw(r); });
}

void RecruitTour::onDraw(const Value& reply) {
  // Other replies leave the listener in place, so the step stays at 2 until visit_end is 1.
  if (reply["data"]["visit_end"].toInt() != 1) return;
  unhear(ModuleMsgEvent::GET_TOKEN_ONCE);
  step_ = 3;
  setTip("继续", "down", 475, 685);
  waitShow([this] { stepFour(); });
}

// Swaps what is blocked: the second wall is 200 wide, so it moves from x 50-250 to x 400-600.
void RecruitTour::stepFour() {
  hear(ModuleMsgEvent::GET_HERO, [this](const Value&) { end(); });
  step_ = 4;
  setTip("消耗侠客令招募侠士", "down", 225, 685);
  // The recruit button opens, the visit button closes.
  if (walls_.size() > 1) walls_[1]->setX(400);
}

void RecruitTour::distroy(const Value&) {
  // forget may drop the last other reference while end is still running.
  auto keep = shared_from_this();
  end();
}

void RecruitTour::onEnd() {
  step_ = 0;
  // A tour ended by a refusal or by the connection-lost dialog must not leave the HUD locked.
  GuideHud::unlock();
  forget();
}

Guide10::Guide10() : RecruitTour(step, true) { setName(names::GUIDE10); }

std::shared_ptr<Guide10> Guide10::create() {
  if (auto old = mySp) old->distroy();
  auto tour = std::shared_ptr<Guide10>(new Guide10());
  // Registered before toAlert, so that a refused tour's distroy also clears mySp through forget.
  mySp = tour;
  if (!tour->toAlert()) {
    // The layer already holds a Guide10 (the old one goes with its own end, not here).
    tour->distroy();
    return tour;
  }
  return tour;
}

void Guide10::stepOneOne() {
  if (ended()) return;
  placeRing(228, 280);
  setTip("点此进入名人堂", "down", 312, 325);
  placeQuad(275, 339, 80, 80);
  state_ = "one";
}

void Guide10::forget() {
  if (mySp.get() == this) mySp.reset();
}

}  // namespace modules::guide
