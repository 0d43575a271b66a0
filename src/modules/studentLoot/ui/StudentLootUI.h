#pragma once
// Two tabs over one long list: the players beaten before and those who took disciples from the
// player, both from a single reply kept for the page's life. A target's identity decides whether
// the battle starts at once or after a confirmation that says whom it is really against.
#include <memory>
#include <string>
#include <vector>

#include "core/MessageManager.h"
#include "core/View.h"
#include "modules/common/HeroListBox.h"
#include "modules/common/LockLayer.h"
#include "modules/common/NavButtomGroup.h"
#include "modules/common/PublicAlert.h"
#include "platform/display/Event.h"
#include "platform/ui/LongList.h"
#include "platform/value/Value.h"

namespace modules::studentLoot {

class StudentLootUI : public core::View {
 public:
  static constexpr double TAB_Y = 230, LIST_Y = 290, LIST_W = 640, LIST_H = 425;

  StudentLootUI();
  void destroy() override;

  const std::shared_ptr<common::NavButtomGroup>& tabs() const { return tabs_; }
  const platform::ui::LongListPtr& list() const { return list_; }
  const std::vector<std::shared_ptr<common::HeroListBox>>& rows() const { return rows_; }
  const common::PublicAlertPtr& dialog() const { return dialog_; }
  const common::LockLayerPtr& lockLayer() const { return lock_; }

  std::string _enterModName;

 private:
  void onAdded(platform::Event& e);
  void onData(const platform::Args& a);
  void onFightResult(const platform::Args& a);
  void onOtherClose(const platform::Args& a);
  void onTab(platform::Event& e);
  void onListTouch(platform::Event& e);
  void showList();
  void clearRows();
  void grab(const platform::Value& entry);
  void fight(const platform::Value& id);
  void openOther(const platform::Value& entry);
  void closeOther();
  void closeDialog();
  void onDialogOk(platform::Event& e);
  void onDialogClose(platform::Event& e);

  platform::Value data_;
  platform::Value target_;
  std::shared_ptr<common::NavButtomGroup> tabs_;
  platform::ui::LongListPtr list_;
  std::vector<std::shared_ptr<common::HeroListBox>> rows_;
  common::PublicAlertPtr dialog_;
  common::LockLayerPtr lock_;
  bool asked_ = false;
  bool listening_ = false;
  bool destroyed_ = false;
};

}  // namespace modules::studentLoot
