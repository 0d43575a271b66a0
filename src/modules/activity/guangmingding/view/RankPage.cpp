/*
 * Shows four rankings under tabs, asking the server with request 62 and keeping each answer in
 * cache_. A tab change shows the kept rows or sends a request, and the reply GMD_RANK_DATA fills
 * the entry named by its nodeOrder. What is on show follows selected_, not the last reply, so
 * answers may come in any order. The constructor asks for ranking 0.
 */
#include "modules/activity/guangmingding/view/RankPage.h"

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/net/NetRecvEvent.h"
#include "modules/activity/guangmingding/GuangMingDing.h"
#include "modules/activity/guangmingding/view/Art.h"
#include "modules/activity/guangmingding/view/GmdUI.h"
#include "modules/activity/guangmingding/view/RankOnePage.h"
#include "modules/activity/guangmingding/view/RankOnePageItem.h"
#include "platform/display/TouchEvent.h"
#include "platform/util/Trace.h"

namespace modules::activity::guangmingding {

namespace {
constexpr const char* kTrace = "guangmingding";
// The position is the nodeOrder sent to the server and the index into cache_, so the order must
// not change.
constexpr const char* kTabs[RankPage::RANKINGS] = {"总排行", "第一关", "第二关", "第三关"};
}  // namespace

RankPage::RankPage() : shared::RankPageFrame(GuangMingDing::assetManager()), onRank_(this, &RankPage::onRank) {
  nav = std::make_shared<common::NavButtomGroup>();
  nav->setName("rankNav");
  nav->setY(200);
  double x = 20;
  for (int i = 0; i < RANKINGS; ++i) {
    auto b = std::make_shared<common::ButtomItem>(sharedTex("navBtn0"), true, 0, 0, kTabs[i]);
    // Adding the pivot puts the button's left edge at x. With the fallback width of 140 the tabs
    // start at 20, 170, 320 and 470.
    b->setPosition(x + b->pivotX(), b->pivotY());
    // Carries the tab's index as text; onTab() turns it back into a number with std::stoi, so it
    // must stay numeric.
    b->sname = std::to_string(i);
    b->setName(kTabs[i]);
    nav->addBtn(b, sharedTex("navBtn1"), i == 0 ? 1 : 0);
    x += (b->_bg ? b->_bg->width() : 140) + 10;
  }
  addChild(nav);
  nav->chickClick();
  // Added after chickClick(), so choosing the first tab there does not run onTab(); its request is
  // sent below.
  nav->addEventListener(common::NavButtomGroup::CLICK, platform::EventListener(this, &RankPage::onTab));
  page = std::make_shared<RankOnePage>();
  page->setPosition((640 - RankOnePageItem::WIDTH) / 2, 270);
  addChild(page);
  core::MessageManager::addListener(core::net::NetRecvEvent::GMD_RANK_DATA, onRank_);
  sendGmd(62, {{"nodeOrder", 0}});
}

void RankPage::onTab(platform::Event&) {
  if (destroyed_ || !nav->chickBtn) return;
  const int order = std::stoi(nav->chickBtn->sname);
  if (order == selected_) return;
  selected_ = order;
  // Empty means no answer yet or an answer without rows; both ask the server.
  if (cache_[order].empty()) {
    sendGmd(62, {{"nodeOrder", order}});
    return;
  }
  page->onRankData(cache_[order]);
}

void RankPage::onRank(const platform::Args& a) {
  const platform::Value reply = shared::replyOf(a);
  if (reply.has("err")) return;
  const platform::Value d = reply["data"];
  if (!d.isObject() || !d["list"].isArray()) {
    JH_TRACE(kTrace, "04062 without a row list: dropped");
    return;
  }
  const int order = d["nodeOrder"].toInt();
  // The server's number indexes an array of four, so anything outside 0 to 3 is dropped first.
  if (order < 0 || order >= RANKINGS) {
    JH_TRACE(kTrace, "04062 for ranking ", order, ": no such tab, dropped");
    return;
  }
  std::vector<platform::Value> rows = shared::objectRows(d["list"], kTrace, "04062");
  cache_[order] = std::move(rows);
  // Shows the chosen tab, not the one answered: a reply for ranking 2 while tab 1 is open only
  // fills cache_[2].
  page->onRankData(cache_[selected_]);
}

void RankPage::closeRequested() {
  // GmdUI holds the page, so closing goes through it; without the module or its view nothing
  // happens.
  auto m = std::dynamic_pointer_cast<GuangMingDing>(core::ModuleManager::getModule(core::ModuleName::GMD, false));
  if (m && m->view()) m->view()->closeRankPage();
}

void RankPage::destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  // Comes off while nav is still whole; the base frame is destroyed last.
  nav->removeEventListener(common::NavButtomGroup::CLICK, platform::EventListener(this, &RankPage::onTab));
  nav->distory();
  core::MessageManager::removeListener(core::net::NetRecvEvent::GMD_RANK_DATA, onRank_);
  shared::RankPageFrame::destroy();
}

}  // namespace modules::activity::guangmingding
