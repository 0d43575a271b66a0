#pragma once
// Where a text's first line is drawn on the stage, as the renderer lays it out, and a check that
// it stands centred on or right-aligned to an object a screen places it on.
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/Geom.h"
#include "platform/text/TextField.h"

namespace testsupport {

// The first object of that display name under root (depth first), or null.
platform::DisplayObject* findNamed(platform::DisplayObject& root, const std::string& name);
// Every object of that display name under root, in drawing order.
std::vector<platform::DisplayObject*> findAllNamed(platform::DisplayObject& root, const std::string& name);
template <class T>
T* findNamedAs(platform::DisplayObject& root, const std::string& name) {
  return dynamic_cast<T*>(findNamed(root, name));
}

// The ink of the first line in stage space (empty for an empty text).
platform::Rectangle inkOnStage(platform::TextField& text);

enum class InkAlign { Centre, Right };
// Records a failure unless the first line's ink is centred (within 2 points) on the anchor, or
// ends within 2 points of the anchor's right edge less `inset`.
bool expectInkOn(platform::TextField& text, const platform::Rectangle& anchor, InkAlign how,
                 const std::string& what, double inset = 0);

}  // namespace testsupport
