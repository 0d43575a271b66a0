#pragma once
// Registers listeners by event type and dispatches events, bubbling up the chain that
// bubbleParent() names. Listeners are platform::Callback<Event&>: the same listener added twice
// counts once, and a listener whose owner died is skipped and dropped.
// A dispatch works on a snapshot: listeners added meanwhile wait for the next event, a listener
// removed before its turn does not run, and the dispatcher and every ancestor reached are held
// alive (when shared) until the dispatch ends.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/display/Event.h"
#include "platform/signal/Callback.h"

namespace platform {

using EventListener = Callback<Event&>;

class EventDispatcher : public HasLife {
 public:
  EventDispatcher() = default;
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;
  virtual ~EventDispatcher();

  void addEventListener(const std::string& type, const EventListener& listener);
  void removeEventListener(const std::string& type, const EventListener& listener);
  // Every listener of the type; every listener of every type when the type is empty.
  void removeEventListeners(const std::string& type = std::string());
  bool hasEventListener(const std::string& type) const;
  // True when the listener is registered for the type.
  bool hasEventListener(const std::string& type, const EventListener& listener) const;

  void dispatchEvent(Event& event);
  void dispatchEventWith(const std::string& type, bool bubbles = false, Value data = Value());

 protected:
  // The next object of a bubbling event; the display list names the parent.
  virtual EventDispatcher* bubbleParent() const { return nullptr; }
  // A strong reference that keeps this object alive through a dispatch (empty when not shared).
  virtual std::shared_ptr<const void> keepAlive() const { return {}; }

 private:
  struct Entry {
    EventListener cb;
    bool removed = false;
  };
  using List = std::vector<std::shared_ptr<Entry>>;

  // Runs this object's listeners for the event.
  void invoke(Event& event);

  std::unordered_map<std::string, List> listeners_;
};

}  // namespace platform
