#pragma once
// The exp pill exchange: three pills, one per token kind, each at the same token price.
#include <array>
#include <memory>
#include <vector>

#include "core/MessageManager.h"
#include "core/View.h"
#include "modules/common/ItemListBox.h"
#include "platform/display/Event.h"
#include "platform/ui/LongList.h"

namespace modules::expSwap {

class ExpSwapUI : public core::View {
 public:
  static constexpr std::array<int, 3> EXP_IDS = {221, 222, 268};
  // The token price of every pill; set by the temple state's swap_num, kept for the run.
  static inline int NEED_NUM = 3;
  static constexpr double LIST_Y = 230;

  ExpSwapUI();
  ~ExpSwapUI() override;
  void destroy() override;
  const std::vector<std::shared_ptr<common::ItemListBox>>& rows() const { return rows_; }
  const common::ButtomItemPtr& closeButton() const { return closeBtn_; }

 private:
  void onRowTouch(platform::Event& e);
  void onClose(platform::Event& e);
  void onReply(const platform::Args& args);

  std::shared_ptr<platform::ui::LongList> list_;
  std::vector<std::shared_ptr<common::ItemListBox>> rows_;
  common::ButtomItemPtr closeBtn_;
  core::MsgFunc onReply_;
};

}  // namespace modules::expSwap
