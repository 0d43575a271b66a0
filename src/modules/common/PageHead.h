#pragma once
// The head of a full-page screen without tabs: its title plate centred across the page, and the
// window-close image by which the player leaves it.
#include <memory>
#include <string>

#include "modules/common/TitleBox.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/EventDispatcher.h"
#include "platform/display/Image.h"

namespace modules::common {

// Adds a title plate with `caption`, centred on the 640-point page, at y.
std::shared_ptr<TitleBox> addPageTitle(platform::DisplayObjectContainer& host, const std::string& caption, double y);

// Adds the window-close image (named "windowCloseBtn") at (x, y), `side` points square, or at its
// picture's size when side is 0; its touches go to `onTouch`.
platform::ImagePtr addCloseImage(platform::DisplayObjectContainer& host, double x, double y,
                                 const platform::EventListener& onTouch, double side = 0);

}  // namespace modules::common
