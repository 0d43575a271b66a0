#pragma once
// Counts the result panel's showings as the display list shows them: each showing puts the panel
// on the alert layer afresh. Made once the layers exist.
#include <memory>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/EventDispatcher.h"

namespace testsupport {

class PanelShowings {
 public:
  PanelShowings();
  ~PanelShowings();
  PanelShowings(const PanelShowings&) = delete;
  PanelShowings& operator=(const PanelShowings&) = delete;
  int count() const { return *count_; }

 private:
  std::shared_ptr<int> count_ = std::make_shared<int>(0);
  std::weak_ptr<platform::Sprite> layer_;
  platform::EventListener listener_;
};

}  // namespace testsupport
