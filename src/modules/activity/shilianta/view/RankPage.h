#pragma once
// The tower ranking: one list of players, asked for once when the page is built; the root view keeps
// the page between openings. It closes the player view that a row opened.
#include <memory>

#include "core/MessageManager.h"
#include "core/View.h"
#include "modules/common/ButtomItem.h"
#include "modules/common/TopProBox.h"
#include "platform/ui/List.h"

namespace modules::activity::shilianta {

class RankPage : public core::View {
 public:
  RankPage();
  void destroy() override;

  std::shared_ptr<common::TopProBox> topPro;
  common::ButtomItemPtr closeBtn;
  std::shared_ptr<platform::ui::List> list;

 private:
  void onRank(const platform::Args& a);
  void onRole(const platform::Args&);
  void onOtherClose(const platform::Args&);
  void onClose(platform::Event& e);
  static void closeOther();

  bool destroyed_ = false;
  core::MsgFunc onRank_, onRole_, onOther_;
};

}  // namespace modules::activity::shilianta
