#pragma once
// The rankings: three server-made lists of players (level, power, prestige) with the player's own
// value and place above them. The reply is asked once per opening and kept; tabs redraw from it.
// A player's view opened by "查看" takes the list off the screen once it has shown, until its close.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/MessageManager.h"
#include "core/View.h"
#include "modules/common/HeroListBox.h"
#include "modules/common/NavButtomGroup.h"
#include "modules/common/TopProBox.h"
#include "platform/display/Event.h"
#include "platform/text/TextField.h"
#include "platform/ui/LongList.h"
#include "platform/value/Value.h"

namespace modules::top {

class TopUI : public core::View {
 public:
  static constexpr int TABS = 3;
  static constexpr std::array<const char*, TABS> PRO{"等级", "战力", "声望"};
  static constexpr std::array<int, TABS> LIST_TYPE{11, 12, 13};
  static constexpr std::array<const char*, TABS> TAB_NAME{"levelBtn", "powerBtn", "honorBtn"};
  // The list's top puts the first row's "查看" under the ranking tour's tip.
  static constexpr double NAV_BG_Y = 115, NAV_Y = 125, STRIP_Y = 188, LIST_Y = 245, LIST_W = 640, LIST_H = 550;

  TopUI();
  void destroy() override;

  // The tab shown (0-2), kept for the run.
  static int page() { return PAGE; }
  static void setPage(int page) { PAGE = page; }

  const std::vector<std::shared_ptr<common::HeroListBox>>& rows() const { return rows_; }
  const platform::ui::LongListPtr& list() const { return _scrollArea; }
  bool listShown() const { return _scrollArea->parent() == this; }
  const platform::Value& topData() const { return _topData; }
  // The own strip's texts, for the checks: name, value label, value, place.
  const std::shared_ptr<platform::TextField>& selfVal() const { return selfVal_; }
  const std::shared_ptr<platform::TextField>& selfTop() const { return selfTop_; }
  const std::shared_ptr<platform::TextField>& selfPro() const { return selfPro_; }
  const std::shared_ptr<platform::TextField>& selfName() const { return selfName_; }
  const std::shared_ptr<common::NavButtomGroup>& nav() const { return _nav; }
  bool waitingForView() const { return waitingShow_; }

  // Draws the tab 0-2 from the kept reply, as a tap on it would.
  void showList(int page);

  std::string _enterModName;
  std::shared_ptr<common::TopProBox> _topPro;

 private:
  static inline int PAGE = 0;

  void onStage(platform::Event& e);
  void onTab(platform::Event& e);
  void onListTouch(platform::Event& e);
  void topListBack(const platform::Args& a);
  void onRole(const platform::Args& a);
  void onOtherShow(const platform::Args& a);
  void onOtherClose(const platform::Args& a);
  void openOther(const platform::Value& entry, bool withTips);
  void closeOther();
  void stopWaiting();
  void drawStrip(const platform::Value& ranking);

  platform::Value _roleData, _topData;
  std::shared_ptr<common::NavButtomGroup> _nav;
  platform::ui::LongListPtr _scrollArea;
  std::vector<std::shared_ptr<common::HeroListBox>> rows_;
  std::shared_ptr<platform::TextField> selfName_, selfPro_, selfVal_, selfTop_;
  bool asked_ = false, heard_ = false, waitingShow_ = false, destroyed_ = false;
};

using TopUIPtr = std::shared_ptr<TopUI>;

}  // namespace modules::top
