#pragma once
// The tower ranking: one list of players, asked for once when the page is built; the root view keeps
// the page between openings. It closes the player view that a row opened.
#include <memory>

#include "core/MessageManager.h"
#include "modules/activity/shared/RankPageFrame.h"
#include "platform/ui/List.h"

namespace modules::activity::shilianta {

class RankPage : public shared::RankPageFrame {
 public:
  RankPage();
  void destroy() override;

  std::shared_ptr<platform::ui::List> list;

 protected:
  void closeRequested() override;

 private:
  void onRank(const platform::Args& a);
  void onOtherClose(const platform::Args&);

  bool destroyed_ = false;
  core::MsgFunc onRank_, onOther_;
};

}  // namespace modules::activity::shilianta
