#pragma once
// A framed scrolling box for record lines: the "recordBg" nine-slice of the disciple module
// (543 x 126) and a vertical scroller of 640 x 116 at (0, 5).
#include <memory>

#include "platform/display/NineSliceImage.h"
#include "platform/ui/ScrollContainer.h"

namespace modules::common {

class RecordBox : public platform::Sprite {
 public:
  RecordBox();
  // Appends the object to the scroller; the caller positions it.
  void addToBox(const platform::DisplayObjectPtr& obj);

  std::shared_ptr<platform::NineSliceImage> bg;
  platform::ui::ScrollContainerPtr scroller;
};

}  // namespace modules::common
