#pragma once
// The tab strip of the two activity ready screens: the resource bar and one tab per activity. The
// class-wide choice says which tab is highlighted, so the highlight follows the player from one
// activity to the other; it falls back to the tower when the strip goes on the way elsewhere.
#include <memory>
#include <string>

#include "core/MessageManager.h"
#include "modules/common/TopProBox.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Event.h"
#include "platform/ui/List.h"

namespace modules::activity::menu {

class ActivityMenu : public platform::Sprite {
 public:
  static inline std::string _initBtnName = "shilianta";

  ActivityMenu();
  void init();
  void destroy();

  std::shared_ptr<common::TopProBox> topPro;
  std::shared_ptr<platform::ui::List> list;
  int lastIndex() const { return lastIndex_; }

 private:
  void onChange(platform::Event& e);
  void onRole(const platform::Args& a);

  int lastIndex_ = 0;
  bool restoring_ = false;
  bool destroyed_ = false;
  core::MsgFunc onRole_;
};

}  // namespace modules::activity::menu
