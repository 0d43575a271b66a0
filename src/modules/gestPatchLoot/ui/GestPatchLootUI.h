#pragma once
// The looting page "残章抢夺": players holding a fragment of one manual, each a fight away. The
// day's attempts come from the role record; once they are spent each further attempt is bought
// after a confirmation, while the server still grants purchases.
#include <memory>
#include <string>
#include <vector>

#include "core/MessageManager.h"
#include "core/View.h"
#include "modules/common/ButtomItem.h"
#include "modules/common/HeroListBox.h"
#include "modules/common/LockLayer.h"
#include "modules/common/PublicAlert.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Event.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"
#include "platform/value/Value.h"

namespace modules::gestPatchLoot {

class GestPatchLootUI : public core::View {
 public:
  static constexpr double BG_Y = 121, TITLE_Y = 121, CLOSE_X = 570, BAND_Y = 200, LIST_Y = 300;
  static constexpr double BUTTONS_BG_Y = 705, BUTTON_Y = 755;
  static constexpr int COST_TYPE = 13;

  explicit GestPatchLootUI(platform::Value gestId);
  void destroy() override;

  // Attempts left by the role record: allowance minus spent, as integers (may be negative).
  static int remaining(const platform::Value& role);

  std::string _enterModName;
  platform::Value _lootData;
  const std::vector<std::shared_ptr<common::HeroListBox>>& rows() const { return rows_; }
  const std::shared_ptr<platform::TextField>& placeholder() const { return placeholder_; }
  const std::shared_ptr<platform::TextField>& timesLabel() const { return times_; }
  const common::ButtomItemPtr& refreshBtn() const { return refreshBtn_; }
  const common::ButtomItemPtr& backBtn() const { return backBtn_; }
  const platform::ImagePtr& closeImage() const { return close_; }
  const common::PublicAlertPtr& dialog() const { return dialog_; }
  const common::LockLayerPtr& lockLayer() const { return lock_; }
  const platform::Value& vipTable() const { return vipTable_; }

 private:
  void onAdded(platform::Event& e);
  void getLootUser();
  void showList(const platform::Args& a);
  void clearList();
  void onListTouch(platform::Event& e);
  void onButton(platform::Event& e);
  void onClose(platform::Event& e);
  void loot(const platform::Value& entry);
  void fight();
  void askPurchase(const std::string& price, int left);
  void closeDialog();
  void onDialogOk(platform::Event& e);
  void onDialogClose(platform::Event& e);
  void openOther(const platform::Value& entry);
  void childModClose();
  void onOtherClose(const platform::Args& a);
  void onRoleChange(const platform::Args& a);
  void setTimesLabel();

  platform::Value _gestData;
  platform::Value role_;
  platform::Value vipTable_;
  std::shared_ptr<platform::TextField> times_, placeholder_;
  std::shared_ptr<platform::Sprite> listArea_;
  std::vector<std::shared_ptr<common::HeroListBox>> rows_;
  platform::ImagePtr close_;
  common::ButtomItemPtr refreshBtn_, backBtn_;
  common::PublicAlertPtr dialog_;
  common::LockLayerPtr lock_;
  bool asked_ = false, destroyed_ = false;
};

}  // namespace modules::gestPatchLoot
