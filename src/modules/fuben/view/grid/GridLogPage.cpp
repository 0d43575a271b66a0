/*
 * Shows the dungeon log and carries a row's revenge to the server. The page does not ask for the
 * log itself: it listens from its construction on, and onLog fills the list when the reply
 * arrives. A tap in a row comes back over the bus to onRevenge, which sends one request and sets
 * pending_ until onRevengeReply clears it. The touch listener and the three bus listeners made in
 * the constructor are taken off again in dispose, before the parts they use are let go.
 */
#include "modules/fuben/view/grid/GridLogPage.h"

#include "core/ILoadingBar.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/net/GameNet.h"
#include "core/net/ListCap.h"
#include "core/net/NetRecvEvent.h"
#include "events/ModuleMsgEvent.h"
#include "modules/common/KitSupport.h"
#include "modules/fuben/Fuben.h"
#include "modules/fuben/view/grid/GridLogItem.h"
#include "platform/display/TouchEvent.h"
#include "platform/util/Trace.h"

namespace modules::fuben {

using core::net::NetRecvEvent;
using events::ModuleMsgEvent;
using platform::Value;

namespace {

std::shared_ptr<core::IModule> loadingBar(bool make) {
  return core::ModuleManager::getModule(core::ModuleName::LOADINGBAR, make);
}

}  // namespace

GridLogPage::GridLogPage() {
  setName("GridLogPage");
  auto bg = common::kit::image("bg_public");
  bg->setScale(2);
  bg->setTouchable(false);
  addChild(bg);
  title_ = std::make_shared<common::TitleBox>("武林日志");
  title_->setName("logTitle");
  // Centres the title on a page 640 wide: a title of width 240 starts at x 200.
  title_->setPosition((640 - title_->width()) / 2, 120);
  addChild(title_);
  close_ = std::make_shared<common::ButtomItem>(common::kit::texture("windowCloseBtn"), true, 590, 150);
  close_->sname = "close";
  close_->setName("logClose");
  addChild(close_);
  list_ = std::make_shared<platform::ui::List>(LIST_W, LIST_H);
  list_->setName("logList");
  list_->setSelectable(false);
  list_->setElasticEdges(true);
  list_->setItemRendererFactory([] {
    auto row = std::make_shared<GridLogItem>();
    // (640 - 609) / 2 puts the row at x 15.5, with equal margins on both sides.
    row->setX((LIST_W - GridLogItem::WIDTH) / 2);
    return row;
  });
  list_->setPosition(0, LIST_Y);
  addChild(list_);
  addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &GridLogPage::onTouch));
  core::MessageManager::addListener(NetRecvEvent::FUBEN_GRID_LOG, core::MsgFunc(this, &GridLogPage::onLog));
  core::MessageManager::addListener(ModuleMsgEvent::FUBEN_FIGHT_LOG, core::MsgFunc(this, &GridLogPage::onRevenge));
  core::MessageManager::addListener(NetRecvEvent::FIGHT_FUBEN_LOG, core::MsgFunc(this, &GridLogPage::onRevengeReply));
}

GridLogPage::~GridLogPage() = default;

void GridLogPage::onLog(const platform::Args& a) {
  std::vector<Value> rows;
  const Value reply = a.empty() ? Value() : a[0];
  const Value list = core::net::capList(reply["data"]["list"], "dungeon log");
  // A missing list is taken quietly as an empty log; another type that is not a list is traced
  // first, and both clear the rows shown before.
  if (!list.isArray() && !list.isNullish()) JH_TRACE("fuben", "log list that is not a list shown empty");
  const Value entries = list.isArray() ? list : Value::array();
  for (const auto& e : entries.items()) {
    if (!e.isObject()) {
      JH_TRACE("fuben", "log entry that is not an object skipped");
      continue;
    }
    rows.push_back(e);
  }
  list_->setDataProvider(std::move(rows));
}

void GridLogPage::onRevenge(const platform::Args& a) {
  if (pending_) return;
  // Set before the bar, the module and the message, so a second tap arriving during any of them is
  // already ignored.
  pending_ = true;
  if (auto bar = loadingBar(true)) bar->show();
  // The battle module has to exist before the request is sent, because it is the one that handles
  // the reply.
  core::ModuleManager::getModule(core::ModuleName::FIGHT);
  // Missing arguments become null values, so the message keeps its four fields.
  const Value user = a.size() > 0 ? a[0] : Value();
  const Value id = a.size() > 1 ? a[1] : Value();
  if (auto* link = core::net::GameNet::myLink())
    link->sendMsg(Value::object({{"mod", 4}, {"act", 41}, {"pk_user_id", user}, {"id", id}}));
}

// The battle module handles the reply; the page only learns that its request was answered.
void GridLogPage::onRevengeReply(const platform::Args&) { pending_ = false; }

void GridLogPage::onTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te || !te->getTouch(close_.get(), platform::TouchPhase::Ended)) return;
  // Going back may make the owner drop this page while its own handler is still running; the extra
  // reference keeps it until the handler returns.
  auto self = shared_from_this();
  // Asks with false, so that closing the log does not create the dungeon module just to leave it.
  if (auto f = std::dynamic_pointer_cast<Fuben>(core::ModuleManager::getModule(core::ModuleName::FUBEN, false)))
    f->gobackGridPage();
}

void GridLogPage::dispose() {
  // A second call ends here, as the listeners and parts are already gone after the first.
  if (disposed_) return;
  disposed_ = true;
  removeEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &GridLogPage::onTouch));
  // These must name the same event and method pairs as the constructor. They go before list_ is
  // reset, since onLog uses list_ without testing it.
  core::MessageManager::removeListener(NetRecvEvent::FUBEN_GRID_LOG, core::MsgFunc(this, &GridLogPage::onLog));
  core::MessageManager::removeListener(ModuleMsgEvent::FUBEN_FIGHT_LOG, core::MsgFunc(this, &GridLogPage::onRevenge));
  core::MessageManager::removeListener(NetRecvEvent::FIGHT_FUBEN_LOG, core::MsgFunc(this, &GridLogPage::onRevengeReply));
  list_.reset();
  close_.reset();
  title_.reset();
  platform::Sprite::dispose();
}

}  // namespace modules::fuben
