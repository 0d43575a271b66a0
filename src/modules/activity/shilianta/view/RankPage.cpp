/*
 * Fills the ranking list from a single request sent by the constructor. The reply comes back as a
 * message to onRank(), while closing goes through the module's root view, which owns the page.
 * Both listeners live from construction to destroy().
 */
#include "modules/activity/shilianta/view/RankPage.h"

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/net/NetRecvEvent.h"
#include "modules/activity/shilianta/ShiLianTa.h"
#include "modules/activity/shilianta/view/Art.h"
#include "modules/activity/shilianta/view/RankOnePageItem.h"
#include "modules/activity/shilianta/view/ShiLianTaUI.h"
#include "modules/other/ui/OtherUI.h"
#include "platform/util/Trace.h"

namespace modules::activity::shilianta {

namespace {
constexpr const char* kTrace = "shilianta";
}  // namespace

RankPage::RankPage()
    : shared::RankPageFrame(ShiLianTa::assetManager()),
      onRank_(this, &RankPage::onRank),
      onOther_(this, &RankPage::onOtherClose) {
  list = shared::rankList([] { return std::make_shared<RankOnePageItem>(); }, 580);
  list->setPosition((640 - RankOnePageItem::WIDTH) / 2, 210);
  addChild(list);
  // Listening starts before the request goes out, so the reply always finds its handler.
  core::MessageManager::addListener(core::net::NetRecvEvent::SHILIANTA_RANK_DATA, onRank_);
  core::MessageManager::addListener(other::OtherUI::OTHER_CLOSE, onOther_);
  sendTower(91, {{"nodeOrder", 0}});
}

// An error reply or data that is not a list leaves the shown rows as they are; a good reply
// replaces them all.
void RankPage::onRank(const platform::Args& a) {
  const platform::Value reply = shared::replyOf(a);
  if (reply.has("err")) return;
  const platform::Value d = reply["data"];
  if (!d.isArray()) {
    JH_TRACE(kTrace, "04091 data is not a list: dropped");
    return;
  }
  list->setDataProvider(shared::objectRows(d, kTrace, "04091"));
}

void RankPage::onOtherClose(const platform::Args&) { shared::closePlayerView(); }

void RankPage::closeRequested() {
  auto m = std::dynamic_pointer_cast<ShiLianTa>(core::ModuleManager::getModule(core::ModuleName::SHILIANTA, false));
  // The page does not remove itself; without a module or a view the request to close is dropped.
  if (m && m->view()) m->view()->closeRankPage();
}

void RankPage::destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  core::MessageManager::removeListener(core::net::NetRecvEvent::SHILIANTA_RANK_DATA, onRank_);
  core::MessageManager::removeListener(other::OtherUI::OTHER_CLOSE, onOther_);
  // The listeners are gone by now, so a message sent by this closing cannot come back into the
  // page. The base class is torn down last.
  shared::closeShownPlayerView();
  shared::RankPageFrame::destroy();
}

}  // namespace modules::activity::shilianta
