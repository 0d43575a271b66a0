/*
 * Drives the swap window from the choice of heroes to the server's answer. A touched slot opens
 * the hero picker with its slot number, and the picker's close message brings that number back
 * with the hero. The swap button sends both ids and sets pending_, which blocks a second request
 * until a refusal, a timeout or a hero data change clears it. The constructor's message listeners
 * are released in destroy(), while the reply listener lives only as long as a wait.
 */
#include "modules/swapMind/ui/SwapMindUI.h"

#include <numbers>

#include "core/ILoadingBar.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "events/DataEvent.h"
#include "events/ModuleMsgEvent.h"
#include "modules/common/KitSupport.h"
#include "modules/common/PageHead.h"
#include "modules/common/PublicMsgBox.h"
#include "modules/common/SectNet.h"
#include "modules/common/WaitBar.h"
#include "modules/swapMind/SwapMind.h"
#include "platform/anim/Juggler.h"
#include "platform/display/TouchEvent.h"
#include "platform/util/Trace.h"

namespace modules::swapMind {

using core::MessageManager;
using core::MsgFunc;
using platform::TouchEvent;
using platform::Value;

namespace {
constexpr const char* kReply = "03013";
constexpr double kTurn = 2 * std::numbers::pi;

platform::ImagePtr centred(const char* name, double w = 0, double h = 0) {
  auto img = common::kit::imageFrom(&SwapMind::assetManager(), name);
  // A zero width keeps the picture's own size; of the pictures made here, only rightBg passes one.
  if (w > 0 && img->texture()) img->setSize(w, h);
  // Pivot in texture space, so a resized disc still turns about its middle.
  if (auto tex = img->texture()) {
    img->setPivotX(tex->width() / 2);
    img->setPivotY(tex->height() / 2);
  }
  img->setPosition(SwapMindUI::CENTRE_X, SwapMindUI::CENTRE_Y);
  img->setTouchable(false);
  return img;
}
}  // namespace

SwapMindUI::SwapMindUI() {
  setName("swapMindUI");
  _pageBg = std::make_shared<common::CommonBg>(640, 860);
  _pageBg->setPosition(0, 100);
  addChild(_pageBg);
  _title = common::kit::text(240, 40, "领悟转换", 200, 140, platform::text::HAlign::Center, 30, 0xFFFFFF);
  addChild(_title);
  _closeBtn = common::addCloseImage(*this, 560, 127, platform::EventListener(this, &SwapMindUI::onClose), 60);
  _tip = common::kit::text(560, 30, "可以将任意两个侠客的领悟成果互换", 40, 200,
                           platform::text::HAlign::Center, 22, 0xFFFFFF);
  addChild(_tip);

  _rightShadow = centred("rightShadow");
  _leftPanel = centred("leftPanel");
  _rightBg = centred("rightBg", 325, 325);
  _text1 = common::kit::imageFrom(&SwapMind::assetManager(), "text1");
  _text1->setPosition(CENTRE_X - 130, CENTRE_Y - 20);
  _text2 = common::kit::imageFrom(&SwapMind::assetManager(), "text2");
  _text2->setPosition(CENTRE_X + 40, CENTRE_Y - 20);
  _leftPos = centred("left_pos");
  _rightPos = centred("right_pos");
  for (const auto& img : {_rightShadow, _leftPanel, _rightBg, _text1, _text2, _leftPos, _rightPos}) {
    img->setTouchable(false);
    addChild(img);
  }
  // The shadow and the left panel take 10 seconds for a full turn, in opposite directions; the
  // right disc takes 5.
  turn(_rightShadow, -kTurn, 10, true);
  turn(_leftPanel, kTurn, 10, true);
  turn(_rightBg, kTurn, 5, true);

  _box1 = std::make_shared<SwapMindChoseBox>(1);
  _box1->setPosition(40, 250);
  _box2 = std::make_shared<SwapMindChoseBox>(2);
  _box2->setPosition(490, 580);
  for (const auto& b : {_box1, _box2}) {
    b->addEventListener(TouchEvent::TOUCH, platform::EventListener(this, &SwapMindUI::onSlotTouch));
    addChild(b);
  }
  _swapBtn = std::make_shared<common::KitButton>("globalBtn2", true, 260, 780, "转换");
  _swapBtn->addEventListener(TouchEvent::TOUCH, platform::EventListener(this, &SwapMindUI::onSwap));
  addChild(_swapBtn);

  MessageManager::addListener(events::ModuleMsgEvent::HERO_LIST_CLOSE, MsgFunc(this, &SwapMindUI::onPickerClose));
  MessageManager::addListener(events::DataEvent::HERO_DATA_CHANGE, MsgFunc(this, &SwapMindUI::onHeroChange));
}

void SwapMindUI::turn(const platform::ImagePtr& img, double by, double seconds, bool forever) {
  auto t = platform::Tween::create(seconds);
  // The target is counted from the rotation at the moment of the call: a marker standing at 0 and
  // given half a turn is sent to pi.
  t->animate(img, &platform::DisplayObject::rotation, &platform::DisplayObject::setRotation, img->rotation() + by);
  t->bindLife(lifeToken());
  if (forever) t->setRepeatCount(0);
  platform::Juggler::main().add(t);
  // Each tween is kept here until destroy() takes it off the juggler.
  _turns.push_back(t);
}

void SwapMindUI::onSlotTouch(platform::Event& e) {
  const auto* te = TouchEvent::cast(e);
  auto* box = dynamic_cast<SwapMindChoseBox*>(e.currentTarget());
  // While _enterModName holds a name, further touches on either slot are ignored.
  if (!te || !box || !te->getTouch(box, platform::TouchPhase::Began) || !_enterModName.empty()) return;
  // Heroes of both slots go in, the touched slot's own included; an empty slot holds null and adds
  // nothing.
  Value excluded = Value::array();
  for (const auto& b : {_box1, _box2})
    if (b->_heroData.isObject()) excluded.push(b->_heroData);
  _enterModName = core::ModuleName::HERO_LIST;
  // Touch stays off until the host turns it back on when the picker closes.
  setTouchable(false);
  // The slot number travels in otherData and comes back in the picker's answer, where
  // onPickerClose() uses it to find the box.
  const int slot = box == _box1.get() ? 1 : 2;
  core::ModuleManager::enterModule(
      core::ModuleName::HERO_LIST,
      Value::object({{"data", Value::object({{"cannotChoseArr", excluded}, {"type", 2}, {"otherData", Value::array({slot})}})}}));
}

void SwapMindUI::onPickerClose(const platform::Args& a) {
  const Value answer = a.empty() ? Value() : a[0];
  // An answer without a hero object leaves both slots as they were.
  if (!answer.isObject() || !answer["data"].isObject()) return;
  const auto slot = answer["otherData"][0].toInt();
  if (slot == 1) _box1->setHeroBox(answer["data"]);
  else if (slot == 2) _box2->setHeroBox(answer["data"]);
  else JH_TRACE("swapMind", "picker answer for no slot");
}

void SwapMindUI::onSwap(platform::Event& e) {
  const auto* te = TouchEvent::cast(e);
  if (!te || !te->getTouch(_swapBtn.get(), platform::TouchPhase::Began) || pending_) return;
  if (!_box1->_heroData.isObject() || !_box2->_heroData.isObject()) {
    common::PublicMsgBox::send("请选择两个需要转换的侠客");
    return;
  }
  // Set before the request goes out, because onHeroChange() and onBarTimedOut() do nothing while
  // it is false.
  pending_ = true;
  if (auto* bar = common::waitBar()) {
    bar->setTimeout(core::ILoadingBar::PUSH_WAIT_MS);
    bar->timedOut().add(platform::Callback<>(this, &SwapMindUI::onBarTimedOut));
    bar->show();
  }
  // Listening starts before the request is sent, so that even an immediate refusal is heard.
  MessageManager::addListener(kReply, MsgFunc(this, &SwapMindUI::onReply));
  common::sendRequest(Value::object(
      {{"mod", 3}, {"act", 13}, {"hero_id1", _box1->_heroData["id"]}, {"hero_id2", _box2->_heroData["id"]}}));
}

// Closes the wait after a refusal, a hero change or in destroy(). The reply listener and the bar's
// timeout callback are both taken off here, as onSwap() adds them again for the next request.
void SwapMindUI::endPending() {
  pending_ = false;
  MessageManager::removeListener(kReply, MsgFunc(this, &SwapMindUI::onReply));
  if (auto* bar = common::waitBar()) {
    bar->timedOut().remove(platform::Callback<>(this, &SwapMindUI::onBarTimedOut));
    bar->hide();
  }
}

void SwapMindUI::onReply(const platform::Args& a) {
  const Value reply = a.empty() ? Value() : a[0];
  // Without `err` the hero push completes the swap.
  if (reply["err"].isNullish()) return;
  endPending();
}

// Clears the wait as endPending() does, but without hiding the bar, whose own timeout led here.
void SwapMindUI::onBarTimedOut() {
  if (!pending_) return;
  pending_ = false;
  MessageManager::removeListener(kReply, MsgFunc(this, &SwapMindUI::onReply));
  if (auto* bar = common::waitBar()) bar->timedOut().remove(platform::Callback<>(this, &SwapMindUI::onBarTimedOut));
}

void SwapMindUI::onHeroChange(const platform::Args&) {
  // A hero change outside a wait is no answer to a swap, so the slots are left alone.
  if (!pending_) return;
  endPending();
  for (const auto& b : {_box1, _box2}) {
    // The slots still hold the heroes as they were picked, so each is read again by id to show its
    // new points; if the store has no such hero, the old data stays.
    const Value stored = data::DataManager::getHeroDataById(b->_heroData["id"]);
    b->setHeroBox(stored.isObject() ? stored : b->_heroData);
  }
  common::PublicMsgBox::send("转换成功");
  turn(_leftPos, kTurn / 2, 1, false);
  turn(_rightPos, kTurn / 2, 1, false);
}

void SwapMindUI::onClose(platform::Event& e) {
  const auto* te = TouchEvent::cast(e);
  // Closing waits for the finger to lift, while the slots and the swap button act as soon as it
  // touches.
  if (!te || !te->getTouch(_closeBtn.get(), platform::TouchPhase::Ended)) return;
  MessageManager::dispatch(events::ModuleMsgEvent::CHILD_MOD_CLOSE);
}

// A wait still open is closed before the base teardown, so that neither the message bus nor the
// bar keeps a callback into this view.
void SwapMindUI::destroy() {
  MessageManager::removeListener(events::ModuleMsgEvent::HERO_LIST_CLOSE, MsgFunc(this, &SwapMindUI::onPickerClose));
  MessageManager::removeListener(events::DataEvent::HERO_DATA_CHANGE, MsgFunc(this, &SwapMindUI::onHeroChange));
  if (pending_) endPending();
  for (const auto& t : _turns) platform::Juggler::main().remove(t.get());
  _turns.clear();
  core::View::destroy();
}

}  // namespace modules::swapMind
