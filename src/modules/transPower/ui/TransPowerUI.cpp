/*
 * Runs a transfer as two server calls. Choosing a source in the picker sends the preview request,
 * whose reply changes only the target's right-hand level; the button then asks for confirmation
 * and sends the transfer, whose reply sets both levels and clears the source. The two pending
 * flags, the shared wait bar and the veil hold the state in between, and a reply or a time-out
 * releases them. Each reply listener is added just before its request and removed by the reply or
 * by destroy.
 */
#include "modules/transPower/ui/TransPowerUI.h"

#include <cmath>

#include "core/ILoadingBar.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "events/DataEvent.h"
#include "events/ModuleMsgEvent.h"
#include "modules/common/KitSupport.h"
#include "modules/common/LockLayer.h"
#include "modules/common/PageHead.h"
#include "modules/common/PublicMsgBox.h"
#include "modules/common/SectNet.h"
#include "modules/common/VeiledQuestion.h"
#include "modules/common/WaitBar.h"
#include "modules/transPower/TransPower.h"
#include "platform/anim/Juggler.h"
#include "platform/display/TouchEvent.h"
#include "platform/util/Trace.h"

namespace modules::transPower {

using core::MessageManager;
using core::ModuleName;
using core::MsgFunc;
using platform::Event;
using platform::EventListener;
using platform::TouchEvent;
using platform::Value;
using platform::text::HAlign;

namespace {
constexpr const char* kPreview = "03010";
constexpr const char* kTransfer = "03011";
constexpr double kFrameX = 90, kFrameY = 360, kFrameSize = 120;
constexpr double kTargetX = 430, kTargetY = 360;

// Without a wait bar the request still goes out, and its reply alone ends the wait.
void showBar(TransPowerUI* ui, void (TransPowerUI::*onTimedOut)()) {
  if (auto* bar = common::waitBar()) {
    bar->timedOut().add(platform::Callback<>(ui, onTimedOut));
    bar->show();
  }
}
void hideBar() {
  if (auto* bar = common::waitBar()) bar->hide();
}
// True just for the press itself, so moving or lifting the finger does not act a second time. A
// null object, such as a source head not yet chosen, gives false.
bool began(const Event& e, const platform::DisplayObject* on) {
  const auto* te = TouchEvent::cast(e);
  return te && on && te->getTouch(on, platform::TouchPhase::Began);
}
}  // namespace

TransPowerUI::TransPowerUI(Value args) {
  setName("transPowerUI");
  if (auto info = core::ModuleManager::getModule(ModuleName::HERO_INFO, false)) info->destroy();
  _targetData = args["data"]["heroData"];
  if (!_targetData.isObject()) {
    JH_TRACE("transPower", "opened without a target hero");
    // An empty record lets the page build and the later reads of id, level and is_main go through
    // the same value.
    _targetData = Value::object();
  }
  const bool main = _targetData["is_main"].toInt() == 1;
  const std::string level = common::kit::field(_targetData, "hero_lv");

  _pageBg = std::make_shared<common::CommonBg>(640, 860);
  _pageBg->setPosition(0, 100);
  addChild(_pageBg);
  _title = common::kit::text(240, 40, "传功", 200, 140, HAlign::Center, 30, 0xFFFFFF);
  addChild(_title);
  _closeBtn = common::addCloseImage(*this, 560, 127, EventListener(this, &TransPowerUI::onClose), 60);
  _line1 = common::kit::text(560, 30, "传功可以将某个侠客经验的100%转移到另一个侠客", 40, 210, HAlign::Center, 22, 0xFFFFFF);
  _line2 = common::kit::text(560, 30, "侠客传功后不会消失", 40, 250, HAlign::Center, 22, 0xFFFFFF);
  addChild(_line1);
  addChild(_line2);

  _sourceLabel = common::kit::text(200, 30, "选择传功侠客", kFrameX - 40, kFrameY - 40, HAlign::Center, 22, 0xFFFFFF);
  addChild(_sourceLabel);
  _sourceFrame = common::kit::image("heroBoxBg");
  _sourceFrame->setSize(kFrameSize, kFrameSize);
  _sourceFrame->setPosition(kFrameX, kFrameY);
  _sourceFrame->addEventListener(TouchEvent::TOUCH, EventListener(this, &TransPowerUI::onFrameTouch));
  addChild(_sourceFrame);

  _targetHead = std::make_shared<common::TeamHeadBox>(_targetData, 5);
  _targetHead->setPosition(kTargetX, kTargetY);
  _targetHead->setTouchable(false);
  addChild(_targetHead);
  // The main hero goes by the player's own user_name from role_data, other heroes by the record's
  // hero_name.
  const std::string name = main ? common::kit::field(data::DataManager::getData("role_data"), "user_name")
                                : common::kit::field(_targetData, "hero_name");
  _targetName = common::kit::text(200, 30, name, kTargetX - 40, kTargetY - 40, HAlign::Center, 22, 0xFFFFFF);
  addChild(_targetName);
  _nowLevel = common::kit::text(90, 30, level + "级", kTargetX - 60, kTargetY + 140, HAlign::Right, 22, 0xFFFFFF);
  _levelArrow = common::kit::imageFrom(&TransPower::assetManager(), "levelArrow");
  _levelArrow->setPosition(kTargetX + 40, kTargetY + 142);
  _levelArrow->setTouchable(false);
  // Both labels start at the present level; a preview moves only this green one.
  _newLevel = common::kit::text(90, 30, level + "级", kTargetX + 90, kTargetY + 140, HAlign::Left, 22, 0x00FF00);
  addChild(_nowLevel);
  addChild(_levelArrow);
  addChild(_newLevel);

  _driftArrow = common::kit::imageFrom(&TransPower::assetManager(), "transArrow");
  _driftArrow->setPosition(ARROW_X, ARROW_Y);
  _driftArrow->setAlpha(0);
  _driftArrow->setTouchable(false);
  addChild(_driftArrow);
  // Each round starts again from the left, transparent.
  _drift = platform::Tween::create(ARROW_SECONDS);
  // One round takes 0.9 seconds and moves the arrow from x 270 to 320 while it fades in from alpha
  // 0 to 1.
  _drift->animate(_driftArrow, &platform::DisplayObject::x, &platform::DisplayObject::setX, ARROW_X + ARROW_DRIFT);
  _drift->animate(_driftArrow, &platform::DisplayObject::alpha, &platform::DisplayObject::setAlpha, 1.0);
  _drift->setRepeatCount(0);
  _drift->bindLife(lifeToken());
  platform::Juggler::main().add(_drift);

  _transBtn = std::make_shared<common::KitButton>("globalBtn2", true, 260, 700, "传功");
  _transBtn->addEventListener(TouchEvent::TOUCH, EventListener(this, &TransPowerUI::onTrans));
  addChild(_transBtn);
  // Added last so that the veil and the question lie above the page. The source head comes later
  // but is inserted further down, next to its frame.
  _lockLayer = std::make_shared<platform::Sprite>();
  addChild(_lockLayer);

  buildExclusions();
  MessageManager::addListener(events::ModuleMsgEvent::HERO_LIST_CLOSE, MsgFunc(this, &TransPowerUI::onPickerClose));
  MessageManager::addListener(events::DataEvent::HERO_DATA_CHANGE, MsgFunc(this, &TransPowerUI::buildExclusions));
}

// Starts afresh on each hero data change. The target comes first, as it cannot give to itself,
// then the heroes of level 1 or below and the main hero: a level 1 hero is listed, a level 2 hero
// is not unless is_main is 1. If the hero list is no array, the target alone is excluded.
void TransPowerUI::buildExclusions(const platform::Args&) {
  _cannotChoseArr = Value::array();
  _cannotChoseArr.push(_targetData);
  const Value heroes = data::DataManager::heroList();
  if (!heroes.isArray()) return;
  for (const Value& h : heroes.items())
    if (h.isObject() && (h["hero_lv"].toInt() <= 1 || h["is_main"].toInt() == 1)) _cannotChoseArr.push(h);
}

void TransPowerUI::openPicker() {
  // A main hero as target stops here, so no source can be chosen and the transfer button keeps
  // answering NO_SOURCE.
  if (_targetData["is_main"].toInt() == 1) return common::PublicMsgBox::send(NO_MAIN);
  // The host closes the picker by this name and gives the page its touch back, so the name must be
  // set before the picker is entered.
  _enterModName = ModuleName::HERO_LIST;
  setTouchable(false);
  core::ModuleManager::enterModule(
      ModuleName::HERO_LIST, Value::object({{"data", Value::object({{"cannotChoseArr", _cannotChoseArr}, {"type", 1}})}}));
}

void TransPowerUI::onFrameTouch(Event& e) {
  if (began(e, _sourceFrame.get())) openPicker();
}

void TransPowerUI::onSourceTouch(Event& e) {
  if (began(e, _sourceHead.get())) openPicker();
}

// The head and the record go together, since onTrans judges by the record whether a source is
// chosen.
void TransPowerUI::dropSource() {
  if (_sourceHead) _sourceHead->removeFromParent(true);
  _sourceHead.reset();
  _sourceData = Value();
}

void TransPowerUI::onPickerClose(const platform::Args& a) {
  // The old choice goes first, so a picker closed without a hero leaves the frame empty and sends
  // nothing.
  dropSource();
  const Value chosen = a.empty() ? Value() : a[0]["data"];
  if (!chosen.isObject()) return;
  _sourceData = chosen;
  _sourceHead = std::make_shared<common::TeamHeadBox>(chosen, 5);
  _sourceHead->setPosition(kFrameX, kFrameY);
  _sourceHead->addEventListener(TouchEvent::TOUCH, EventListener(this, &TransPowerUI::onSourceTouch));
  addChildAt(_sourceHead, getChildIndex(_sourceFrame.get()) + 1);
  // Frame and head both open the picker, so both stay locked until the preview's reply or
  // time-out; a second choice cannot overlap the first request.
  _sourceFrame->setTouchable(false);
  _sourceHead->setTouchable(false);
  _previewPending = true;
  showBar(this, &TransPowerUI::onBarTimedOut);
  // Listening starts before the request is sent, so the reply finds its handler. In the request
  // hero_id1 is the giver and hero_id2 the receiver.
  MessageManager::addListener(kPreview, MsgFunc(this, &TransPowerUI::onPreview));
  common::sendRequest(Value::object(
      {{"mod", 3}, {"act", 10}, {"hero_id1", _sourceData["id"]}, {"hero_id2", _targetData["id"]}}));
}

// Takes a number or text that reads as one: 35 and "35" both show as "35级". Anything else leaves
// the labels as they are. The flag is true after a real transfer, when the new level is also the
// present one.
void TransPowerUI::showLevels(const Value& reply, bool both) {
  const Value level = reply["data"]["newLevel"];
  const bool number = level.isNumber() || (level.isString() && !level.toText().empty() && !std::isnan(level.toNumber()));
  if (!number) {
    // A reply with no data at all is passed over quietly; only data without a usable level is
    // traced.
    if (!reply["data"].isNullish()) JH_TRACE("transPower", "a level reply without a number");
    return;
  }
  const std::string text = platform::numberToText(level.toNumber()) + "级";
  _newLevel->setText(text);
  if (both) _nowLevel->setText(text);
}

void TransPowerUI::onPreview(const platform::Args& a) {
  MessageManager::removeListener(kPreview, MsgFunc(this, &TransPowerUI::onPreview));
  _previewPending = false;
  hideBar();
  _sourceFrame->setTouchable(true);
  // A reply that comes after the time-out may find the source already dropped, hence the check.
  if (_sourceHead) _sourceHead->setTouchable(true);
  showLevels(a.empty() ? Value() : a[0], false);
}

void TransPowerUI::onTrans(Event& e) {
  // The open question blocks a second one; once it is confirmed and gone, the pending flag takes
  // over until the reply or the time-out.
  if (!began(e, _transBtn.get()) || _alert || _transferPending) return;
  if (!_sourceData.isObject()) return common::PublicMsgBox::send(NO_SOURCE);
  auto q = common::askOverHud(*_lockLayer, ASK, EventListener(this, &TransPowerUI::onAlertOk),
                              EventListener(this, &TransPowerUI::onAlertClose));
  // Veil and question are held apart because a confirmed question goes at once, while the veil
  // stays until the transfer ends.
  _veil = q.veil;
  _alert = q.alert;
}

void TransPowerUI::closeAlert() {
  if (_alert) _alert->removeFromParent(true);
  _alert.reset();
}

void TransPowerUI::unlock() {
  // The HUD is released only when a veil is held, so reply, time-out and destroy can each call
  // this and the release happens once per veil.
  if (_veil) {
    _veil->removeFromParent(true);
    _veil.reset();
    common::coverHud(false);
  }
}

void TransPowerUI::onAlertClose(Event&) {
  closeAlert();
  unlock();
}

void TransPowerUI::onAlertOk(Event&) {
  // Only the question goes here; the veil keeps the page and the HUD covered while the server
  // works.
  closeAlert();
  _transferPending = true;
  showBar(this, &TransPowerUI::onBarTimedOut);
  MessageManager::addListener(kTransfer, MsgFunc(this, &TransPowerUI::onTransfer));
  common::sendRequest(Value::object(
      {{"mod", 3}, {"act", 11}, {"hero_id1", _sourceData["id"]}, {"hero_id2", _targetData["id"]}}));
}

void TransPowerUI::onTransfer(const platform::Args& a) {
  unlock();
  MessageManager::removeListener(kTransfer, MsgFunc(this, &TransPowerUI::onTransfer));
  _transferPending = false;
  hideBar();
  // The giver is spent after a transfer, so the next one needs a new choice and a new preview.
  dropSource();
  showLevels(a.empty() ? Value() : a[0], true);
}

void TransPowerUI::onClose(Event& e) {
  if (began(e, _closeBtn.get())) MessageManager::dispatch(events::ModuleMsgEvent::CHILD_MOD_CLOSE);
}

// The wait gave up: the page takes taps again; a late reply is still handled.
void TransPowerUI::onBarTimedOut() {
  if (auto* bar = common::waitBar()) bar->timedOut().remove(platform::Callback<>(this, &TransPowerUI::onBarTimedOut));
  // Both requests share one bar, so the flags tell which wait ran out: the preview gives back the
  // frame and head, the transfer lifts the veil.
  if (_previewPending) {
    _previewPending = false;
    _sourceFrame->setTouchable(true);
    if (_sourceHead) _sourceHead->setTouchable(true);
  }
  if (_transferPending) {
    _transferPending = false;
    unlock();
  }
}

void TransPowerUI::destroy() {
  // The bar and the message manager live on after this page and their callbacks point at it, so
  // each one is taken off here, whether or not a request is open.
  if (auto bar = core::ModuleManager::getModule(ModuleName::LOADINGBAR, false))
    if (auto* b = dynamic_cast<core::ILoadingBar*>(bar.get()))
      b->timedOut().remove(platform::Callback<>(this, &TransPowerUI::onBarTimedOut));
  MessageManager::removeListener(events::ModuleMsgEvent::HERO_LIST_CLOSE, MsgFunc(this, &TransPowerUI::onPickerClose));
  MessageManager::removeListener(events::DataEvent::HERO_DATA_CHANGE, MsgFunc(this, &TransPowerUI::buildExclusions));
  MessageManager::removeListener(kPreview, MsgFunc(this, &TransPowerUI::onPreview));
  MessageManager::removeListener(kTransfer, MsgFunc(this, &TransPowerUI::onTransfer));
  if (_drift) platform::Juggler::main().remove(_drift.get());
  _drift.reset();
  closeAlert();
  // Closing the page in the middle of a question or transfer would otherwise leave the HUD
  // covered.
  unlock();
  core::View::destroy();
}

}  // namespace modules::transPower
