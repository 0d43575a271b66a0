/*
 * Shows the ranking tabs, the player's own strip and the list, and opens the other-player module
 * from a row. The rankings are asked for once, when the screen reaches the stage; topListBack
 * stores the reply, and from then on showList draws each tab from it without asking again. rows_
 * mirrors the rows in the list so that a tap can be traced to its entry. _enterModName and
 * waitingShow_ follow the opened module, and destroyed_ turns late calls away.
 */
#include "modules/top/ui/TopUI.h"

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/net/GameNet.h"
#include "data/DataManager.h"
#include "events/DataEvent.h"
#include "events/ModuleMsgEvent.h"
#include "modules/common/ButtomItem.h"
#include "modules/common/Holds.h"
#include "modules/common/KitSupport.h"
#include "modules/common/ScreenFrame.h"
#include "modules/common/WidgetTextures.h"
#include "modules/top/Top.h"
#include "modules/top/ui/TopRows.h"
#include "platform/display/Quad.h"
#include "platform/display/TouchEvent.h"
#include "platform/util/Trace.h"

namespace modules::top {

using core::MessageManager;
using core::MsgFunc;
using events::ModuleMsgEvent;
using platform::Event;
using platform::EventListener;
using platform::Value;
using platform::text::HAlign;
namespace kit = common::kit;

TopUI::TopUI() {
  setName("topUI");
  _roleData = data::DataManager::getData("role_data");
  common::ScreenFrame frame(*this);
  _topPro = frame.resourceBar();
  frame.addTabBackdrop(NAV_BG_Y);

  // PAGE indexes PRO, TAB_NAME and LIST_TYPE, so a value out of range is put back to 0 before the
  // tabs are built.
  if (PAGE < 0 || PAGE >= TABS) PAGE = 0;
  const auto* own = &Top::assetManager();
  common::FrameTab tabs[TABS];
  for (int i = 0; i < TABS; ++i) tabs[i] = {PRO[i], TAB_NAME[i]};
  // The own tab pictures; a missing one still leaves the row its usual spread.
  const common::TabSkin skin{common::textureFrom(own, "topTab0"), common::textureFrom(own, "topTab1"), 130};
  _nav = frame.addTabs("topNav", tabs, PAGE, skin, NAV_Y);
  _nav->addEventListener(common::NavButtomGroup::CLICK, EventListener(this, &TopUI::onTab));

  // The own strip: name, the tab's figure and the place on its badge.
  auto strip = std::make_shared<platform::Sprite>();
  strip->setName("topSelf");
  strip->setY(STRIP_Y);
  auto stripBg = std::make_shared<platform::Quad>(600, 52, 0x2A1A0A);
  stripBg->setAlpha(0.5);
  stripBg->setX(20);
  strip->addChild(stripBg);
  selfName_ = kit::text(170, 30, "", 35, 12, HAlign::Left, 22, 0xFFFFFF);
  selfName_->setName("selfName");
  strip->addChild(selfName_);
  selfPro_ = kit::text(70, 30, "", 210, 12, HAlign::Left, 22, 0xF2F0BF);
  strip->addChild(selfPro_);
  selfVal_ = kit::text(110, 30, "", 280, 12, HAlign::Left, 22, 0xF1DF1C);
  selfVal_->setName("selfVal");
  strip->addChild(selfVal_);
  strip->addChild(kit::text(110, 30, "当前排名:", 400, 12, HAlign::Left, 22, 0xF2F0BF));
  auto badge = kit::imageFrom(own, "topRank");
  badge->setPosition(515, 2);
  strip->addChild(badge);
  selfTop_ = kit::text(90, 30, "", 505, 12, HAlign::Center, 22, 0xFDEB24);
  selfTop_->setName("selfTop");
  strip->addChild(selfTop_);
  addChild(strip);

  _scrollArea = std::make_shared<platform::ui::LongList>(LIST_W, LIST_H);
  _scrollArea->setName("topList");
  _scrollArea->setY(LIST_Y);
  _scrollArea->stack(0, 0, true);
  _scrollArea->addEventListener(platform::TouchEvent::TOUCH, EventListener(this, &TopUI::onListTouch));
  addChild(_scrollArea);
  // Until the reply comes the strip shows the name and the tab's label, with the figure and place
  // blank.
  drawStrip(Value());

  // These listeners are set before onStage sends the request, so its reply finds them.
  MessageManager::addListener(ModuleMsgEvent::TOP_LIST, MsgFunc(this, &TopUI::topListBack));
  MessageManager::addListener(events::DataEvent::ROLE_DATA_CHANGE, MsgFunc(this, &TopUI::onRole));
  MessageManager::addListener(ModuleMsgEvent::OTHER_CLOSE, MsgFunc(this, &TopUI::onOtherClose));
  addEventListener(Event::ADDED_TO_STAGE, EventListener(this, &TopUI::onStage));
}

void TopUI::onStage(Event&) {
  // asked_ keeps the screen from sending a second request if it is put on the stage again.
  if (asked_ || destroyed_) return;
  asked_ = true;
  removeEventListener(Event::ADDED_TO_STAGE, EventListener(this, &TopUI::onStage));
  core::net::GameNet::getinstance().sendMsg(Value::object({{"mod", 3}, {"act", 30}, {"type", 1}}));
}

// Heard once: the screen never asks again while it is open.
void TopUI::topListBack(const platform::Args& a) {
  if (destroyed_ || heard_) return;
  // Set before the reply is checked, so a malformed reply counts as heard too; _topData then stays
  // empty and the tabs show no rows.
  heard_ = true;
  MessageManager::removeListener(ModuleMsgEvent::TOP_LIST, MsgFunc(this, &TopUI::topListBack));
  const Value d = a.empty() ? Value() : a[0]["data"];
  if (!d.isArray()) {
    JH_TRACE("top", "rankings that are not a list");
    return;
  }
  _topData = d;
  showList(PAGE);
}

// The resource bar changes at once; the name in the own strip follows at the next drawStrip.
void TopUI::onRole(const platform::Args&) {
  if (destroyed_) return;
  _roleData = data::DataManager::getData("role_data");
  _topPro->setPro(_roleData);
}

void TopUI::drawStrip(const Value& r) {
  selfName_->setText(kit::field(_roleData, "user_name"));
  selfPro_->setText(std::string(PRO[PAGE]) + ":");
  const Value self = r.isObject() ? r["self"] : Value();
  selfVal_->setText(self.isObject() ? kit::field(self, "val") : "");
  selfTop_->setText(self.isObject() ? kit::field(self, "top") : "");
}

void TopUI::showList(int page) {
  if (destroyed_ || page < 0 || page >= TABS) return;
  // PAGE is set first because drawStrip takes the tab's label from it. The tab button is switched
  // only if it does not match yet, so a call that came from a tab click leaves it alone.
  PAGE = page;
  if (!_nav->chickBtn || _nav->chickBtn->sname != TAB_NAME[page]) _nav->changeClickBtnById(page, false);
  // The list and rows_ are emptied together, or a tap would be checked against rows no longer
  // shown.
  _scrollArea->removeAllRows(true);
  rows_.clear();
  _scrollArea->scrollToTop();
  if (_topData.isNullish()) return drawStrip(Value());
  const TopRows read = TopRows::read(_topData, page);
  if (read.ranking.isNullish()) JH_TRACE("top", "no ranking at ", page);
  drawStrip(read.ranking);
  for (const auto& entry : read.rows) {
    auto row = std::make_shared<common::HeroListBox>(entry, LIST_TYPE[page]);
    rows_.push_back(row);
    _scrollArea->addRow(row);
  }
  _scrollArea->scrollToTop();
}

void TopUI::onTab(Event&) {
  if (destroyed_ || !_nav->chickBtn) return;
  // The clicked tab is known by its name, so the names in TAB_NAME have to differ.
  for (int i = 0; i < TABS; ++i)
    if (_nav->chickBtn->sname == TAB_NAME[i]) return showList(i);
}

void TopUI::onListTouch(Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te || destroyed_) return;
  const platform::Touch* t = te->getTouch(_scrollArea.get(), platform::TouchPhase::Ended);
  // A finger lifted after scrolling is no tap and opens nothing.
  if (!t || !_scrollArea->isTap(*t)) return;
  for (const auto& rowPtr : rows_) {
    // The row is held by its own pointer, so it outlives a change of rows_ while openOther runs.
    auto row = rowPtr;
    if (!common::holds(row.get(), t->target)) continue;
    // The button is tried before the head, and a tap elsewhere on the row does nothing. Button and
    // head open the same module, but the button also has the list removed once a module shows.
    if (row->_choseBtn && common::holds(row->_choseBtn.get(), t->target))
      return openOther(row->_heroData, true);
    if (row->_head && common::holds(row->_head.get(), t->target)) return openOther(row->_heroData, false);
    return;
  }
}

void TopUI::openOther(const Value& entry, bool withTips) {
  // The module opened before is closed first, so one at most is tracked in _enterModName.
  closeOther();
  _enterModName = core::ModuleName::OTHER;
  if (withTips) {
    waitingShow_ = true;
    // Listening starts before enterModule, so a show sent during the entry is heard.
    MessageManager::addListener(ModuleMsgEvent::MOD_SHOW, MsgFunc(this, &TopUI::onOtherShow));
  }
  core::ModuleManager::enterModule(core::ModuleName::OTHER,
                                   Value::object({{"id", entry["id"]}, {"my", entry["my"]}}));
}

// The first "mod_show" after "查看", whichever module sent it.
void TopUI::onOtherShow(const platform::Args&) {
  if (destroyed_ || !waitingShow_) return;
  // Waiting stops before the dispatch, so a later show from some other module has no effect here.
  stopWaiting();
  MessageManager::dispatch(ModuleMsgEvent::MODULE_TOP_TIPS_DESTROY);
  _scrollArea->removeFromParent();
}

void TopUI::stopWaiting() {
  if (!waitingShow_) return;
  waitingShow_ = false;
  MessageManager::removeListener(ModuleMsgEvent::MOD_SHOW, MsgFunc(this, &TopUI::onOtherShow));
}

void TopUI::closeOther() {
  stopWaiting();
  if (_enterModName.empty()) return;
  const std::string name = _enterModName;
  // The name is cleared before destroy(), so if that leads back here through OTHER_CLOSE, the
  // second call finds nothing to close.
  _enterModName.clear();
  if (auto m = core::ModuleManager::getModule(name, false)) m->destroy();
}

void TopUI::onOtherClose(const platform::Args&) {
  if (destroyed_) return;
  closeOther();
  // The list is missing only if onOtherShow took it off; after a tap on a head it is still in
  // place and is not added again.
  if (!listShown()) addChild(_scrollArea);
}

void TopUI::destroy() {
  if (destroyed_) return;
  // Set first, so that handlers reached during the teardown return at once.
  destroyed_ = true;
  _nav->removeEventListener(common::NavButtomGroup::CLICK, EventListener(this, &TopUI::onTab));
  _nav->distory();
  _scrollArea->removeEventListener(platform::TouchEvent::TOUCH, EventListener(this, &TopUI::onListTouch));
  MessageManager::removeListener(ModuleMsgEvent::TOP_LIST, MsgFunc(this, &TopUI::topListBack));
  MessageManager::removeListener(events::DataEvent::ROLE_DATA_CHANGE, MsgFunc(this, &TopUI::onRole));
  MessageManager::removeListener(ModuleMsgEvent::OTHER_CLOSE, MsgFunc(this, &TopUI::onOtherClose));
  // Comes after OTHER_CLOSE is unhooked, and also drops the MOD_SHOW listener if one is still
  // waiting.
  closeOther();
  rows_.clear();
  _topData = Value();
  View::destroy();
}

}  // namespace modules::top
