#pragma once
// The dungeon log ("武林日志"): one row per entry of "04040" in the order sent. A row's revenge
// ("30624") gets the battle module and sends act 41 behind the loading bar; until that request's
// reply comes further revenges are ignored, so one tap starts one battle.
#include <memory>

#include "modules/common/ButtomItem.h"
#include "modules/common/TitleBox.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/ui/List.h"
#include "platform/value/Value.h"

namespace modules::fuben {

class GridLogPage : public platform::Sprite {
 public:
  static constexpr double LIST_W = 640, LIST_H = 581, LIST_Y = 200;

  GridLogPage();
  ~GridLogPage() override;

  void dispose() override;

  const platform::ui::ListPtr& list() const { return list_; }
  const common::ButtomItemPtr& closeBtn() const { return close_; }
  const std::shared_ptr<common::TitleBox>& title() const { return title_; }
  bool revengePending() const { return pending_; }

 private:
  void onLog(const platform::Args& a);
  void onRevenge(const platform::Args& a);
  void onRevengeReply(const platform::Args& a);
  void onTouch(platform::Event& e);

  platform::ui::ListPtr list_;
  common::ButtomItemPtr close_;
  std::shared_ptr<common::TitleBox> title_;
  bool pending_ = false;
  bool disposed_ = false;
};

}  // namespace modules::fuben
