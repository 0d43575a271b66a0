/*
 * Builds one task row from its record and later flips it to the done state in place. The
 * constructor creates the widgets once, and the finished() test decides whether the row gets the
 * stamp or the finish button. ref() reads the same _listData again, so its caller has to update
 * the record first.
 */
#include "modules/task/ui/TaskListBox.h"

#include "modules/common/KitSupport.h"
#include "modules/common/WidgetTextures.h"
#include "modules/task/Task.h"

namespace modules::task {

using platform::Value;
namespace kit = common::kit;

namespace {
// The needed count sits under the key "chedule", spelled as in the record. With task_schedule 2
// and chedule 5 the text ends in "2/5".
std::string progressText(const Value& task) {
  return "次数：" + kit::field(task, "task_schedule") + "/" + kit::field(task, "chedule");
}
}  // namespace

TaskListBox::TaskListBox(Value task) : _listData(std::move(task)) {
  setName("taskRow");
  auto bg = kit::imageFrom(&Task::assetManager(), "taskBg");
  bg->setName("taskBg");
  if (bg->texture()) bg->setSize(ROW_W, ROW_H);
  addChild(bg);
  _icon = std::make_shared<common::ButtomItem>(common::textureFrom(&Task::assetManager(), kit::field(_listData, "task_ico")),
                                               true, 70, ROW_H / 2);
  _icon->setName("taskIcon");
  addChild(_icon);
  auto title = kit::text(300, 26, kit::field(_listData, "title"), 130, 14, platform::text::HAlign::Left, 22, 0x5A2800);
  title->setName("title");
  addChild(title);
  _progress = kit::text(300, 24, progressText(_listData), 130, 54, platform::text::HAlign::Left, 20);
  _progress->setName("progress");
  addChild(_progress);
  auto points = kit::text(300, 24, "每次获得" + kit::field(_listData, "add_point") + "点活跃点", 130, 92,
                          platform::text::HAlign::Left, 20);
  points->setName("points");
  addChild(points);
  _goBtn = std::make_shared<common::ButtomItem>(common::textureFrom(&Task::assetManager(), "goBtn"), true, 520, 42);
  _goBtn->setName("goBtn");
  addChild(_goBtn);
  if (finished()) {
    addDoneStamp();
  } else {
    _finishBtn = std::make_shared<common::ButtomItem>(common::sharedTexture("globalBtn1"), true, 520, 102, "直接获得");
    _finishBtn->setScale(0.7);
    _finishBtn->setName("finishBtn");
    addChild(_finishBtn);
  }
}

// Overshooting counts as done too: 3 of 3 and 4 of 3 are both finished, 2 of 3 is not.
bool TaskListBox::finished() const {
  return _listData.get("task_schedule").toInt() >= _listData.get("chedule").toInt();
}

void TaskListBox::addDoneStamp() {
  // A row built as finished already has its stamp, so a later ref() must not stack a second one.
  if (_doneStamp) return;
  _doneStamp = kit::imageFrom(&Task::assetManager(), "doneStamp");
  _doneStamp->setName("doneStamp");
  _doneStamp->setTouchable(false);
  _doneStamp->setPosition(400, 30);
  addChild(_doneStamp);
}

void TaskListBox::ref() {
  _progress->setText(progressText(_listData));
  // The button is null on a row that was built finished. Clearing the pointer also matters to
  // TaskUI::onListTouch, which tests it before offering to finish the task.
  if (_finishBtn) {
    _finishBtn->removeFromParent(true);
    _finishBtn = nullptr;
  }
  addDoneStamp();
}

}  // namespace modules::task
