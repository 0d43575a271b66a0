#pragma once
// The merge page: the unworn gem stacks, fullest stacks first, one row expanded at a time with
// its merge buttons. The server merges; the page redraws from the bag push and then shows the
// success banner of a merge it asked for.
#include <memory>
#include <vector>

#include "core/MessageManager.h"
#include "core/View.h"
#include "modules/common/InfoBox.h"
#include "modules/common/ItemListBox.h"
#include "platform/display/Quad.h"
#include "platform/runtime/Timer.h"
#include "platform/ui/LongList.h"
#include "platform/value/Value.h"

namespace modules::gemMerge {

class GemMergeUI : public core::View {
 public:
  static constexpr int CLOSED = 16, OPEN = 17;
  static constexpr double LIST_Y = 200, LIST_W = 640, LIST_H = 600, BANNER_DELAY_MS = 500;
  static constexpr const char* DONE_TEXT = "宝石合成成功";
  static constexpr const char* SHORT_TEXT = "数量不足";

  explicit GemMergeUI(platform::Value args = platform::Value());
  ~GemMergeUI() override;
  void destroy() override;

  // The listed gem rows, ordered: stacks of 3 or more first, then kind descending, rank ascending.
  static std::vector<platform::Value> gemRows();

  std::vector<common::ItemListBoxPtr> _listArr;
  int _showItemId = 0;
  bool _armed = false;
  platform::ui::LongListPtr _list;
  std::shared_ptr<common::InfoBox> _infoBox;
  platform::QuadPtr _veil;
  common::ItemListBoxPtr rowOf(int bagId) const;

 private:
  void buildList();
  void onListTouch(platform::Event& e);
  void toggle(common::ItemListBox& row);
  void merge(common::ItemListBox& row, int number);
  void showInfo(const common::ItemListBox& row);
  void onInfoClose(platform::Event& e);
  void closeInfo();
  void onBag(const platform::Args& a);
  void onReply(const platform::Args& a);
  void onBannerTime();

  platform::Timer bannerTimer_{BANNER_DELAY_MS, 1};
  bool destroyed_ = false;
};

}  // namespace modules::gemMerge
