/*
 * Lets a hero comprehend passive skills on a wheel and pick the one to use. A study request's
 * reply updates `_hero` and starts the spin; when the spin ends, the wheel is rebuilt from `_hero`
 * and the stop slot's text is shown. Tapping a slot selects it, and the change button sends that
 * choice and closes the screen unless it is refused. Reply listeners are added just before a
 * request and removed on the reply or in `destroy`. From a study request until the spin ends, an
 * error arrives or the wait times out, `setUsable` keeps the screen from taking taps.
 */
#include "modules/mental/ui/MentalUI.h"

#include <cmath>

#include "conf/GameConfig.h"
#include "core/ILoadingBar.h"
#include "core/Layer3DManager.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "events/DataEvent.h"
#include "events/ModuleMsgEvent.h"
#include "modules/common/FristPayAlert.h"
#include "modules/common/GotoRechargeAlert.h"
#include "modules/common/KitSupport.h"
#include "modules/common/PageHead.h"
#include "modules/common/PublicMsgBox.h"
#include "modules/common/SectNet.h"
#include "modules/common/SkillBox.h"
#include "modules/common/WaitBar.h"
#include "modules/mental/Mental.h"
#include "platform/display/TouchEvent.h"
#include "platform/util/Trace.h"

namespace modules::mental {

using core::MessageManager;
using core::MsgFunc;
using platform::Event;
using platform::TouchEvent;
using platform::Value;
using platform::text::HAlign;

namespace {
constexpr const char* kStudyReply = "03004";
constexpr const char* kChangeReply = "03003";
constexpr int kBatchTimes = 10;
// Under the wheel, above the HUD: the buttons and, below them, the VIP hint.
constexpr double kButtonsY = 792, kVipTipY = 821;
// A four-character caption at the house size is wider than the button and would wrap.
constexpr int kUpCaptionSize = 26;

// Turns one entry of the hero's list into a slot record. A positive id with a config row gives
// that row; the rest give a record without `id`, which is how the wheel and the info panel know a
// slot holds no skill. Its type is 0 for an entry that reads as 0, otherwise -1.
Value slotRecord(const std::string& entry) {
  const auto v = Value(entry).toInt();
  if (v > 0) {
    const Value row = data::DataManager::getConfigDataById(data::DataManager::T_PASSIVE_SKILL, Value(entry));
    if (row.isObject()) return row;
  }
  // An id without a row counts as an empty slot.
  return Value::object({{"type", v == 0 ? 0 : -1}});
}

// True when a finger has just gone down on `on`; this screen acts on the press, not on the
// release.
bool began(Event& e, const platform::DisplayObject* on) {
  const auto* te = TouchEvent::cast(e);
  return te && te->getTouch(on, platform::TouchPhase::Began);
}

template <class T>
void centreOnAlertLayer(const std::shared_ptr<T>& alert) {
  // Works for alerts with a `frame` that knows its panel size: a panel 400 wide goes to x 120.
  alert->setPosition((640 - alert->frame->panelWidth()) / 2, (960 - alert->frame->panelHeight()) / 2);
  core::Layer3DManager::getInstance().addToAlertLayer(alert);
}
}  // namespace

MentalUI::MentalUI(Value args) {
  setName("mentalUI");
  const Value chosen = args["choseHero"];
  const Value stored = chosen.isObject() ? data::DataManager::getHeroDataById(chosen["id"]) : Value();
  // The stored record is preferred to the one passed in; without either, an empty object lets the
  // rest of the screen be built.
  _hero = stored.isObject() ? stored : (chosen.isObject() ? chosen : Value::object());
  _pageBg = std::make_shared<common::CommonBg>(640, 860);
  _pageBg->setPosition(0, 100);
  addChild(_pageBg);
  _title = common::kit::text(200, 40, "招式", 220, 140, HAlign::Center, 30, 0xFFFFFF);
  addChild(_title);
  _closeBtn = common::addCloseImage(*this, 560, 127, platform::EventListener(this, &MentalUI::onCloseTouch), 60);

  _mentalArea = std::make_shared<MentalArea>();
  _mentalArea->addEventListener(MentalArea::SHOW_MOVE_END, platform::EventListener(this, &MentalUI::onMoveEnd));
  addChild(_mentalArea);
  _infoBg = common::kit::imageFrom(&Mental::assetManager(), "infobg");
  _infoBg->setPosition(170, 420);
  _mentalInfo = std::make_shared<MentalInfo>();
  _mentalInfo->setPosition(200, 440);
  // The wheel comes before `showInfo`, which reads the selection made here.
  buildWheel(true);
  showInfo();

  // A negative rank counts as 0; one past the end of the colour table leaves the colour out of the
  // text.
  const auto rank = static_cast<std::size_t>(std::max<std::int64_t>(0, _hero["rank"].toInt()));
  const auto& colors = conf::GameConfig::HERO_COLOR;
  _rankText = common::kit::text(400, 30, "最高可领悟成" + std::string(rank < colors.size() ? colors[rank] : "") + "色",
                                120, 700, HAlign::Center, 22, 0xFFFFFF);
  addChild(_rankText);
  _priceText = common::kit::text(200, 30, "", 260, 735, HAlign::Left, 22, 0xFFE000);
  addChild(_priceText);
  _upBtn = std::make_shared<common::KitButton>("globalBtn2", true, 200, kButtonsY, "元宝领悟");
  if (_upBtn->_text) {
    _upBtn->_text->setFontSize(kUpCaptionSize);
    // Centred again after the size change, because the text's height depends on it.
    _upBtn->_text->setY((_upBtn->_bg->quadHeight() - _upBtn->_text->height()) / 2);
  }
  _upBtn->sname = "upBtn";
  _upBtn->addEventListener(TouchEvent::TOUCH, platform::EventListener(this, &MentalUI::onUpTouch));
  addChild(_upBtn);
  _changeBtn = std::make_shared<common::KitButton>("globalBtn2", true, 440, kButtonsY, "更换");
  _changeBtn->sname = "changeBtn";
  _changeBtn->addEventListener(TouchEvent::TOUCH, platform::EventListener(this, &MentalUI::onChangeTouch));
  addChild(_changeBtn);
  _batchBox = std::make_shared<common::ChoseBox>(1);
  _batchBox->setPosition(60, 735);
  _batchBox->addEventListener(common::ChoseBox::CHOSE_CHANGE, platform::EventListener(this, &MentalUI::onBatchChange));
  addChild(_batchBox);
  addChild(common::kit::text(60, 30, "批量", 100, 735, HAlign::Left, 22, 0xFFFFFF));
  updatePrice();
  // Added once the widgets exist, since the handler writes to `_priceText`.
  MessageManager::addListener(events::DataEvent::ROLE_DATA_CHANGE, MsgFunc(this, &MentalUI::onRoleData));
}

// Rebuilds the slots from `_hero`. On opening, the skill in use is selected; after a spin
// `onMoveEnd` selects the stop slot instead, so it passes false.
void MentalUI::buildWheel(bool selectPassive) {
  _mentalArea->reSetData();
  int selected = -1;
  const auto entries = common::kit::split(common::kit::field(_hero, "passive_skill_digestion"), ',');
  // Entries past the eighth are ignored, as the wheel has no place for them.
  for (std::size_t i = 0; i < entries.size() && i < MentalArea::METAL_STUDY_MAX_NUM; ++i) {
    const Value rec = slotRecord(entries[i]);
    auto box = std::make_shared<common::SkillBox>(_hero, rec, 0, 0, 1);
    const bool skill = rec.has("id");
    box->setTouchable(skill);
    if (skill) box->addEventListener(TouchEvent::TOUCH, platform::EventListener(this, &MentalUI::onSlotTouch));
    // Ids are compared as text. If the same skill sits in two slots, the later one is selected.
    if (skill && rec["id"].toText() == common::kit::field(_hero, "passive_skill")) selected = static_cast<int>(i);
    _mentalArea->addSkillBox(box);
  }
  if (selectPassive) _mentalArea->setChoseSkill(selected);
}

// Shows the selected slot's text, or takes the panel off when nothing is selected.
void MentalUI::showInfo() {
  auto chosen = _mentalArea->_choseBox;
  if (!chosen) {
    _infoBg->removeFromParent();
    _mentalInfo->removeFromParent();
    return;
  }
  _mentalInfo->setText(chosen->_skillData);
  addChild(_infoBg);
  addChild(_mentalInfo);
}

// The price of one comprehension as text. A lookup that answers "err" becomes an empty string,
// which callers treat as no price.
std::string MentalUI::unitPrice() const {
  const std::string p = data::DataManager::getCostNumByTypeAndTime(Value(1), Value(0));
  return p == "err" ? std::string() : p;
}

// Shows what the next tap costs, from the role data and the VIP table. With 5 free times and 2
// used it reads "免费3次"; with none left, the unit price.
void MentalUI::updatePrice() {
  const Value role = data::DataManager::getData("role_data");
  const Value rows = data::DataManager::getConfigData(data::DataManager::T_VIP_TIMES);
  std::int64_t free = 0;
  Value tipRow;
  if (rows.isArray()) {
    bool found = false;
    for (const auto& r : rows.items()) {
      if (!r.isObject() || r["code"].toInt() != 1) continue;
      // The first row for the role's VIP level sets the free times; later ones for the same level
      // are passed over.
      if (!found && r["vip_lv"].toInt() == role["vip_lv"].toInt()) {
        free = r["times"].toInt();
        found = true;
      }
      // Of the rows with a tip, the one for the highest VIP level is kept.
      if (!r["tips"].toText().empty() && (tipRow.isNullish() || r["vip_lv"].toInt() > tipRow["vip_lv"].toInt())) tipRow = r;
    }
  }
  const std::int64_t left = free - role["gest_savvy_times"].toInt();
  const std::string price = unitPrice();
  // A batch shows ten times the unit price, so "20" becomes "200", and leaves the free times out.
  if (_batch) {
    _priceText->setText(price.empty() ? "" : std::to_string(static_cast<std::int64_t>(Value(price).toNumber()) * kBatchTimes));
  } else {
    _priceText->setText(left > 0 ? "免费" + std::to_string(left) + "次" : price);
  }
  // The hint is for roles below that level and is made once; later updates leave it as it is.
  if (!_vipTip && tipRow.isObject() && tipRow["vip_lv"].toInt() > role["vip_lv"].toInt()) {
    _vipTip = common::kit::text(560, 30, tipRow["tips"].toText(), 40, kVipTipY, HAlign::Center, 20, 0xFFFFFF);
    addChild(_vipTip);
  }
}

void MentalUI::setUsable(bool on) {
  _upBtn->setTouchable(on);
  _changeBtn->setTouchable(on);
  // Turning off the screen itself also covers the slots, the batch box and the close button.
  setTouchable(on);
}

void MentalUI::onBatchChange(Event&) {
  // The box ticks and unticks itself.
  _batch = _batchBox->_status;
  _upBtn->setCaption(_batch ? "领悟10次" : "元宝领悟");
  _upBtn->sname = _batch ? "up10Btn" : "upBtn";
  updatePrice();
}

// Asks before a paid single comprehension while the third part of `cost_tips` is "0": "1|1|0"
// asks, "1|1|1" and the shorter "1|0" do not. A batch goes straight to the request.
void MentalUI::onUpTouch(Event& e) {
  if (!began(e, _upBtn.get())) return;
  const std::string tips = common::kit::field(data::DataManager::getData("role_data"), "cost_tips");
  const auto flags = common::kit::split(tips, '|');
  const bool confirmDue = flags.size() > 2 && flags[2] == "0";
  const std::string price = unitPrice();
  // Whether the next one is free is read from the label, so this search depends on the wording set
  // in `updatePrice`.
  if (!_batch && confirmDue && !price.empty() && _priceText->text().find("免费") == std::string::npos) {
    auto alert = std::make_shared<common::FristPayAlert>(static_cast<std::int64_t>(Value(price).toNumber()),
                                                         platform::Callback<Event&>(this, &MentalUI::onFristPayOk));
    centreOnAlertLayer(alert);
    return;
  }
  sendStudy();
}

void MentalUI::onFristPayOk(Event&) { sendStudy(); }

// Blocks the screen and sends the request. The reply listener is added first, so that it is in
// place whenever the answer comes.
void MentalUI::sendStudy() {
  setUsable(false);
  common::loadingBar(true);
  // The bar may be absent, in which case there is no timeout to listen to.
  if (auto* bar = common::waitBar(false)) bar->timedOut().add(platform::Callback<>(this, &MentalUI::onBarTimedOut));
  MessageManager::addListener(kStudyReply, MsgFunc(this, &MentalUI::onStudyReply));
  Value req = Value::object({{"mod", 3}, {"act", 4}, {"id", _hero["id"]}});
  // `times` is sent for a batch only.
  if (_batch) req.set("times", kBatchTimes);
  common::sendRequest(req);
}

// The wait gave up: the wheel takes taps again; a late reply is still handled.
void MentalUI::onBarTimedOut() {
  // Removed on each way out of the wait, so that the next request does not add it a second time.
  if (auto* bar = common::waitBar(false)) bar->timedOut().remove(platform::Callback<>(this, &MentalUI::onBarTimedOut));
  setUsable(true);
}

// Handles the outcome of a comprehension. An error or an unusable record gives the screen back at
// once; otherwise it stays blocked until `onMoveEnd`.
void MentalUI::onStudyReply(const platform::Args& a) {
  MessageManager::removeListener(kStudyReply, MsgFunc(this, &MentalUI::onStudyReply));
  if (auto* bar = common::waitBar(false)) bar->timedOut().remove(platform::Callback<>(this, &MentalUI::onBarTimedOut));
  common::loadingBar(false);
  const Value reply = a.empty() ? Value() : a[0];
  const Value data = reply["data"];
  // The digestion list must be a string, because `buildWheel` splits it into slots.
  const bool malformed = !data.isObject() || !data["passive_skill_digestion"].isString();
  if (!reply["err"].isNullish() || malformed) {
    if (reply["err"].toText() == "need_yb") centreOnAlertLayer(std::make_shared<common::GotoRechargeAlert>());
    if (reply["err"].isNullish()) JH_TRACE("mental", "comprehension reply without a usable record");
    setUsable(true);
    return;
  }
  // Hidden during the spin, since the text belongs to the slot selected before it.
  _infoBg->removeFromParent();
  _mentalInfo->removeFromParent();
  // The record changes only on a true `result`. The wheel keeps its old slots until the spin ends,
  // so the outcome is not seen early.
  if (data["result"].strictEquals(Value(true))) {
    _hero.set("passive_skill_digestion", data["passive_skill_digestion"]);
    _hero.set("passive_skill", data["passive_skill"]);
    data::DataManager::setHeroDataById(_hero["id"], _hero);
  }
  _tipWords = data["tipWords"];
  // The server counts slots from 1: position 3 stops at index 2. A 0 becomes -1, which the wheel
  // treats as an unknown stop.
  _mentalArea->showMove(static_cast<int>(data["position"].toInt()) - 1);
}

// Rebuilds the wheel from `_hero`, then selects the stop slot, as the new boxes start without a
// selection. A stop on a slot without a skill reads as a failure in the info panel.
void MentalUI::onMoveEnd(Event&) {
  const int stop = _mentalArea->_stopPos;
  buildWheel(false);
  _mentalArea->setChoseSkill(stop);
  if (auto chosen = _mentalArea->_choseBox) _mentalInfo->setText(chosen->_skillData);
  addChild(_infoBg);
  addChild(_mentalInfo);
  setUsable(true);
  const Value words = _tipWords;
  // Cleared before the messages go out, so that they are not shown again after a later spin.
  _tipWords = Value();
  if (words.isArray())
    for (const auto& w : words.items()) common::PublicMsgBox::send(w["words"].toText());
}

// One handler serves the whole wheel; the event's current target tells which slot was pressed.
void MentalUI::onSlotTouch(Event& e) {
  for (std::size_t i = 0; i < _mentalArea->_skillBoxArr.size(); ++i) {
    const auto& b = _mentalArea->_skillBoxArr[i];
    if (e.currentTarget() != b.get() || !began(e, b.get())) continue;
    _mentalArea->setChoseSkill(static_cast<int>(i));
    showInfo();
    return;
  }
}

void MentalUI::onChangeTouch(Event& e) {
  if (!began(e, _changeBtn.get())) return;
  auto chosen = _mentalArea->_choseBox;
  // With nothing selected, or a slot without a skill, there is nothing to send.
  if (!chosen || !chosen->_skillData.has("id")) return;
  // Kept for the reply, as another slot may be selected by the time it arrives.
  _sentSkill = chosen->_skillData["id"].toText();
  common::loadingBar(true);
  MessageManager::addListener(kChangeReply, MsgFunc(this, &MentalUI::onChangeReply));
  common::sendRequest(Value::object({{"mod", 3}, {"act", 3}, {"id", _hero["id"]}, {"skill_id", chosen->_skillData["id"]}}));
}

void MentalUI::onChangeReply(const platform::Args& a) {
  MessageManager::removeListener(kChangeReply, MsgFunc(this, &MentalUI::onChangeReply));
  common::loadingBar(false);
  const Value reply = a.empty() ? Value() : a[0];
  // A refusal changes nothing: the skill stays and the screen stays open.
  if (!reply["err"].isNullish()) return;
  _hero.set("passive_skill", Value(_sentSkill));
  data::DataManager::setHeroDataById(_hero["id"], _hero);
  // Comes last, after the record is stored, because closing may end this screen.
  MessageManager::dispatch(events::ModuleMsgEvent::CHILD_MOD_CLOSE);
}

// The free times used and the VIP level both come from the role data.
void MentalUI::onRoleData(const platform::Args&) { updatePrice(); }

void MentalUI::onCloseTouch(Event& e) {
  if (began(e, _closeBtn.get())) MessageManager::dispatch(events::ModuleMsgEvent::CHILD_MOD_CLOSE);
}

// Removes the reply and timeout listeners whether or not a request is waiting, so a late answer
// finds no handler here. The wheel is torn down before the base view.
void MentalUI::destroy() {
  MessageManager::removeListener(events::DataEvent::ROLE_DATA_CHANGE, MsgFunc(this, &MentalUI::onRoleData));
  MessageManager::removeListener(kStudyReply, MsgFunc(this, &MentalUI::onStudyReply));
  MessageManager::removeListener(kChangeReply, MsgFunc(this, &MentalUI::onChangeReply));
  if (auto* bar = common::waitBar(false)) bar->timedOut().remove(platform::Callback<>(this, &MentalUI::onBarTimedOut));
  if (_mentalArea) {
    _mentalArea->removeEventListener(MentalArea::SHOW_MOVE_END, platform::EventListener(this, &MentalUI::onMoveEnd));
    _mentalArea->destroy();
  }
  core::View::destroy();
}

}  // namespace modules::mental
