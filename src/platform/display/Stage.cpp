/*
 * Fills the stage area with its colour, draws the children over it and catches touches that they
 * miss.
 */
#include "platform/display/Stage.h"

#include "platform/input/TouchProcessor.h"
#include "platform/render/Painter.h"
#include "platform/render/Renderer.h"
#include "platform/util/Trace.h"

namespace platform {

Stage::Stage(double width, double height, std::uint32_t rgb)
    : width_(width), height_(height), color_(rgb & 0xFFFFFF), touches_(std::make_unique<TouchProcessor>(*this)) {}

// Defined here because unique_ptr needs the complete TouchProcessor type to delete it, and the
// header only declares it.
Stage::~Stage() = default;

void Stage::setStageSize(double w, double h) {
  width_ = w;
  height_ = h;
}

Rectangle Stage::getBounds(const DisplayObject* targetSpace) const {
  return boundsOfLocal({0, 0, width_, height_}, targetSpace);
}

DisplayObject* Stage::hitTest(Point p) {
  if (!visible() || !touchable()) return nullptr;
  // Tested before the children, so a child's part that sticks out of the stage cannot be hit.
  if (!Rectangle{0, 0, width_, height_}.contains(p)) return nullptr;
  DisplayObject* hit = DisplayObjectContainer::hitTest(p);
  return hit ? hit : this;
}

void Stage::render(Painter& painter, const Matrix& world, double alpha) {
  painter.drawRect(world, {0, 0, width_, height_}, {0, 0, 1, 1}, nullptr, color_, alpha, true);
  DisplayObjectContainer::render(painter, world, alpha);
}

bool Stage::savePng(const std::string& path) {
  Renderer* r = Renderer::current();
  if (!r) {
    JH_TRACE("render", "no renderer to save ", path);
    return false;
  }
  // A fresh frame is rendered first, so the PNG shows the display list as it is now.
  r->renderFrame(*this);
  return r->savePng(path);
}

}  // namespace platform
