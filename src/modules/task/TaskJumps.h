#pragma once
// Where a task row's go buttons lead: seventeen destinations by the row's `jump_scene` (compared
// as text), some gated by an item of the role's `ui_scene` or `open_scene`. The deep links into a
// page of their host wait on the shared route wait and keep nothing of the task screen.
#include <string>

#include "platform/value/Value.h"

namespace modules::task {

struct TaskJumps {
  // The refusal toast of a gated destination, or "" when the role may go.
  static std::string refusal(const platform::Value& jumpScene, const platform::Value& role);
  // Toasts a refusal, else leaves for the destination; another value does nothing.
  static void go(const platform::Value& jumpScene, const platform::Value& role);
};

}  // namespace modules::task
