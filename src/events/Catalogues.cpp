/*
 * Expands the lists that declare the event constants a second time, into tables of names and
 * values, so the two cannot drift apart. Each table is built on its first call and then reused.
 */
#include "events/DataEvent.h"
#include "events/ModuleMsgEvent.h"

namespace events {

const std::vector<std::pair<const char*, const char*>>& ModuleMsgEvent::all() {
  static const std::vector<std::pair<const char*, const char*>> list = {
#define JH_X(name, value) {#name, value},
      JH_MODULE_MSG_EVENTS(JH_X)
#undef JH_X
  };
  return list;
}

const std::vector<std::pair<const char*, const char*>>& DataEvent::all() {
  static const std::vector<std::pair<const char*, const char*>> list = {
#define JH_X(name, value) {#name, value},
      JH_DATA_EVENTS(JH_X)
#undef JH_X
  };
  return list;
}

}  // namespace events
