/*
 * Lets the player choose a source and a target piece, shows what the inheritance would give and
 * sends it to the server. A touch on a slot opens the chooser module, whose close message brings
 * the piece back to onChildClose; once both sides are filled, the result is drawn and a preview
 * requested. The preview reply corrects the level shown, and the extend reply empties the page.
 * Bus listeners added in the constructor are removed in destroy(), and destroyed_ makes late calls
 * do nothing.
 */
#include "modules/equipExtend/ui/EquipExtendUI.h"

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/net/GameNet.h"
#include "data/DataManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/common/Holds.h"
#include "modules/common/KitSupport.h"
#include "modules/common/WaitBar.h"
#include "platform/anim/Juggler.h"
#include "platform/display/TouchEvent.h"
#include "platform/util/Trace.h"

namespace modules::equipExtend {

using common::holds;
using core::MessageManager;
using core::MsgFunc;
using platform::EventListener;
using platform::Value;

namespace {

constexpr double kUseX = 80, kNextX = 420, kSlotY = 250, kSlot = 90, kResultX = 250, kResultY = 500;
// Replies carry the request's numbers in their names: mod 6, act 13 is answered by "06013", and
// act 14 by "06014".
constexpr const char* kPreviewReply = "06013";
constexpr const char* kExtendReply = "06014";

// A side without a piece gives an empty list, so callers need no check of their own.
Value gemsOf(const Value& piece) {
  return piece.isObject() ? data::DataManager::getGemDataByData(piece.get("inlay_attr")) : Value::array();
}

}  // namespace

EquipExtendUI::EquipExtendUI(Value) {
  setName("equipExtendUI");
  // Index 0 holds the source's id and index 1 the target's, with 0 for none: choosing piece 501 as
  // source gives [501, 0].
  _cannotChoseArr = Value::array({0, 0});
  _pageBg = std::make_shared<common::CommonBg>(640, 619);
  _pageBg->setY(200);
  addChild(_pageBg);
  addChild(common::kit::text(200, 30, "选择原装备", kUseX - 40, 215, platform::text::HAlign::Center, 22));
  addChild(common::kit::text(200, 30, "选择新装备", kNextX - 40, 215, platform::text::HAlign::Center, 22));
  auto slot = [&](const char* name, double x) {
    auto img = common::kit::image("heroBoxBg");
    img->setName(name);
    img->setSize(kSlot, kSlot);
    img->setPosition(x, kSlotY);
    addChild(img);
    return img;
  };
  _useBox = slot("useBox", kUseX);
  _nextBox = slot("nextBox", kNextX);
  _useGems = std::make_shared<GemArea>();
  // Right of the slot with a gap of 10: 80 + 90 + 10 puts the source's gems at x 180.
  _useGems->setPosition(kUseX + kSlot + 10, kSlotY);
  addChild(_useGems);
  _nextGems = std::make_shared<GemArea>();
  _nextGems->setPosition(kNextX + kSlot + 10, kSlotY);
  addChild(_nextGems);

  // The arrow fades in while sliding right, then starts over transparent.
  _arrow = common::kit::image("pos_big");
  _arrow->setName("pos_big");
  _arrow->setPosition(260, kSlotY + 25);
  _arrow->setAlpha(0);
  addChild(_arrow);
  arrowTween_ = platform::Tween::create(0.9);
  arrowTween_->animate(_arrow, &platform::DisplayObject::alpha, &platform::DisplayObject::setAlpha, 1.0);
  // Each round runs from x 260 to 310 in 0.9 seconds. The repetition has no end of its own, so
  // destroy() has to take the tween off the juggler.
  arrowTween_->animate(_arrow, &platform::DisplayObject::x, &platform::DisplayObject::setX, _arrow->x() + 50);
  arrowTween_->setRepeatCount(0);
  platform::Juggler::main().add(arrowTween_);

  addChild(common::kit::text(640, 34, "继承结果预览", 0, 400, platform::text::HAlign::Center, 26, 0xFFE400));
  addChild(common::kit::text(640, 30, "继承结果（已嵌宝石不会消失）", 0, 450, platform::text::HAlign::Center, 20));
  _resultGems = std::make_shared<GemArea>();
  _resultGems->setPosition(kResultX + kSlot + 10, kResultY);
  addChild(_resultGems);
  _swapGem = std::make_shared<common::ChoseBox>(1);
  _swapGem->setName("swapGem");
  _swapGem->setPosition(kResultX, 630);
  _swapGem->setChose();
  _swapGem->_nowChoseNum = 0;
  _swapGem->addEventListener(common::ChoseBox::CHOSE_CHANGE, EventListener(this, &EquipExtendUI::onSwap));
  addChild(_swapGem);
  addChild(common::kit::text(160, 30, "交换宝石", kResultX + 50, 635, platform::text::HAlign::Left, 22));
  _extendBtn = std::make_shared<common::KitButton>("globalBtn1", true, 200, 760, "继承");
  _extendBtn->sname = "extendBtn";
  _extendBtn->setName("extendBtn");
  addChild(_extendBtn);
  _resetBtn = std::make_shared<common::KitButton>("globalBtn1", true, 440, 760, "重置");
  _resetBtn->sname = "resetBtn";
  _resetBtn->setName("resetBtn");
  addChild(_resetBtn);

  // One listener on the page serves the slots, the pieces drawn over them and both buttons;
  // onTouch sorts them out by target.
  addEventListener(platform::TouchEvent::TOUCH, EventListener(this, &EquipExtendUI::onTouch));
  MessageManager::addListener(events::ModuleMsgEvent::CHILD_MOD_CLOSE,
                              MsgFunc(this, &EquipExtendUI::onChildClose));
  MessageManager::addListener(kPreviewReply, MsgFunc(this, &EquipExtendUI::onPreview));
  MessageManager::addListener(kExtendReply, MsgFunc(this, &EquipExtendUI::onExtended));
}

void EquipExtendUI::onTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te || destroyed_) return;
  // Acts when the finger lifts, so one tap opens one chooser or sends one request.
  const platform::Touch* t = te->getTouch(this, platform::TouchPhase::Ended);
  if (!t) return;
  auto* target = dynamic_cast<platform::DisplayObject*>(e.target());
  // A chosen piece lies over its slot and catches the touch there, so either of them reopens the
  // chooser.
  if (holds(_useBox.get(), target) || holds(_useItem.get(), target)) {
    openChooser(SOURCE);
  } else if (holds(_nextBox.get(), target) || holds(_nextItem.get(), target)) {
    openChooser(TARGET);
  } else if (holds(_extendBtn.get(), target)) {
    // A result exists only after both pieces were chosen, and reset() clears all three together,
    // so past this line both ids can be read.
    if (!_resultItem) return;
    // onExtended takes the bar down again when the reply comes.
    common::loadingBar(true);
    send(Value::object({{"mod", 6},
                        {"act", 14},
                        {"bag_id1", _useData.get("id").toInt()},
                        {"bag_id2", _nextData.get("id").toInt()},
                        {"swap", _swapGem->_status ? 1 : 0}}));
  } else if (holds(_resetBtn.get(), target)) {
    reset();
  }
}

// Opens the piece list for one side and locks the page until onChildClose unlocks it. The recorded
// name marks that a chooser of this page is open. The ids already chosen go along as a copy, so
// later changes to the page's own array do not reach the list.
void EquipExtendUI::openChooser(int type) {
  _enterModName = EQUIP_LIST;
  setTouchable(false);
  core::ModuleManager::enterModule(
      EQUIP_LIST, Value::object({{"data", Value::object({{"cannotChoseArr", _cannotChoseArr.clone()}})}, {"type", type}}));
}

void EquipExtendUI::onChildClose(const platform::Args& a) {
  // The close message goes to every listener on the bus; with no chooser opened from here it
  // concerns another screen.
  if (destroyed_ || _enterModName.empty()) return;
  // Cleared before the list is destroyed, so a further close message during that call stops at the
  // check above.
  _enterModName.clear();
  if (auto m = core::ModuleManager::getModule(EQUIP_LIST, false)) m->destroy();
  setTouchable(true);
  const Value p = a.empty() ? Value() : a[0];
  const Value piece = p.isObject() ? p.get("data") : Value();
  if (piece.isObject()) {
    // Any value other than SOURCE counts as the target side.
    const int side = p.get("otherData").toInt() == SOURCE ? SOURCE : TARGET;
    (side == SOURCE ? _useData : _nextData) = piece;
    (*_cannotChoseArr.mutableItems())[side == SOURCE ? 0 : 1] = Value(piece.get("id").toInt());
    drawPiece(side);
  } else if (!p.isNullish()) {
    JH_TRACE("equipExtend", "child_mod_close without a piece");
  }
  // Reached also when the list closed without a piece: if both sides are still filled, the result
  // is drawn and the preview requested afresh.
  if (!_useData.isObject() || !_nextData.isObject()) return;
  // Shows the target's present level at once; the server's answer replaces it in onPreview.
  drawResult(_nextData.get("intensify_lv"));
  send(Value::object({{"mod", 6}, {"act", 13}, {"bag_id1", _useData.get("id").toInt()}, {"bag_id2", _nextData.get("id").toInt()}}));
}

// Redraws one side from its stored piece. The references pick the members of that side, so
// assigning item replaces _useItem or _nextItem itself, and the old box must leave the stage first
// or it would stay under the new one.
void EquipExtendUI::drawPiece(int side) {
  auto& item = side == SOURCE ? _useItem : _nextItem;
  const Value& piece = side == SOURCE ? _useData : _nextData;
  const auto& box = side == SOURCE ? _useBox : _nextBox;
  if (item) item->removeFromParent(true);
  item = std::make_shared<common::ItemBox>(piece, false, true);
  item->setPosition(box->x(), box->y());
  addChild(item);
  (side == SOURCE ? _useGems : _nextGems)->setData(gemsOf(piece));
}

void EquipExtendUI::drawResult(const Value& level) {
  if (_resultItem) _resultItem->removeFromParent(true);
  // Changes a copy, so the target keeps its own level: with a target at 2 and a preview of 7 the
  // result box goes from 2 to 7 while _nextData still says 2.
  Value shown = _nextData.clone();
  shown.set("intensify_lv", level);
  _resultItem = std::make_shared<common::ItemBox>(shown, false, true);
  _resultItem->setName("resultItem");
  _resultItem->setPosition(kResultX, kResultY);
  addChild(_resultItem);
  fillResultGems();
}

// With the swap box ticked the result carries the source's gems, otherwise the target's own.
void EquipExtendUI::fillResultGems() { _resultGems->setData(gemsOf(_swapGem->_status ? _useData : _nextData)); }

void EquipExtendUI::onSwap(platform::Event&) {
  // Before there is a result the tick is only remembered; drawResult reads it later through
  // fillResultGems.
  if (!destroyed_ && _resultItem) fillResultGems();
}

// Only a preview with its data, for a result still shown, changes the badge.
void EquipExtendUI::onPreview(const platform::Args& a) {
  if (destroyed_) return;
  const Value reply = a.empty() ? Value() : a[0];
  // After a reset there is no result, so a preview that arrives late is dropped here and does not
  // draw a box on the emptied page.
  if (!reply.isObject() || !reply.get("data").isObject() || !_resultItem) return;
  drawResult(reply.get("data").get("upLv"));
}

// Whatever the server answered, the page empties.
void EquipExtendUI::onExtended(const platform::Args&) {
  if (destroyed_) return;
  common::loadingBar(false);
  reset();
}

// Empties both sides and the result, and frees both ids for the chooser again. The tick on the
// swap box stays as the player left it.
void EquipExtendUI::reset() {
  for (auto* item : {&_useItem, &_nextItem, &_resultItem}) {
    if (*item) (*item)->removeFromParent(true);
    // item points at the member, so this empties the member itself; a null _resultItem is what
    // disables the extend button and late previews.
    item->reset();
  }
  for (const auto& g : {_useGems, _nextGems, _resultGems}) g->setData(Value());
  _useData = Value::null();
  _nextData = Value::null();
  _cannotChoseArr = Value::array({0, 0});
}

void EquipExtendUI::send(const Value& request) {
  // Without a connection the request is dropped.
  if (auto* link = core::net::GameNet::myLink()) link->sendMsg(request);
}

void EquipExtendUI::destroy() {
  // A second call does nothing; the flag is set before the teardown, so handlers reached during it
  // return early.
  if (destroyed_) return;
  destroyed_ = true;
  // The juggler would otherwise go on running the endless tween for a page that is gone.
  platform::Juggler::main().removeTweens(_arrow.get());
  // A chooser still open was opened for this page and closes with it; clearing the name first
  // makes onChildClose ignore its message.
  if (!_enterModName.empty()) {
    _enterModName.clear();
    if (auto m = core::ModuleManager::getModule(EQUIP_LIST, false)) m->destroy();
  }
  removeEventListener(platform::TouchEvent::TOUCH, EventListener(this, &EquipExtendUI::onTouch));
  _swapGem->removeEventListener(common::ChoseBox::CHOSE_CHANGE, EventListener(this, &EquipExtendUI::onSwap));
  MessageManager::removeListener(events::ModuleMsgEvent::CHILD_MOD_CLOSE,
                                 MsgFunc(this, &EquipExtendUI::onChildClose));
  MessageManager::removeListener(kPreviewReply, MsgFunc(this, &EquipExtendUI::onPreview));
  MessageManager::removeListener(kExtendReply, MsgFunc(this, &EquipExtendUI::onExtended));
  View::destroy();
}

}  // namespace modules::equipExtend
