#pragma once
// The contribution exchange: the points held over the list of offers, locked below their level,
// and the count dialog that sends the exchange. No reply is read: the new balance comes with the
// role record.
#include <memory>
#include <vector>

#include "core/MessageManager.h"
#include "core/View.h"
#include "modules/common/GameText.h"
#include "modules/common/InfoBox.h"
#include "modules/common/ItemListBox.h"
#include "modules/common/LockLayer.h"
#include "modules/sideSwap/ui/SwapBox.h"
#include "platform/display/Event.h"
#include "platform/ui/LongList.h"
#include "platform/value/Value.h"

namespace modules::sideSwap {

class SideSwapUI : public core::View {
 public:
  static constexpr double HEAD_Y = 215, LIST_Y = 300, LIST_W = 640, LIST_H = 557;

  SideSwapUI();
  void destroy() override;

  platform::Value roleData, rows;
  const std::shared_ptr<platform::ui::LongList>& list() const { return list_; }
  const std::vector<std::shared_ptr<common::ItemListBox>>& items() const { return items_; }
  const common::GameTextPtr& pointsText() const { return points_; }
  const SwapBoxPtr& swapBox() const { return swapBox_; }
  const std::shared_ptr<common::InfoBox>& infoBox() const { return infoBox_; }
  const common::LockLayerPtr& cover() const { return cover_; }

 private:
  void roleDataChange(const platform::Args& a);
  void onListTouch(platform::Event& e);
  void openSwap(const std::shared_ptr<common::ItemListBox>& row);
  void openInfo(const std::shared_ptr<common::ItemListBox>& row);
  void swapBoxOk(platform::Event& e);
  void swapBoxClose(platform::Event& e);
  void closeSwap();
  void closeInfo(platform::Event& e);

  std::shared_ptr<platform::ui::LongList> list_;
  std::vector<std::shared_ptr<common::ItemListBox>> items_;
  common::GameTextPtr points_;
  SwapBoxPtr swapBox_;
  std::shared_ptr<common::InfoBox> infoBox_;
  common::LockLayerPtr cover_;
  bool destroyed_ = false;
};

}  // namespace modules::sideSwap
