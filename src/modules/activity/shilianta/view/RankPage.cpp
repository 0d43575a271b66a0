#include "modules/activity/shilianta/view/RankPage.h"

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/net/NetRecvEvent.h"
#include "data/DataManager.h"
#include "modules/activity/shilianta/ShiLianTa.h"
#include "modules/activity/shilianta/view/Art.h"
#include "modules/activity/shilianta/view/RankOnePageItem.h"
#include "modules/activity/shilianta/view/ShiLianTaUI.h"
#include "modules/common/TitleBox.h"
#include "modules/other/ui/OtherUI.h"
#include "platform/display/TouchEvent.h"
#include "platform/util/Trace.h"

namespace modules::activity::shilianta {

namespace {
constexpr const char* kTrace = "shilianta";
}  // namespace

RankPage::RankPage()
    : onRank_(this, &RankPage::onRank), onRole_(this, &RankPage::onRole), onOther_(this, &RankPage::onOtherClose) {
  auto bg = towerImage("bg_public");
  bg->setScale(2);
  addChild(bg);
  topPro = std::make_shared<common::TopProBox>();
  topPro->setPro(data::DataManager::getData("role_data"));
  addChild(topPro);
  auto title = std::make_shared<common::TitleBox>("排行榜");
  title->setPosition((640 - title->width()) / 2, 130);
  addChild(title);
  closeBtn = std::make_shared<common::ButtomItem>(sharedTex("windowCloseBtn"), true, 600, 160);
  closeBtn->setName("windowCloseBtn");
  closeBtn->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &RankPage::onClose));
  addChild(closeBtn);
  list = std::make_shared<platform::ui::List>();
  list->setName("rankList");
  list->setItemRendererFactory([] { return std::make_shared<RankOnePageItem>(); });
  list->setSelectable(false);
  list->setGap(4);
  list->setSize(RankOnePageItem::WIDTH, 580);
  list->setPosition((640 - RankOnePageItem::WIDTH) / 2, 210);
  addChild(list);
  core::MessageManager::addListener(core::net::NetRecvEvent::SHILIANTA_RANK_DATA, onRank_);
  core::MessageManager::addListener("role_data_change", onRole_);
  core::MessageManager::addListener(other::OtherUI::OTHER_CLOSE, onOther_);
  sendTower(91, {{"nodeOrder", 0}});
}

void RankPage::onRank(const platform::Args& a) {
  const platform::Value reply = a.empty() ? platform::Value() : a[0];
  if (reply.has("err")) return;
  const platform::Value d = reply["data"];
  if (!d.isArray()) {
    JH_TRACE(kTrace, "04091 data is not a list: dropped");
    return;
  }
  std::vector<platform::Value> rows;
  for (std::size_t i = 0; i < d.size(); ++i) {
    if (d[i].isObject()) rows.push_back(d[i]);
    else JH_TRACE(kTrace, "04091 row ", i, " is not an object: skipped");
  }
  list->setDataProvider(std::move(rows));
}

void RankPage::onRole(const platform::Args&) { topPro->setPro(data::DataManager::getData("role_data")); }

void RankPage::closeOther() {
  if (auto m = core::ModuleManager::getModule(core::ModuleName::OTHER, false)) m->destroy();
}

void RankPage::onOtherClose(const platform::Args&) { closeOther(); }

void RankPage::onClose(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te || !te->getTouch(closeBtn.get(), platform::TouchPhase::Ended)) return;
  auto m = std::dynamic_pointer_cast<ShiLianTa>(core::ModuleManager::getModule(core::ModuleName::SHILIANTA, false));
  if (m && m->view()) m->view()->closeRankPage();
}

void RankPage::destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  core::MessageManager::removeListener(core::net::NetRecvEvent::SHILIANTA_RANK_DATA, onRank_);
  core::MessageManager::removeListener("role_data_change", onRole_);
  core::MessageManager::removeListener(other::OtherUI::OTHER_CLOSE, onOther_);
  if (auto m = core::ModuleManager::getModule(core::ModuleName::OTHER, false); m && m->isShow()) m->destroy();
  core::View::destroy();
}

}  // namespace modules::activity::shilianta
