#pragma once
// The check at every PNG step of an end-to-end test: the stage is rendered and saved, then the
// step fails, naming what is missing, unless the expected modules are current, shown and hidden,
// the named textures and texts are on screen, and the frame is not one flat colour.
//
// On screen means: on the stage, the object and every ancestor visible with alpha above 0, and the
// object's stage bounds meeting the 640 x 960 design space.
#include <string>
#include <vector>

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "platform/assets/AssetManager.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Geom.h"
#include "platform/display/Stage.h"
#include "platform/render/Renderer.h"

namespace testsupport {

struct ScreenStep {
  // The current module; shown, or hidden when it is also named in `hidden`.
  std::string module;
  // Further modules that must be shown (the battle module, a page entered over the screen).
  std::vector<std::string> shown;
  // Modules that must be registered and hidden (a screen that stays current under a battle).
  std::vector<std::string> hidden;
  // Texture names, looked up in `managers`, that an image, clip or nine-slice on screen shows.
  std::vector<std::string> textures;
  // Texts that some text field on screen shows (markup removed).
  std::vector<std::string> texts;
  // Where texture names resolve: the shared manager unless replaced; add the module's own.
  std::vector<const platform::assets::AssetManager*> managers{&core::Global::assetManager()};
  // File name under the test output folder.
  std::string png;
};

// Renders the stage, writes the PNG, and records one test failure that lists every problem.
// True when there was none.
bool screenStep(platform::Renderer& renderer, platform::Stage& stage, const ScreenStep& step);

// The problems of a step on the frame last rendered (one line each; empty when it passes).
std::vector<std::string> screenProblems(platform::Renderer& renderer, platform::Stage& stage, const ScreenStep& step);

// Bounds in stage space.
platform::Rectangle stageBounds(const platform::DisplayObject& object);
// Records a failure unless the object's stage bounds lie inside the rectangle (edges included).
bool expectInside(const platform::DisplayObject& object, const platform::Rectangle& rectangle);
inline bool expectInside(const platform::DisplayObjectPtr& object, const platform::Rectangle& rectangle) {
  return expectInside(*object, rectangle);
}

}  // namespace testsupport
