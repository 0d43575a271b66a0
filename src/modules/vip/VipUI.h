#pragma once
// The VIP screen "VIP特权": a column of level tabs from "t_vip_tq" and the chosen level's panel.
// It opens on the next level to reach (the last at the top level); close goes back to the
// argument's `back`, else to the recharge screen.
#include <memory>
#include <vector>

#include "core/MessageManager.h"
#include "core/View.h"
#include "modules/common/ButtomItem.h"
#include "modules/common/CommonBg.h"
#include "modules/common/TipsArea.h"
#include "modules/common/TitleBox.h"
#include "modules/common/TopProBox.h"
#include "modules/vip/NavButton.h"
#include "modules/vip/VipShowBox.h"
#include "platform/display/TouchEvent.h"
#include "platform/ui/LongList.h"

namespace modules::vip {

class VipUI : public core::View {
 public:
  static constexpr double TITLE_Y = 100, TABS_X = 10, TABS_Y = 180, TABS_W = 150, TABS_H = 610, TAB_GAP = 3;
  static constexpr double CONTENT_X = 172, CONTENT_Y = 180, CLOSE_X = 598, CLOSE_Y = 136;
  static constexpr std::size_t TIP_CHARS = 30;
  // A touch that strays this far from where it began is a drag, even on a list too short to scroll.
  static constexpr double DRAG_SLOP = 12;

  explicit VipUI(const platform::Value& args = platform::Value());
  ~VipUI() override;
  void destroy() override;

  // The default tab: vip_lv while below the number of rows, else the last.
  static int defaultIndex(int vipLv, int rows);
  // Chooses the tab of that index (nothing for the chosen one or one outside the list).
  void chose(int index);

  const platform::Value args;
  const std::vector<NavButtonPtr>& tabs() const { return tabs_; }
  const platform::ui::LongListPtr& tabList() const { return tabList_; }
  const VipShowBoxPtr& showBox() const { return showBox_; }
  const std::shared_ptr<common::TipsArea>& tip() const { return tip_; }
  const std::shared_ptr<common::TopProBox>& topPro() const { return topPro_; }
  const common::ButtomItemPtr& closeBtn() const { return closeBtn_; }

 private:
  void onTouch(platform::Event& e);
  void onRoleChange(const platform::Args& args);
  void showTip(const common::ItemBox& box);
  void dropTip();

  core::MsgFunc onRole_;
  std::shared_ptr<common::CommonBg> bg_;
  std::shared_ptr<common::TopProBox> topPro_;
  std::shared_ptr<common::TitleBox> title_;
  common::ButtomItemPtr closeBtn_;
  platform::ui::LongListPtr tabList_;
  std::vector<NavButtonPtr> tabs_;
  platform::SpritePtr content_;
  VipShowBoxPtr showBox_;
  std::shared_ptr<common::TipsArea> tip_;
  bool listening_ = false;
  int touchId_ = -1;
  platform::Point touchStart_;
  bool strayed_ = false;
};

using VipUIPtr = std::shared_ptr<VipUI>;

}  // namespace modules::vip
