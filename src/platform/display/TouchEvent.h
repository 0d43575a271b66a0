#pragma once
// Touches and the bubbling "touch" event that carries them. Mouse and fingers both arrive as
// touches; a mouse that moves with no button down hovers.
#include <optional>
#include <vector>

#include "platform/display/Event.h"
#include "platform/display/Geom.h"

namespace platform {

class DisplayObject;

enum class TouchPhase { Began, Moved, Stationary, Ended, Hover };

struct Touch {
  int id = 0;
  TouchPhase phase = TouchPhase::Hover;
  double globalX = 0, globalY = 0;  // design (stage) coordinates
  double previousGlobalX = 0, previousGlobalY = 0;
  // The object the touch belongs to: hit when it began, kept until it ends.
  DisplayObject* target = nullptr;

  Point getLocation(const DisplayObject* space) const;
  Point getPreviousLocation(const DisplayObject* space) const;
  // True when the target is the object or lies inside it.
  bool isTouching(const DisplayObject* object) const;
};

class TouchEvent : public Event {
 public:
  static constexpr const char* TOUCH = "touch";

  explicit TouchEvent(std::vector<Touch> touches);
  // The touch event behind an event reference, or null.
  static const TouchEvent* cast(const Event& e) { return dynamic_cast<const TouchEvent*>(&e); }

  const std::vector<Touch>& touches() const { return touches_; }
  // The first touch on the object (or inside it), optionally in one phase; null when none.
  const Touch* getTouch(const DisplayObject* object, std::optional<TouchPhase> phase = std::nullopt) const;
  std::vector<const Touch*> getTouches(const DisplayObject* object,
                                       std::optional<TouchPhase> phase = std::nullopt) const;
  bool interactsWith(const DisplayObject* object) const { return getTouch(object) != nullptr; }

 private:
  std::vector<Touch> touches_;
};

}  // namespace platform
