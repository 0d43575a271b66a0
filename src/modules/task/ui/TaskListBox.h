#pragma once
// One task row: the icon (also a go button), the title, the progress, the points per completion,
// the go button, and "直接获得" while completions are missing (else the done stamp).
#include <memory>

#include "modules/common/ButtomItem.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"
#include "platform/value/Value.h"

namespace modules::task {

class TaskListBox : public platform::Sprite {
 public:
  static constexpr double ROW_W = 600, ROW_H = 140;

  explicit TaskListBox(platform::Value task);
  // Redraws the row as finished: its progress from the record, no "直接获得", the done stamp.
  void ref();
  bool finished() const;

  platform::Value _listData;
  common::ButtomItemPtr _icon, _goBtn, _finishBtn;
  platform::ImagePtr _doneStamp;
  std::shared_ptr<platform::TextField> _progress;

 private:
  void addDoneStamp();
};

using TaskListBoxPtr = std::shared_ptr<TaskListBox>;

}  // namespace modules::task
