#pragma once
// The goal page of an event: heading, text, the time left when the event counts down, and the goal
// rows in a culled list 350 high that opens on the first open goal.
#include <memory>
#include <string>
#include <vector>

#include "modules/active/ui/ContentBox.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/text/TextField.h"
#include "platform/ui/LongList.h"
#include "platform/value/Value.h"

namespace modules::active {

class ActiveBox : public platform::Sprite {
 public:
  static constexpr double WIDTH = 450, LIST_H = 350, LIST_Y = 250;
  explicit ActiveBox(platform::Value activeData);
  // The time-left text; nothing on a page without a countdown.
  void setLastTime(const std::string& text);

  platform::Value _activeData;
  std::shared_ptr<platform::TextField> _lastTime;
  platform::ui::LongListPtr _list;
  std::vector<ContentBoxPtr> _rows;
};

using ActiveBoxPtr = std::shared_ptr<ActiveBox>;

}  // namespace modules::active
