#pragma once
// The events screen "精彩活动": a strip of event tabs on the left and the chosen event's page (text,
// goals, or the gift code) on the right. Events with time left are counted down in memory; only the
// shown goal page's text is touched, and one reaching 0 asks the list again.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/MessageManager.h"
#include "core/View.h"
#include "modules/active/ui/ActiveBox.h"
#include "modules/active/ui/NavButtom.h"
#include "modules/common/ButtomItem.h"
#include "modules/common/TipsArea.h"
#include "modules/common/TopProBox.h"
#include "platform/runtime/Timer.h"
#include "platform/ui/LongList.h"
#include "platform/value/Value.h"

namespace modules::active {

class ActiveUI : public core::View {
 public:
  static constexpr double TITLE_Y = 100, TABS_X = 10, TABS_Y = 180, TABS_W = 150, TABS_H = 610, TAB_GAP = 3;
  static constexpr double PAGE_X = 175, PAGE_Y = 180, CLOSE_X = 598, CLOSE_Y = 136, DRAG_SLOP = 12;
  static constexpr std::size_t TIP_CHARS = 30;

  ActiveUI();
  ~ActiveUI() override;
  void destroy() override;

  // Chooses the tab of that index (nothing for the chosen one or one outside the strip).
  void chose(int index);

  struct Pair {
    platform::Value id;
    std::int64_t seconds;
  };
  const std::vector<NavButtomPtr>& tabs() const { return tabs_; }
  const std::vector<Pair>& countdowns() const { return pairs_; }
  const platform::DisplayObjectPtr& page() const { return page_; }

  platform::Value _list;
  std::shared_ptr<common::TopProBox> _topPro;
  common::ButtomItemPtr _closeBtn;
  platform::ui::LongListPtr _tabList;
  platform::SpritePtr _pageArea;
  std::shared_ptr<common::TipsArea> _tip;

 private:
  void onStage(platform::Event& e);
  void onTouch(platform::Event& e);
  void onList(const platform::Args& a);
  void onRole(const platform::Args& a);
  void tick();
  void dropTip();

  std::vector<NavButtomPtr> tabs_;
  std::vector<Pair> pairs_;
  std::int64_t refSeconds_ = 0;
  platform::DisplayObjectPtr page_;
  platform::Timer timer_{1000.0, 0};
  bool sentFirst_ = false, destroyed_ = false;
  int touchId_ = -1;
  platform::Point touchStart_;
  bool strayed_ = false;
};

using ActiveUIPtr = std::shared_ptr<ActiveUI>;

}  // namespace modules::active
