#include "modules/guide/Lesson.h"

#include "core/Layer3DManager.h"
#include "modules/bottommenu/BottomMenu.h"
#include "modules/common/RoundLight.h"
#include "modules/guide/GuideArrow.h"

namespace modules::guide {

void Lesson::toNavLayer() {
  if (auto& nav = core::Layer3DManager::getInstance().NavLayer) nav->addChild(shared());
}

void Lesson::lockHud() {
  if (auto hud = bottommenu::BottomMenu::current()) hud->lock();
}

void Lesson::unlockHud() {
  if (auto hud = bottommenu::BottomMenu::current()) hud->unlock();
}

std::shared_ptr<platform::Quad> Lesson::wall(double w, double h, double x, double y, double alpha) {
  auto q = std::make_shared<platform::Quad>(w, h, 0x000000);
  q->setAlpha(alpha);
  q->setPosition(x, y);
  addChild(q);
  return q;
}

platform::DisplayObjectPtr Lesson::ring(double x, double y) {
  auto r = std::make_shared<common::RoundLight>();
  r->setTouchable(false);
  r->setPosition(x, y);
  addChild(r);
  return r;
}

platform::DisplayObjectPtr Lesson::tip(const std::string& text, const std::string& direction, double x, double y) {
  auto t = std::make_shared<GuideArrow>(text, direction);
  t->setPosition(x, y);
  addChild(t);
  return t;
}

void Lesson::layBottomWall() {
  wall(260, 110, 0, 850, 0.7);
  wall(260, 110, 390, 850, 0.7);
  ring(230, 800);
}

void Lesson::clearPieces() { removeChildren(0, -1, true); }

void Lesson::takeDown() {
  clearPieces();
  removeFromParent();
  unlockHud();
}

}  // namespace modules::guide
