#include "modules/guide/Lesson.h"

#include "core/Layer3DManager.h"
#include "modules/guide/GuideHud.h"
#include "modules/guide/GuideRing.h"
#include "modules/guide/GuideWalls.h"

namespace modules::guide {

void Lesson::toNavLayer() {
  if (auto& nav = core::Layer3DManager::getInstance().NavLayer) nav->addChild(shared());
}

platform::QuadPtr Lesson::wall(double w, double h, double x, double y, double alpha) {
  return GuideWalls::wall(*this, x, y, w, h, alpha);
}

platform::DisplayObjectPtr Lesson::ring(double x, double y) { return GuideRing::ring(*this, x, y); }

platform::DisplayObjectPtr Lesson::tip(const std::string& text, const std::string& direction, double x, double y) {
  return GuideRing::tip(*this, text, direction, x, y);
}

void Lesson::layBottomWall() {
  GuideWalls::bottomWall(*this);
  ring(230, 800);
}

void Lesson::clearPieces() { removeChildren(0, -1, true); }

void Lesson::takeDown() {
  clearPieces();
  removeFromParent();
  GuideHud::unlock();
}

}  // namespace modules::guide
