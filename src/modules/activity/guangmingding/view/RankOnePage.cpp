/*
 * Passes the rows it is given to a list, and closes the player view on OTHER_CLOSE or when it is
 * disposed itself.
 */
#include "modules/activity/guangmingding/view/RankOnePage.h"

#include "modules/activity/guangmingding/view/RankOnePageItem.h"
#include "modules/activity/shared/RankPageFrame.h"
#include "modules/other/ui/OtherUI.h"

namespace modules::activity::guangmingding {

RankOnePage::RankOnePage() : onOther_(this, &RankOnePage::onOtherClose) {
  list = shared::rankList([] { return std::make_shared<RankOnePageItem>(); }, 540);
  addChild(list);
  core::MessageManager::addListener(other::OtherUI::OTHER_CLOSE, onOther_);
}

void RankOnePage::onRankData(std::vector<platform::Value> rows) { list->setDataProvider(std::move(rows)); }

void RankOnePage::onOtherClose(const platform::Args&) { shared::closePlayerView(); }

void RankOnePage::dispose() {
  // The flag lets the listener be removed and the player view closed only once; closing it here
  // keeps the view from outliving the list.
  if (!disposed_) {
    disposed_ = true;
    core::MessageManager::removeListener(other::OtherUI::OTHER_CLOSE, onOther_);
    shared::closeShownPlayerView();
  }
  platform::Sprite::dispose();
}

}  // namespace modules::activity::guangmingding
