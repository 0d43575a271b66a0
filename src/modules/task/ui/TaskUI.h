#pragma once
// The daily tasks: the tier strip of the day's active points with its prize box, the points, and
// the task rows with their go buttons and "直接获得". The list is asked once; a finish-now only
// redraws its row and the points.
#include <memory>
#include <vector>

#include "core/MessageManager.h"
#include "core/View.h"
#include "modules/common/ButtomItem.h"
#include "modules/common/ItemBox.h"
#include "modules/common/LockLayer.h"
#include "modules/common/PublicAlert.h"
#include "modules/common/TopProBox.h"
#include "modules/task/ui/TaskListBox.h"
#include "modules/task/ui/TaskPrizeBox.h"
#include "platform/text/TextField.h"
#include "platform/ui/LongList.h"
#include "platform/value/Value.h"

namespace modules::task {

class TaskUI : public core::View {
 public:
  // The list ends where the bottom HUD begins.
  static constexpr double TIER_GAP = 120, STRIP_X = 30, STRIP_Y = 150, ICON = 90, PLATE_Y = 92, PLATE_H = 28;
  static constexpr double PRIZE_Y = 290, LIST_X = 20, LIST_Y = 380, LIST_H = 420;

  TaskUI();
  ~TaskUI() override;
  void destroy() override;

  // The VIP gate of finishing now: N, the highest `vip_lv` of the code-99 rows with tips, and T,
  // the tips of the last of them (N 0 and T "" without such rows).
  struct VipGate {
    int level = 0;
    std::string tips;
  };
  static VipGate vipGate(const platform::Value& vipRows);
  static std::string finishText(const platform::Value& task);

  struct Tier {
    platform::Value data;
    std::shared_ptr<common::ItemBox> icon;
    platform::ImagePtr stamp;
  };
  const std::vector<Tier>& tiers() const { return tiers_; }
  const std::vector<TaskListBoxPtr>& rows() const { return _listArr; }
  bool locked() const { return _lockLayer->locked(); }

  platform::Value _roleData, _taskPoint;
  std::shared_ptr<common::TopProBox> _topPro;
  common::ButtomItemPtr _closeBtn;
  platform::SpritePtr _strip;
  TaskPrizeBoxPtr _prizeBox;
  std::shared_ptr<platform::TextField> _pointText;
  platform::ui::LongListPtr _list;
  std::vector<TaskListBoxPtr> _listArr;
  common::LockLayerPtr _lockLayer;
  common::PublicAlertPtr _alert;
  platform::DisplayObjectPtr _tip;

 private:
  void onStage(platform::Event& e);
  void onTaskInfo(const platform::Args& a);
  void onTaskBack(const platform::Args& a);
  void onRole(const platform::Args& a);
  void onClose(platform::Event& e);
  void onStripTouch(platform::Event& e);
  void onListTouch(platform::Event& e);
  void onPrizeTouch(platform::Event& e);
  void onFinishOk(platform::Event& e);
  void onAlertClose(platform::Event& e);
  void drawTiers(const platform::Value& tiers, std::int64_t points);
  void drawRows(const platform::Value& list);
  void finishNow(const TaskListBoxPtr& row);
  void closeAlert();
  void closeTip();

  std::vector<Tier> tiers_;
  TaskListBoxPtr pending_;
  bool asked_ = false;
  bool destroyed_ = false;
};

using TaskUIPtr = std::shared_ptr<TaskUI>;

}  // namespace modules::task
