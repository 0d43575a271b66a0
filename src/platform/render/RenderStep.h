#pragma once
// Plugs a stage and its renderer into the loop's render step: each pass draws and presents
// the stage while rendering is on.
#include <memory>

namespace platform {

class Renderer;
class Stage;

// The loop keeps weak hold of the stage; a renderer that goes away must be uninstalled first.
void installRenderStep(Renderer& renderer, const std::shared_ptr<Stage>& stage);
void uninstallRenderStep();

}  // namespace platform
