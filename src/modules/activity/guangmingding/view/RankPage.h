#pragma once
// The event's rankings page, opened over the ready screen: the overall ranking and one per stage,
// each asked for the first time its tab is chosen and kept for the page's life.
#include <array>
#include <memory>
#include <vector>

#include "core/MessageManager.h"
#include "modules/activity/shared/RankPageFrame.h"
#include "modules/common/ButtomItem.h"
#include "modules/common/NavButtomGroup.h"
#include "platform/value/Value.h"

namespace modules::activity::guangmingding {

class RankOnePage;

class RankPage : public shared::RankPageFrame {
 public:
  static constexpr int RANKINGS = 4;
  RankPage();
  void destroy() override;

  int selected() const { return selected_; }
  const std::vector<platform::Value>& cached(int nodeOrder) const { return cache_.at(nodeOrder); }

  std::shared_ptr<common::NavButtomGroup> nav;
  std::shared_ptr<RankOnePage> page;

 protected:
  void closeRequested() override;

 private:
  void onRank(const platform::Args& a);
  void onTab(platform::Event&);

  std::array<std::vector<platform::Value>, RANKINGS> cache_;
  int selected_ = 0;
  bool destroyed_ = false;
  core::MsgFunc onRank_;
};

}  // namespace modules::activity::guangmingding
