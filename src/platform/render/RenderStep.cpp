#include "platform/render/RenderStep.h"

#include "platform/display/Stage.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Loop.h"

namespace platform {

void installRenderStep(Renderer& renderer, const std::shared_ptr<Stage>& stage) {
  std::weak_ptr<Stage> weak = stage;
  Renderer* r = &renderer;
  Loop::instance().setRenderStep([r, weak] {
    // Only the current renderer draws: a replaced one may be gone.
    if (auto s = weak.lock(); s && Renderer::current() == r) r->frame(*s);
  });
}

void uninstallRenderStep() { Loop::instance().setRenderStep(nullptr); }

}  // namespace platform
