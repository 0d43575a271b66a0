/*
 * Runs a page with a strip of heroes and a list of the chosen hero's equipment, in which opening
 * one row closes the others. build creates both, fills the list and then registers the listeners;
 * buildList derives the rows from the bag and `_choseHero`. Rows are replaced at each rebuild, so
 * the open one is remembered in `_showItemId` by its bag id and found again by reopen. Opening a
 * child module turns the page's touches off until it closes or an item is chosen. destroy removes
 * the listeners.
 */
#include "modules/common/EquipWorkPage.h"

#include <algorithm>

#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"
#include "core/net/GameNet.h"
#include "data/DataManager.h"
#include "events/DataEvent.h"
#include "events/ModuleMsgEvent.h"
#include "modules/common/GotoRechargeAlert.h"
#include "modules/common/Holds.h"
#include "platform/display/TouchEvent.h"
#include "platform/util/Trace.h"

namespace modules::common {

using data::DataManager;
using events::DataEvent;
using platform::Value;

namespace {

Value payloadOf(const platform::Args& a) { return a.empty() ? Value() : a[0]; }

// The button of the row that holds the target, or null.
ButtomItem* buttonOf(ItemListBox& row, platform::DisplayObject* target) {
  // Climbs to the row's direct child that holds the target. Only that child is tested, so a button
  // nested deeper in another part of the row does not count.
  for (auto* o = target; o && o != &row; o = o->parent()) {
    if (o->parent() != &row) continue;
    return dynamic_cast<ButtomItem*>(o);
  }
  return nullptr;
}

}  // namespace

EquipWorkPage::EquipWorkPage(Value args, int closedType, int openType, std::string replyId)
    : closedType_(closedType), openType_(openType), args_(std::move(args)), replyId_(std::move(replyId)) {}

EquipWorkPage::~EquipWorkPage() = default;

void EquipWorkPage::readStore() {
  heroes_ = DataManager::heroList();
  role_ = DataManager::getData("role_data");
}

void EquipWorkPage::build() {
  readStore();
  strip_ = std::make_shared<HeroStrip>(heroes_);
  addChild(strip_);
  const auto heads = strip_->heroes();
  if (!heads.empty()) _choseHero = heads.front();
  list_ = std::make_shared<platform::ui::LongList>(LIST_W, LIST_H);
  list_->setName("equipList");
  list_->setY(LIST_Y);
  addChild(list_);
  // applyArgs settles the hero and then calls buildList itself, so the list is built once on
  // either path.
  if (args_.isObject()) {
    applyArgs();
  } else {
    buildList();
  }
  list_->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &EquipWorkPage::onListTouch));
  strip_->area()->addEventListener(TeamArea::HERO_CHANGE, platform::EventListener(this, &EquipWorkPage::onHeroChange));
  using core::MessageManager;
  using core::MsgFunc;
  MessageManager::addListener(SHOW_EQUIP, MsgFunc(this, &EquipWorkPage::onShowEquip));
  MessageManager::addListener(CHANGE_EQUIP, MsgFunc(this, &EquipWorkPage::onChangeEquip));
  MessageManager::addListener(events::ModuleMsgEvent::CHILD_MOD_CLOSE, MsgFunc(this, &EquipWorkPage::onChildClose));
  MessageManager::addListener(CHOSE_EQUIP, MsgFunc(this, &EquipWorkPage::onChoseEquip));
  MessageManager::addListener(DataEvent::BAG_DATA_CHANGE, MsgFunc(this, &EquipWorkPage::onBag));
  // A page with an empty reply id listens for no reply; destroy makes the same test.
  if (!replyId_.empty()) MessageManager::addListener(replyId_, MsgFunc(this, &EquipWorkPage::onReply));
}

void EquipWorkPage::applyArgs() {
  const Value heroId = args_.get("heroId");
  if (!heroId.isNullish() && heroId.toInt() != 0) {
    // A hero without a head (the bench): nothing marked, the first head's hero stays chosen.
    const int id = heroId.toInt();
    strip_->area()->setClickBoxByHeroId(id);
    bool found = false;
    for (const auto& h : strip_->heroes()) found = found || h.get("id").toInt() == id;
    if (!found) {
      for (auto& h : strip_->area()->_headBoxArr) h->setUnChose();
    }
    // setClickBoxByHeroId's "hero_change" came before the listener: set the choice here.
    if (auto* box = strip_->area()->clickBox) _choseHero = box->myData;
  } else {
    // Hero id 0 or none: the switch goes on, no head stays marked and `_choseHero` becomes null,
    // which buildList reads as hero 0.
    strip_->setSwitch(true);
    for (auto& h : strip_->area()->_headBoxArr) h->setUnChose();
    strip_->area()->clickBox = nullptr;
    _choseHero = Value::null();
  }
  buildList();
  // Comes after buildList because reopen searches the rows in `_listArr`. Without an item id the
  // rows stay closed.
  const Value itemId = args_.get("itemId");
  if (itemId.isNullish()) return;
  reopen(itemId.toInt(), true);
}

void EquipWorkPage::buildList() {
  clearList();
  // No chosen hero counts as id 0, so the list then holds the pieces whose hero_id is 0.
  const int heroId = _choseHero.isObject() ? _choseHero.get("id").toInt() : 0;
  std::vector<Value> pieces;
  const Value bag = DataManager::getData(DataEvent::BAG_DATA);
  if (bag.isArray()) {
    for (const auto& r : bag.items()) {
      if (!r.isObject() || r.get("type").toInt() != 2) continue;
      if (r.get("hero_id").toInt() != heroId) continue;
      pieces.push_back(r);
    }
  } else if (!bag.isNullish()) {
    JH_TRACE("equip", "bag is not a list");
  }
  // Pieces of one slot keep their bag order.
  std::stable_sort(pieces.begin(), pieces.end(),
                   [](const Value& a, const Value& b) { return a.get("equ_type").toInt() < b.get("equ_type").toInt(); });
  for (const auto& p : pieces) {
    // A piece whose config is not found still gets a row, with an empty object in its place, so no
    // piece drops out of the list.
    Value config = DataManager::getConfigDataById(DataManager::T_BASE_ITEM, p.get("item_id"));
    auto row = std::make_shared<ItemListBox>(p, config.isObject() ? config : Value::object(), Value::null(),
                                             closedType_);
    _listArr.push_back(row);
    list_->addRow(row);
  }
  list_->stack(0, 0, true);
}

void EquipWorkPage::clearList() {
  _listArr.clear();
  if (list_) list_->removeAllRows(true);
}

ItemListBoxPtr EquipWorkPage::rowOf(int bagId) const {
  const int i = rowIndex(bagId);
  return i < 0 ? nullptr : _listArr[static_cast<std::size_t>(i)];
}

// Compares the record's own `id`, not its `item_id`, which also serves to look up the config.
int EquipWorkPage::rowIndex(int bagId) const {
  for (std::size_t i = 0; i < _listArr.size(); ++i)
    if (_listArr[i]->_itemData.get("id").toInt() == bagId) return static_cast<int>(i);
  return -1;
}

void EquipWorkPage::reopen(int bagId, bool fromArgs) {
  // Touches come back before the search, so the page answers again even if the piece has left the
  // list.
  allowTouches(true);
  const int index = rowIndex(bagId);
  for (auto& r : _listArr)
    if (r->_type != closedType_ && r->_itemData.get("id").toInt() != bagId) r->changeStyle(closedType_);
  // An id without a row ends with the other rows closed and `_showItemId` as it was.
  if (index < 0) {
    restack();
    return;
  }
  auto& row = *_listArr[static_cast<std::size_t>(index)];
  row.changeStyle(openType_);
  _showItemId = bagId;
  // The false marks a row opened by the page; toggle passes true for one opened by a tap.
  onRowOpened(row, false);
  restack();
  afterReopen(index, fromArgs);
}

void EquipWorkPage::restack() {
  if (list_) list_->restack();
}

// With row 7 open, a tap on row 9 closes 7, opens 9 and sets `_showItemId` to 9. A second tap on 9
// closes it and sets 0, so the next bag change has no row to reopen.
void EquipWorkPage::toggle(ItemListBox& target) {
  const bool wasOpen = target._type == openType_;
  for (auto& r : _listArr)
    if (r.get() != &target && r->_type != closedType_) r->changeStyle(closedType_);
  if (wasOpen) {
    target.changeStyle(closedType_);
    _showItemId = 0;
  } else {
    target.changeStyle(openType_);
    _showItemId = target._itemData.get("id").toInt();
    onRowOpened(target, true);
  }
  restack();
}

void EquipWorkPage::onListTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te || destroyed_) return;
  const platform::Touch* t = te->getTouch(list_.get(), platform::TouchPhase::Ended);
  if (!t || !list_->isTap(*t)) return;
  auto* target = dynamic_cast<platform::DisplayObject*>(e.target());
  for (auto& rowPtr : _listArr) {
    ItemListBoxPtr row = rowPtr;  // kept: the handlers may rebuild the list
    // The first row holding the target decides, and its parts are tried in order: the item box
    // opens the info view, the break box does nothing, then come the buttons and onRowTap. toggle
    // must stay last, or a touch on one of these parts would also open or close the row.
    if (!holds(row.get(), target)) continue;
    if (row->_untouchable) return;
    if (row->_itemBox && holds(row->_itemBox.get(), target)) {
      openChild(EQUIP_INFO, Value::object({{"type", 1},
                                           {"data", Value::object({{"heroData", _choseHero.isObject() ? _choseHero : Value::null()},
                                                                   {"itemData", row->_itemData}})}}));
      return;
    }
    if (row->_breakBox && holds(row->_breakBox.get(), target)) return;
    if (auto* b = buttonOf(*row, target)) {
      onRowButton(*row, b->sname);
      return;
    }
    if (onRowTap(*row, target)) return;
    toggle(*row);
    return;
  }
}

void EquipWorkPage::onHeroChange(platform::Event&) {
  if (destroyed_) return;
  list_->scrollToTop();
  clearList();
  auto* box = strip_->area()->clickBox;
  // No box or a negative boxId means that no hero is chosen, and the list turns to hero 0. The
  // switch is put off only when there is a hero.
  if (box && strip_->area()->boxId >= 0) {
    _choseHero = box->myData;
    strip_->setSwitch(false);
  } else {
    _choseHero = Value::null();
  }
  buildList();
}

void EquipWorkPage::onBagChange(const platform::Args&) {
  readStore();
  buildList();
  // The rows are new objects after buildList, so the open one has to be looked up again by its bag
  // id.
  reopen(_showItemId);
}

void EquipWorkPage::openChild(const std::string& name, const Value& payload) {
  // Whoever ends the child must turn touches on again: onChildClose does so, and so does reopen.
  allowTouches(false);
  _enterModName = name;
  core::ModuleManager::enterModule(name, payload);
}

void EquipWorkPage::closeChild() {
  if (_enterModName.empty()) return;
  const std::string name = _enterModName;
  // Cleared before the module is destroyed, so a CHILD_MOD_CLOSE raised by that finds no name and
  // onChildClose returns at once.
  _enterModName.clear();
  if (auto m = core::ModuleManager::getModule(name, false)) m->destroy();
}

void EquipWorkPage::onShowEquip(const platform::Args& a) {
  if (destroyed_) return;
  openChild(EQUIP_INFO, payloadOf(a));
}

void EquipWorkPage::onChangeEquip(const platform::Args& a) {
  if (destroyed_) return;
  // The current child has to go first: openChild overwrites `_enterModName`, after which
  // closeChild could no longer find the old one.
  closeChild();
  openChild(EQUIP_LIST, payloadOf(a));
}

void EquipWorkPage::onChildClose(const platform::Args&) {
  // The message reaches every listener, so a page that has no child of its own open ignores it.
  if (destroyed_ || _enterModName.empty()) return;
  allowTouches(true);
  closeChild();
}

void EquipWorkPage::onChoseEquip(const platform::Args& a) {
  if (destroyed_) return;
  // Forgets the child without destroying it, and a CHILD_MOD_CLOSE that follows is then ignored.
  // That is why touches must come back here, through reopen or in the failure branch.
  _enterModName.clear();
  const Value p = payloadOf(a);
  const Value id = p.isObject() ? p.get("itemId") : Value();
  if (!id.isNumber() && !id.isString()) {
    JH_TRACE("equip", "chose_equip without an item id");
    allowTouches(true);
    return;
  }
  reopen(id.toInt());
}

void EquipWorkPage::onReply(const platform::Args& a) {
  if (destroyed_) return;
  const Value reply = payloadOf(a);
  if (!reply.isObject()) {
    JH_TRACE("equip", "reply ", replyId_, " is not an object");
    return;
  }
  const Value err = reply.get("err");
  // Other errors and successful replies pass without effect here.
  if (!err.isString() || err.toText() != "need_yb") return;
  auto alert = std::make_shared<GotoRechargeAlert>();
  // Centres the alert on a 640 x 960 screen: a frame of 500 x 400 goes to (70, 280).
  alert->setPosition((640 - alert->frame->panelWidth()) / 2, (960 - alert->frame->panelHeight()) / 2);
  core::Layer3DManager::getInstance().addToAlertLayer(alert);
}

void EquipWorkPage::send(const Value& request) {
  // Without a link the request is dropped, not kept for later.
  if (auto* link = core::net::GameNet::myLink()) link->sendMsg(request);
}

void EquipWorkPage::allowTouches(bool on) { setTouchable(on); }

void EquipWorkPage::destroy() {
  if (destroyed_) return;
  // Set before closeChild, because the listeners are still registered then and a message raised by
  // the closing child must find the page already marked.
  destroyed_ = true;
  closeChild();
  using core::MessageManager;
  using core::MsgFunc;
  // The list and the strip exist only once build has run, so destroy allows for a page that was
  // never built.
  if (list_)
    list_->removeEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &EquipWorkPage::onListTouch));
  if (strip_)
    strip_->area()->removeEventListener(TeamArea::HERO_CHANGE,
                                        platform::EventListener(this, &EquipWorkPage::onHeroChange));
  MessageManager::removeListener(SHOW_EQUIP, MsgFunc(this, &EquipWorkPage::onShowEquip));
  MessageManager::removeListener(CHANGE_EQUIP, MsgFunc(this, &EquipWorkPage::onChangeEquip));
  MessageManager::removeListener(events::ModuleMsgEvent::CHILD_MOD_CLOSE, MsgFunc(this, &EquipWorkPage::onChildClose));
  MessageManager::removeListener(CHOSE_EQUIP, MsgFunc(this, &EquipWorkPage::onChoseEquip));
  MessageManager::removeListener(DataEvent::BAG_DATA_CHANGE, MsgFunc(this, &EquipWorkPage::onBag));
  if (!replyId_.empty()) MessageManager::removeListener(replyId_, MsgFunc(this, &EquipWorkPage::onReply));
  _listArr.clear();
  View::destroy();
}

}  // namespace modules::common
