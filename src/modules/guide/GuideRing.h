#pragma once
// Ring, tip and click quad, the pieces the lessons and the tours point with. The ring is placed by
// its top-left corner: RING_OFFSET up and left of the target's centre centres its 183-point frames
// on it. A tour keeps one ring and one click quad and moves them from picture to picture.
#include <memory>
#include <string>

#include "modules/common/RoundLight.h"
#include "modules/common/guide/GuideArrow.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Quad.h"

namespace modules::guide {

struct GuideRing {
  static constexpr double SIZE = 183, RING_OFFSET = SIZE / 2, CLICK = 80;

  // An untouchable ring with its top-left corner at (x, y), added on top of `into`.
  static std::shared_ptr<common::RoundLight> ring(platform::DisplayObjectContainer& into, double x, double y);
  // The same, centred on (cx, cy).
  static std::shared_ptr<common::RoundLight> ringAround(platform::DisplayObjectContainer& into, double cx, double cy);
  // A tip not yet placed, its arrow down ("down") or up ("top", or "up" as the tours write it).
  static common::guide::GuideArrowPtr makeTip(const std::string& text, const std::string& direction);
  // A tip whose arrow touches (x, y).
  static common::guide::GuideArrowPtr tip(platform::DisplayObjectContainer& into, const std::string& text,
                                          const std::string& direction, double x, double y);
  // An invisible quad that takes the touch meant for the target beneath.
  static platform::QuadPtr clickQuad(platform::DisplayObjectContainer& into, double x, double y, double w = CLICK,
                                     double h = CLICK);
};

}  // namespace modules::guide
