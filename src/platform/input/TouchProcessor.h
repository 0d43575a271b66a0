#pragma once
// Turns touches at design coordinates into "touch" events: a touch that begins goes to the
// topmost touchable object under it (the stage when there is none) and keeps that target until
// it ends, wherever it moves; the event bubbles to the target's ancestors. Hover goes to the
// object under the pointer; the previous hover target gets one event without its touch.
#include <map>
#include <memory>

#include "platform/display/TouchEvent.h"

namespace platform {

class Stage;
class DisplayObject;

class TouchProcessor {
 public:
  explicit TouchProcessor(Stage& stage);

  void began(double x, double y, int id = 0);
  void moved(double x, double y, int id = 0);
  void ended(double x, double y, int id = 0);
  void hover(double x, double y);
  // The pointer left the window: the hover target gets one event without its touch.
  void hoverOut();
  // began and ended at one point.
  void tap(double x, double y, int id = 0);
  // Ends every touch where it stands (the window lost focus).
  void cancelAll();

  int activeTouches() const { return static_cast<int>(touches_.size()); }
  // The target of an active touch, or null.
  DisplayObject* targetOf(int id) const;

 private:
  struct Active {
    Touch touch;
    std::shared_ptr<DisplayObject> hold;  // the target lives until the touch ends (not the stage)
  };
  void dispatch(const Touch& touch, DisplayObject* to);
  DisplayObject* hit(double x, double y, std::shared_ptr<DisplayObject>& hold);

  Stage& stage_;
  std::map<int, Active> touches_;
  std::shared_ptr<DisplayObject> hoverHold_;
  DisplayObject* hoverTarget_ = nullptr;
};

}  // namespace platform
