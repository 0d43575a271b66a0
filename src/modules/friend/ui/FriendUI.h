#pragma once
// Friends and enemies: two server lists on two tabs, the rows' chat, view, delete and
// humiliation, adding a friend by name and the random friend. `PAGE`, the tab last shown, outlives
// the screen; the daily tasks set it before they switch here.
#include <memory>
#include <string>
#include <vector>

#include "core/MessageManager.h"
#include "core/View.h"
#include "modules/common/ButtomItem.h"
#include "modules/common/GameInput.h"
#include "modules/common/HeroListBox.h"
#include "modules/common/LockLayer.h"
#include "modules/common/NavButtomGroup.h"
#include "modules/common/PublicAlert.h"
#include "modules/common/TeamHeadBox.h"
#include "modules/common/TopProBox.h"
#include "platform/text/TextField.h"
#include "platform/ui/LongList.h"
#include "platform/value/Value.h"

namespace modules::friend_ {

class FriendUI : public core::View {
 public:
  static inline int PAGE = 0;
  static constexpr int LIST_TYPE[2] = {14, 15};
  static constexpr double NAV_BG_Y = 115, NAV_Y = 125, LIST_Y = 200, LIST_W = 640, LIST_H = 520;
  // The strip under the list; the first button's centre x, the second's, their centre y.
  static constexpr double BTN1_X = 150, BTN2_X = 400, BTN_Y = 770, TIMES_X = 490;

  FriendUI();
  ~FriendUI() override;
  void destroy() override;

  const std::vector<std::shared_ptr<common::HeroListBox>>& rows() const { return _listArr; }
  bool addMode() const { return addMode_; }
  bool locked() const { return _lockLayer->locked(); }
  // Selects a tab as a tap on it does (0 friends, 1 enemies).
  void selectTab(int page);

  platform::Value _roleData, _friendData;
  std::string _enterModName;
  platform::Value _choseUserId;
  std::shared_ptr<common::TopProBox> _topPro;
  std::shared_ptr<common::NavButtomGroup> _nav;
  platform::ui::LongListPtr _list;
  std::vector<std::shared_ptr<common::HeroListBox>> _listArr;
  common::ButtomItemPtr _btn1, _btn2;
  std::shared_ptr<platform::TextField> _timesText;
  platform::SpritePtr _inputArea;
  common::GameInputPtr _input;
  common::LockLayerPtr _lockLayer;
  common::PublicAlertPtr _alert;
  common::TeamHeadBoxPtr _randHead;

 private:
  void onStage(platform::Event& e);
  void onTab(platform::Event& e);
  void onListTouch(platform::Event& e);
  void onStripTouch(platform::Event& e);
  void onFriendData(const platform::Args& a);
  void onRandFriend(const platform::Args& a);
  void onRole(const platform::Args& a);
  void onOtherClose(const platform::Args& a);
  void onDeleteOk(platform::Event& e);
  void onAlertClose(platform::Event& e);
  void onAlertTouch(platform::Event& e);
  void askLists();
  void showList();
  void setTimes();
  void btnClick();
  void enterAddMode();
  void leaveAddMode();
  void stripAction(const std::string& sname);
  void openOther(const platform::Value& userId);
  void closeOther();
  void humiliate(const platform::Value& row);
  void confirmDelete(const platform::Value& row);
  void showRandFriend(const platform::Value& reply);
  void openAlert(const common::PublicAlertPtr& alert);
  void closeAlert();
  int shameLeft() const;

  bool asked_ = false;
  bool addMode_ = false;
  bool destroyed_ = false;
};

using FriendUIPtr = std::shared_ptr<FriendUI>;

}  // namespace modules::friend_
