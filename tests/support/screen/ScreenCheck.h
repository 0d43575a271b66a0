#pragma once
// The check at every PNG step of an end-to-end test: the stage is rendered and saved, then the
// step fails, naming what is wrong, unless the expected modules are current, shown and hidden,
// the named textures and texts are on screen, the frame is not one flat colour, and the screen is
// one a player can use:
//  - inside: the step's textures, texts and controls lie wholly inside the 640 x 960 design space;
//  - reachable: the step's controls, and every button and object with a touch listener of its own
//    on the current screens, are hit by a tap at the centre of their visible part;
//  - seen: no step's texture, text or control is more than a quarter covered by an opaque picture
//    drawn above it;
//  - apart: no two texts on screen overlap by more than 2 points;
//  - whole: every text on screen drew a glyph for each of its characters.
//
// On screen means: on the stage, the object and every ancestor visible with alpha above 0, and the
// object's visible part (its stage bounds cut by the clipping of its ancestors: a row scrolled out
// of its list's view has none) meeting the design space. For a text, its bounds are those of its ink.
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

// A problem the step knows of: every problem line that contains `what` ("*" in it stands for any
// run of text) is passed over, and the reason is printed with it. A reason is required.
struct Allow {
  std::string what{};
  std::string reason{};
};

struct ScreenStep {
  // The current module; shown, or hidden when it is also named in `hidden`.
  std::string module{};
  // Further modules that must be shown (the battle module, a page entered over the screen).
  std::vector<std::string> shown{};
  // Modules that must be registered and hidden (a screen that stays current under a battle).
  std::vector<std::string> hidden{};
  // Texture names, looked up in `managers`, that an image, clip or nine-slice on screen shows.
  std::vector<std::string> textures{};
  // Texts that some text field on screen shows (markup removed).
  std::vector<std::string> texts{};
  // What a player uses at this step, by `sname` or display name: each must be on screen, inside,
  // seen and reachable.
  std::vector<std::string> controls{};
  // The same for controls that have neither: the objects themselves.
  std::vector<platform::DisplayObjectPtr> uses{};
  // Objects (by `sname` or display name) expected over the screen, such as a dialog's veil or the
  // loading bar ("alertVeil" and "navVeil" are the layers' veils): what they take the touch from or
  // cover is not a problem.
  std::vector<std::string> veils{};
  // Known problems, each with its reason.
  std::vector<Allow> allow{};
  // Known problems of a whole road, shared by its steps: one that matches nothing at a step is not
  // noted there; one that matched at no step of the run is noted when the run ends.
  std::vector<Allow> roadAllow{};
  // Where texture names resolve: the shared manager unless replaced; add the module's own.
  std::vector<const platform::assets::AssetManager*> managers{&core::Global::assetManager()};
  // File name under the test output folder.
  std::string png{};
};

// The step with a road's known screen faults (see `roadAllow`).
ScreenStep allowing(ScreenStep step, const std::vector<Allow>& allow);

// Renders the stage, writes the PNG, and records one test failure that lists every problem.
// True when there was none.
bool screenStep(platform::Renderer& renderer, platform::Stage& stage, const ScreenStep& step);

// The problems of a step on the frame last rendered (one line each; empty when it passes), after
// the step's allowances: allowed problems and allowances that matched nothing go to `notes`.
std::vector<std::string> screenProblems(platform::Renderer& renderer, platform::Stage& stage, const ScreenStep& step,
                                        std::vector<std::string>* notes = nullptr);

// Bounds in stage space.
platform::Rectangle stageBounds(const platform::DisplayObject& object);
// Records a failure unless the object's stage bounds lie inside the rectangle (edges included).
bool expectInside(const platform::DisplayObject& object, const platform::Rectangle& rectangle);
inline bool expectInside(const platform::DisplayObjectPtr& object, const platform::Rectangle& rectangle) {
  return expectInside(*object, rectangle);
}
// Records a failure unless a tap at the centre of the object's visible part on the stage lands on
// the object or one of its descendants.
bool expectReachable(platform::Stage& stage, const platform::DisplayObject& object);
inline bool expectReachable(platform::Stage& stage, const platform::DisplayObjectPtr& object) {
  return expectReachable(stage, *object);
}

}  // namespace testsupport
