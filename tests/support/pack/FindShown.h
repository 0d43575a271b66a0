#pragma once
// Finding a control the way a player finds it: by name, shown, and in view.
#include <string>

#include "platform/display/DisplayObject.h"

namespace testsupport {

// Visible with every ancestor, none fully transparent.
bool shownUp(const platform::DisplayObject& o);
// Some of it lies in the design space and inside every ancestor's clip.
bool inView(const platform::DisplayObject& o);
// The topmost object of that name (or button name) under `o` that is on the stage, shown and in
// view: a list's rows share their buttons' names, and a row scrolled or paged away is not the one
// a player taps.
platform::DisplayObjectPtr findShown(const platform::DisplayObjectPtr& o, const std::string& name);

}  // namespace testsupport
