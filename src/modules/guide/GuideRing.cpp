/*
 * Builds the pointing pieces; all but makeTip also add the piece on top of the given container,
 * and each returns it so that the caller can move or remove it.
 */
#include "modules/guide/GuideRing.h"

namespace modules::guide {

std::shared_ptr<common::RoundLight> GuideRing::ring(platform::DisplayObjectContainer& into, double x, double y) {
  auto r = std::make_shared<common::RoundLight>();
  r->setName("guideRing");
  r->setTouchable(false);
  r->setPosition(x, y);
  into.addChild(r);
  return r;
}

std::shared_ptr<common::RoundLight> GuideRing::ringAround(platform::DisplayObjectContainer& into, double cx, double cy) {
  // RING_OFFSET is 91.5, so a centre of (300, 400) puts the corner at (208.5, 308.5).
  return ring(into, cx - RING_OFFSET, cy - RING_OFFSET);
}

common::guide::GuideArrowPtr GuideRing::makeTip(const std::string& text, const std::string& direction) {
  // A direction other than "up" or "top" falls back to "down".
  return std::make_shared<common::guide::GuideArrow>(text, direction == "up" || direction == "top" ? "top" : "down");
}

common::guide::GuideArrowPtr GuideRing::tip(platform::DisplayObjectContainer& into, const std::string& text,
                                            const std::string& direction, double x, double y) {
  auto t = makeTip(text, direction);
  t->setPosition(x, y);
  into.addChild(t);
  return t;
}

platform::QuadPtr GuideRing::clickQuad(platform::DisplayObjectContainer& into, double x, double y, double w, double h) {
  auto q = std::make_shared<platform::Quad>(w, h, 0x000000);
  q->setName("guideClick");
  // Alpha 0 and not setVisible(false): the quad must stay unseen yet still take touches.
  q->setAlpha(0);
  q->setPosition(x, y);
  into.addChild(q);
  return q;
}

}  // namespace modules::guide
