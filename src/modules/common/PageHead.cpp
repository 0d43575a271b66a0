/*
 * Builds the title and the close image, adds each to the host and returns it, so that the caller
 * can go on adjusting it.
 */
#include "modules/common/PageHead.h"

#include "modules/common/KitSupport.h"
#include "platform/display/TouchEvent.h"

namespace modules::common {

std::shared_ptr<TitleBox> addPageTitle(platform::DisplayObjectContainer& host, const std::string& caption, double y) {
  auto title = std::make_shared<TitleBox>(caption);
  // The width is read from the finished plate, so it follows the caption: a 200-point plate lands
  // at x = 220.
  title->setPosition((640 - title->width()) / 2, y);
  host.addChild(title);
  return title;
}

platform::ImagePtr addCloseImage(platform::DisplayObjectContainer& host, double x, double y,
                                 const platform::EventListener& onTouch, double side) {
  auto close = kit::image("windowCloseBtn");
  if (side > 0) close->setSize(side, side);
  close->setPosition(x, y);
  close->addEventListener(platform::TouchEvent::TOUCH, onTouch);
  host.addChild(close);
  return close;
}

}  // namespace modules::common
