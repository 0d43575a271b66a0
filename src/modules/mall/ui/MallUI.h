#pragma once
// The shop: three server-stocked lists of goods for yb ("限时", "商城", "黑市"), the black market's
// refresh, the bulk-buy box and the item information box. Goods with time left count down once a
// second; only the shown tab's counts go on, written back into the goods as they run. `PAGE`, the
// tab last shown, outlives the screen.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/MessageManager.h"
#include "core/View.h"
#include "modules/common/InfoBox.h"
#include "modules/common/ItemListBox.h"
#include "modules/common/LockLayer.h"
#include "modules/common/NavButtomGroup.h"
#include "modules/common/PublicAlert.h"
#include "modules/common/TopProBox.h"
#include "modules/mall/ui/BuyBox.h"
#include "platform/runtime/Timer.h"
#include "platform/text/TextField.h"
#include "platform/ui/LongList.h"
#include "platform/value/Value.h"

namespace modules::mall {

class MallUI : public core::View {
 public:
  static inline int PAGE = 0;
  static constexpr int TABS = 3, REFRESH_COST_TYPE = 19;
  // A touch that strays this far from where it began is a drag, even on a list too short to scroll.
  static constexpr double DRAG_SLOP = 12;
  static constexpr double NAV_BG_Y = 115, NAV_Y = 125, HEADER_Y = 190, LIST_Y = 250, LIST_W = 640, LIST_H = 540;

  MallUI();
  ~MallUI() override;
  void destroy() override;

  // One running count: the good's id, its label and what was left at the last pass.
  struct Countdown {
    platform::Value id;
    std::shared_ptr<platform::TextField> label;
    std::int64_t seconds;
    common::ItemListBoxPtr row;
  };

  const std::vector<common::ItemListBoxPtr>& rows() const { return _listArr; }
  const std::vector<Countdown>& countdowns() const { return countdowns_; }
  bool locked() const { return _lockLayer->locked(); }
  // Draws the tab 0-2 (as a tap on it would).
  void drawTab(int page);

  platform::Value _roleData, _mallData, _refTime;
  std::string _todayTimes = "0";
  std::shared_ptr<common::TopProBox> _topPro;
  std::shared_ptr<common::NavButtomGroup> _nav;
  platform::ui::LongListPtr _list;
  std::vector<common::ItemListBoxPtr> _listArr;
  platform::SpritePtr _header;
  platform::DisplayObjectPtr _refreshBtn;
  std::shared_ptr<platform::TextField> _refText;
  common::LockLayerPtr _lockLayer;
  BuyBoxPtr _buyBox;
  std::shared_ptr<common::InfoBox> _infoBox;
  common::PublicAlertPtr _alert;

 private:
  void onStage(platform::Event& e);
  void onTab(platform::Event& e);
  void onListTouch(platform::Event& e);
  void onHeaderTouch(platform::Event& e);
  void onMallData(const platform::Args& a);
  void onRole(const platform::Args& a);
  void tick();
  void countdownPass();
  void openBuy(const common::ItemListBoxPtr& row);
  void openInfo(const common::ItemListBoxPtr& row);
  void onBuyOk(platform::Event& e);
  void onBuyClose(platform::Event& e);
  void onInfoClose(platform::Event& e);
  void refresh();
  void confirm(const std::string& text, void (MallUI::*onOk)(platform::Event&));
  void onRefreshOk(platform::Event& e);
  void onRechargeOk(platform::Event& e);
  void onAlertClose(platform::Event& e);
  void closeBoxes();
  void lock();
  void unlock();
  void buildHeader();
  platform::Value tabList(int page) const;

  std::vector<Countdown> countdowns_;
  std::int64_t refSeconds_ = 0;
  platform::Timer timer_{1000.0, 0};
  bool sentFirst_ = false;
  int touchId_ = -1;
  platform::Point touchStart_;
  bool strayed_ = false;
  bool destroyed_ = false;
};

using MallUIPtr = std::shared_ptr<MallUI>;

}  // namespace modules::mall
