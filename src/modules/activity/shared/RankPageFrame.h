#pragma once
// The frame of an activity's rankings page: the doubled "bg_public", the resource bar (refreshed
// on every "role_data_change"), the title plate "排行榜" and the close button, which asks the
// page's holder to close it. Also the list the rows stand in and the closing of the player view a
// row opened.
#include <functional>
#include <memory>
#include <vector>

#include "core/CustomAssetManager.h"
#include "core/MessageManager.h"
#include "core/View.h"
#include "modules/common/ButtomItem.h"
#include "modules/common/TopProBox.h"
#include "platform/ui/List.h"
#include "platform/value/Value.h"

namespace modules::activity::shared {

class RankPageFrame : public core::View {
 public:
  void destroy() override;

  std::shared_ptr<common::TopProBox> topPro;
  common::ButtomItemPtr closeBtn;

 protected:
  explicit RankPageFrame(const core::CustomAssetManager& store);
  virtual void closeRequested() = 0;

 private:
  void onRole(const platform::Args&);
  void onClose(platform::Event& e);

  bool frameDestroyed_ = false;
  core::MsgFunc onRole_;
};

// A list of ranking rows (609 wide, 4 apart, selecting nothing), named "rankList".
std::shared_ptr<platform::ui::List> rankList(std::function<platform::ui::ItemRendererPtr()> factory, double height);
// The entries of a reply's row list that are objects; any other is skipped with a trace.
std::vector<platform::Value> objectRows(const platform::Value& list, const char* trace, const char* replyId);
// The player view "other.Other" goes on its "other_close" (closePlayerView) and with the list
// that opened it (closeShownPlayerView).
void closePlayerView();
void closeShownPlayerView();

}  // namespace modules::activity::shared
