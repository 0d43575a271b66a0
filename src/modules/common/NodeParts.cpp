/*
 * Makes the parts that node screens are drawn with: a stretched and turned line, an animated flame
 * and a text box. lineTurn supplies the angle that nodeLine takes. The flame joins the main
 * juggler when made and must be disposed to leave it.
 */
#include "modules/common/NodeParts.h"

#include <cmath>

#include "modules/common/KitSupport.h"
#include "platform/anim/Juggler.h"
#include "platform/display/Quad.h"

namespace modules::common {

platform::ImagePtr nodeLine(platform::TexturePtr texture, double length, double radians, double cx, double cy) {
  auto line = std::make_shared<platform::Image>(texture);
  line->setName("line");
  line->setTouchable(false);
  const double w = line->quadWidth(), h = line->quadHeight();
  // A missing texture has no height, and the scale below would divide by zero. A 20-point picture
  // stretched to 100 gets scale 5.
  if (w > 0 && h > 0) {
    line->setPivotX(w / 2);
    line->setPivotY(h / 2);
    line->setScaleY(length / h);
  }
  line->setRotation(radians);
  line->setPosition(cx, cy);
  return line;
}

double lineTurn(double x1, double y1, double x2, double y2) {
  // Turning (0, 1) clockwise by a gives (-sin a, cos a).
  double a = std::atan2(-(x2 - x1), y2 - y1);
  // A quarter turn. A line covers the same points after a half turn, so the loops may add or take
  // pi: (0, 0) to (10, 0) gives -pi/2, which becomes pi/2.
  const double half = std::acos(-1.0) / 2;
  while (a > half) a -= 2 * half;
  while (a <= -half) a += 2 * half;
  return a;
}

std::shared_ptr<FlameClip> FlameClip::make(const std::vector<platform::TexturePtr>& frames, double fps) {
  std::vector<platform::TexturePtr> have;
  for (const auto& f : frames)
    if (f) have.push_back(f);
  if (have.empty()) return nullptr;
  auto clip = std::make_shared<FlameClip>(have, fps);
  clip->setName("flame");
  clip->setTouchable(false);
  clip->setLoop(true);
  clip->play();
  platform::Juggler::main().add(clip);
  return clip;
}

void FlameClip::dispose() {
  // Leaves the juggler first, so that it does not advance a disposed clip.
  platform::Juggler::main().remove(this);
  MovieClip::dispose();
}

NodeTip::NodeTip(const std::string& text) : text_(text) {
  setName("nodeTip");
  setTouchable(false);
  auto box = std::make_shared<platform::Quad>(W, H, 0x000000);
  box->setAlpha(0.7);
  addChild(box);
  addChild(kit::text(250, 0, text, 25, 10, platform::text::HAlign::Left, 20, 0x00FF00));
}

}  // namespace modules::common
