#pragma once
// The friends the player can free by a battle, in one long list that is asked again after
// every battle and stays open.
#include <memory>
#include <string>
#include <vector>

#include "core/MessageManager.h"
#include "core/View.h"
#include "modules/common/HeroListBox.h"
#include "platform/display/Event.h"
#include "platform/ui/LongList.h"
#include "platform/value/Value.h"

namespace modules::studentSave {

class StudentSaveUI : public core::View {
 public:
  static constexpr double LIST_Y = 230, LIST_W = 640, LIST_H = 499;

  StudentSaveUI();
  void destroy() override;

  const platform::ui::LongListPtr& list() const { return list_; }
  const std::vector<std::shared_ptr<common::HeroListBox>>& rows() const { return rows_; }

  std::string _enterModName;

 private:
  void onAdded(platform::Event& e);
  void ask();
  void onData(const platform::Args& a);
  void onFightResult(const platform::Args& a);
  void onOtherClose(const platform::Args& a);
  void onListTouch(platform::Event& e);
  void clearRows();
  void rescue(const platform::Value& id);
  void openOther(const platform::Value& entry);
  void closeOther();

  platform::ui::LongListPtr list_;
  std::vector<std::shared_ptr<common::HeroListBox>> rows_;
  bool asked_ = false;
  bool destroyed_ = false;
};

}  // namespace modules::studentSave
