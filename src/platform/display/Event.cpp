/*
 * Builds an event from its type and data; dispatching sets the targets.
 */
#include "platform/display/Event.h"

#include <utility>

namespace platform {

Event::Event(std::string type, bool bubbles, Value data)
    : type_(std::move(type)), bubbles_(bubbles), data_(std::move(data)) {}

}  // namespace platform
