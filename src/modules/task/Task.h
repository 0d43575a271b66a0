#pragma once
// The host of "task.Task": the daily tasks in the common lifecycle, with its own group "Task"
// (backgrounds, the tier plate, the stamps, the go button, the marker and the task icons).
#include "core/ModuleName.h"
#include "core/ScreenHost.h"
#include "modules/task/ui/TaskUI.h"

namespace modules::task {

class Task : public core::ScreenHost<TaskUI> {
 public:
  static constexpr const char* NAME = core::ModuleName::TASK;
  static platform::assets::AssetManager& assetManager();
  static void registerFactory();
  Task();
  void destroy() override;
};

}  // namespace modules::task
