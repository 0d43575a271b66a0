#pragma once
// The routes a kept frame can take: kept on the output itself (where it keeps its pixels) or in a
// target texture, offscreen or in a window (only with a display: run under xvfb-run for it), and
// the check that the kept frame is the frame a whole redraw gives.
#include <memory>
#include <string>

#include "platform/display/Stage.h"
#include "platform/render/Renderer.h"
#include "support/display/RenderFixture.h"

namespace testsupport {

struct KeptRoute {
  bool texture = false;
  bool window = false;
  std::string name() const;
};

class KeptFrameRoute {
 public:
  // ok() is false when the route cannot be made; skipped() says when that is for want of a display.
  explicit KeptFrameRoute(KeptRoute route);
  ~KeptFrameRoute();
  bool ok() const;
  bool skipped() const { return skipped_; }
  platform::Renderer& renderer() { return window_ ? *window_ : offscreen_->renderer(); }
  platform::Stage& stage() { return window_ ? *windowStage_ : offscreen_->stage(); }
  // Channels of the kept frame more than tolerance away from a whole redraw of the stage (-1 when
  // either cannot be read). The whole redraw is left on the output: a kept output draws whole next.
  int differences(int tolerance = 0);

 private:
  std::unique_ptr<RenderFixture> offscreen_;
  std::unique_ptr<platform::Renderer> window_;
  platform::StagePtr windowStage_;
  bool skipped_ = false;
};

}  // namespace testsupport
