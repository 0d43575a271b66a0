/*
 * Lays a vertical scroller over a frame picture. The scroller is wider than the frame, 640 against
 * 543, and leaves 5 points of it free above and below.
 */
#include "modules/common/RecordBox.h"

#include "modules/common/StudentServices.h"
#include "modules/common/WidgetTextures.h"

namespace modules::common {

RecordBox::RecordBox() {
  bg = std::make_shared<platform::NineSliceImage>(textureFrom(services::studentAssets, "recordBg"),
                                                  platform::Rectangle{8, 8, 2, 2});
  bg->setSize(543, 126);
  addChild(bg);
  scroller = std::make_shared<platform::ui::ScrollContainer>(640, 116);
  scroller->setHorizontalScrollPolicy(platform::ui::ScrollPolicy::Off);
  scroller->setPosition(0, 5);
  addChild(scroller);
}

void RecordBox::addToBox(const platform::DisplayObjectPtr& obj) {
  scroller->addContent(obj);
  // Bounds are renewed after each addition, so the scroll range takes in the new object.
  scroller->updateBounds();
}

}  // namespace modules::common
