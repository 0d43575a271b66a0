/*
 * Drives the controls drawn over a battle and decides, from the battle's origin, when skipping is
 * offered and who may use it. init resets the buttons and subscribes to round events; onRound then
 * reveals the speed button, settles the skip button for that origin and unsubscribes. A tap on
 * skip passes through askSkip, and for some origins vipRefuses, before skip sends the messages
 * that end the battle. The pace is shared through FightData::FIGHT_ACCELERATE, and a refusal is
 * left in the model's isTouchVip. The countdown and result panel are made on first use and kept
 * after hiding, so being on screen is judged by their parent.
 */
#include "modules/fight/view/FightUI.h"

#include "core/CustomAssetManager.h"
#include "core/Layer3DManager.h"
#include "core/MessageManager.h"
#include "data/RoleData.h"
#include "data/VipUtils.h"
#include "events/ModuleMsgEvent.h"
#include "modules/activity/shilianta/model/ShiLianTaModel.h"
#include "modules/common/Alert.h"
#include "modules/common/PublicMsgBox.h"
#include "modules/fight/Fight.h"
#include "modules/fight/model/FightData.h"
#include "modules/fight/model/FightModel.h"
#include "modules/fight/objects/FightControl.h"
#include "modules/fight/view/FightOverUI.h"
#include "modules/fuben/model/FubenModel.h"
#include "platform/display/TouchEvent.h"

namespace modules::fight {

using core::MessageManager;
using data::VipUtils;
using events::ModuleMsgEvent;
using platform::TouchEvent;
using platform::TouchPhase;
using platform::Value;

namespace {
constexpr double kButtonsY = 900;
FightModel& model() { return FightModel::getInstance(); }
platform::TexturePtr tex(const char* name) { return Fight::assetManager().getTexture(name); }

bool fromAny(const std::string& from, std::initializer_list<const char*> origins) {
  for (const char* o : origins)
    if (from == o) return true;
  return false;
}

// The origins whose skip shows from the first action of round 2.
bool fromRoundTwo(const std::string& from) {
  return fromAny(from, {FightModel::FROM_BIWUCHANG_CAOLIAN, FightModel::FROM_BIWUCHANG_PAIMING,
                        FightModel::FROM_FUBEN_HERO, FightModel::FROM_QIANG_DIZI, FightModel::FROM_WUGONG_ZHENGDUO,
                        FightModel::FROM_XIURU, FightModel::FROM_GMD_PLAYER, FightModel::FROM_GMD});
}

// Without a record object the node counts as not passed; with one, an is_pass loosely equal to "0"
// means the same.
bool nodePassed() {
  auto& fb = fuben::FubenModel::getInstance();
  const Value record = fb.findNpcData(fb.npcId);
  return record.isObject() && !record["is_pass"].looseEquals(Value("0"));
}

// An entry must match the current node and have a star other than "0". A missing list gives false,
// so outside replays the skip stays hidden.
bool floorHasStar() {
  const Value floors = activity::shilianta::ShiLianTaModel::getInstance().mapList;
  if (!floors.isArray()) return false;
  for (const auto& f : floors.items())
    if (f.isObject() && f["node_id"].toInt() == model().nodeId && !f["star"].looseEquals(Value("0"))) return true;
  return false;
}

// Level 10 is enough, and so is a rule lv above 0: level 9 with lv 1 may choose, level 9 with lv 0
// may not. onSpeed tests the same threshold in negated form, so change both together.
bool roleMayChooseSpeed() {
  const int vip = VipUtils::getInstance().getVipByCode(VipUtils::CODE_ZDJS).lv;
  return data::RoleData::integer(data::RoleData::get(), "level") >= 10 || vip > 0;
}
}  // namespace

FightUI::FightUI() {
  _topBar = std::make_shared<TopBar>();
  _topBar->setPosition(390, 10);
  addChild(_topBar);
  // The move bar is not made a child here: onStartPanel puts it on the UI layer, and
  // hideBattleOver has to take it off there.
  _startSkillBar = std::make_shared<StartSkillBar>();
  _startSkillBar->setY(960 - StartSkillBar::HEIGHT);
  _speedBtn = std::make_shared<common::ButtomItem>(tex("jiashu2"), true, 60, kButtonsY);
  _speedBtn->sname = "jiashu2";
  _speedBtn->addEventListener(TouchEvent::TOUCH, platform::EventListener(this, &FightUI::onSpeed));
  addChild(_speedBtn);
  _jumpBtn = std::make_shared<common::ButtomItem>(tex("jumpBtn"), true, 580, kButtonsY);
  _jumpBtn->sname = "jumpBtn";
  _jumpBtn->addEventListener(TouchEvent::TOUCH, platform::EventListener(this, &FightUI::onJump));
  addChild(_jumpBtn);
  MessageManager::addListener(ModuleMsgEvent::FIGHT_START_PANEL_SHOW, core::MsgFunc(this, &FightUI::onStartPanel));
}

// Both callbacks are bound to this object, so they leave the bus before it is gone.
FightUI::~FightUI() {
  MessageManager::removeListener(ModuleMsgEvent::FIGHT_START_PANEL_SHOW, core::MsgFunc(this, &FightUI::onStartPanel));
  stopRounds();
}

void FightUI::init() {
  _topBar->init();
  // Every battle starts fast for a player who may choose.
  const bool fast = roleMayChooseSpeed();
  // The smaller value is the faster one, 0.3 against 0.5. Writing it here drops whatever the
  // player chose in the previous battle.
  FightData::FIGHT_ACCELERATE = fast ? FAST : NORMAL;
  setSpeedTexture(fast);
  // A replay may be skipped at once; otherwise the button waits for onRound. The speed button
  // waits for the first round event in both cases.
  _jumpBtn->setVisible(model().isReplay);
  _speedBtn->setVisible(false);
  // Some origins never stop listening: a second registration is a no-op on the bus.
  MessageManager::addListener(ModuleMsgEvent::FIGHT_UPDATE_ROUND_NUMS, core::MsgFunc(this, &FightUI::onRound));
  roundsHeard_ = true;
}

void FightUI::stopRounds() {
  roundsHeard_ = false;
  MessageManager::removeListener(ModuleMsgEvent::FIGHT_UPDATE_ROUND_NUMS, core::MsgFunc(this, &FightUI::onRound));
}

void FightUI::onStartPanel(const platform::Args& a) {
  auto& ui = core::Layer3DManager::getInstance().UILayer;
  // A truthy first argument opens the move bar; an empty list or a falsy one closes it.
  if (!a.empty() && a[0].truthy()) {
    _startSkillBar->init();
    if (ui) ui->addChild(_startSkillBar);
    return;
  }
  _startSkillBar->clear();
  _startSkillBar->removeFromParent();
}

void FightUI::onRound(const platform::Args& a) {
  _speedBtn->setVisible(true);
  auto& m = model();
  const std::string& from = m.from;
  if (from == FightModel::FROM_FUBEN_MONSTER) {
    stopRounds();
    // The replay test is repeated because this call would otherwise hide the button that init has
    // just shown for a replay.
    _jumpBtn->setVisible(nodePassed() || m.isReplay);
  } else if (from == FightModel::FROM_SHILIANTA) {
    stopRounds();
    _jumpBtn->setVisible(floorHasStar() || m.isReplay);
  } else if (fromRoundTwo(from)) {
    // Round 1 leaves the listener in place; round 2 shows the button and ends the listening. The
    // match is exact, so a later round number does not reveal it.
    if (!a.empty() && a[0].toInt() == 2) {
      stopRounds();
      _jumpBtn->setVisible(true);
    }
  } else if (from == FightModel::FROM_BIWU_ZHANKUANG) {
    stopRounds();
    _jumpBtn->setVisible(true);
  }
  // fromNormal and fromfubenLog offer no skip outside replays.
}

void FightUI::onJump(platform::Event& e) {
  const auto* te = TouchEvent::cast(e);
  // Acts when the finger goes down; the later phases of the same touch are ignored, so one press
  // asks once.
  if (!te || !te->getTouch(_jumpBtn.get(), TouchPhase::Began)) return;
  askSkip();
}

void FightUI::askSkip() {
  auto& m = model();
  // Replays come first, so neither the VIP rules nor the node check applies to them.
  if (m.isReplay) return skip();
  const std::string& from = m.from;
  if (from == FightModel::FROM_FUBEN_HERO) {
    if (!vipRefuses(VipUtils::CODE_FBZY)) skip();
  } else if (from == FightModel::FROM_SHILIANTA) {
    if (!vipRefuses(VipUtils::CODE_SLTSZ)) skip();
  } else if (from == FightModel::FROM_XIURU) {
    if (!vipRefuses(VipUtils::CODE_CRXR)) skip();
  } else if (fromAny(from, {FightModel::FROM_BIWUCHANG_CAOLIAN, FightModel::FROM_BIWUCHANG_PAIMING})) {
    if (!vipRefuses(VipUtils::CODE_BWCSZ)) skip();
  } else if (from == FightModel::FROM_WUGONG_ZHENGDUO) {
    if (!vipRefuses(VipUtils::CODE_WGZDSZ)) skip();
  } else if (from == FightModel::FROM_QIANG_DIZI) {
    if (!vipRefuses(VipUtils::CODE_YYDT)) skip();
  } else if (fromAny(from, {FightModel::FROM_GMD, FightModel::FROM_GMD_PLAYER, FightModel::FROM_BIWU_ZHANKUANG})) {
    skip();
  } else if (from == FightModel::FROM_FUBEN_MONSTER) {
    // An unpassed node gets an explanation instead of a skip, with no VIP rule involved, so
    // isTouchVip stays untouched.
    if (nodePassed()) return skip();
    auto alert = common::Alert::create(nullptr, 180, common::Alert::OK);
    alert->show(NODE_NOT_PASSED);
  }
}

// A refusal marks the battle, so that the result panel offers the way to the VIP screen.
bool FightUI::vipRefuses(int code) {
  const auto rule = VipUtils::getInstance().getVipByCode(code);
  // The tips text carries the verdict: empty means allowed, anything else is both the refusal and
  // the message shown.
  if (rule.tips.empty()) return false;
  model().isTouchVip = true;
  common::PublicMsgBox::send(rule.tips);
  return true;
}

void FightUI::skip() {
  // State 9: the wave has already ended, and its end is handled once.
  if (!Fight::fightCtrl || Fight::fightCtrl->currState() == FightControl::STATUS_OVER) return;
  MessageManager::dispatch(ModuleMsgEvent::FIGHT_UPDATE_CONTROL_STATUS, FightControl::STATUS_OVER);
  MessageManager::dispatch(ModuleMsgEvent::FIGHT_OVER);
}

void FightUI::onSpeed(platform::Event& e) {
  const auto* te = TouchEvent::cast(e);
  if (!te || !te->getTouch(_speedBtn.get(), TouchPhase::Began)) return;
  const auto rule = VipUtils::getInstance().getVipByCode(VipUtils::CODE_ZDJS);
  // Speed is judged by level and lv, not by empty tips as in vipRefuses. The refusal still sets
  // the same mark for the result panel.
  if (data::RoleData::integer(data::RoleData::get(), "level") < 10 && rule.lv == 0) {
    model().isTouchVip = true;
    common::PublicMsgBox::send(rule.tips);
    return;
  }
  // Applies from the next action on.
  const bool fast = FightData::FIGHT_ACCELERATE != FAST;
  // Each permitted tap flips the pace: 0.3 becomes 0.5, and 0.5 becomes 0.3. The texture is
  // changed with it so that the button shows the pace in force.
  FightData::FIGHT_ACCELERATE = fast ? FAST : NORMAL;
  setSpeedTexture(fast);
}

void FightUI::setSpeedTexture(bool fast) {
  // The same name goes to the texture and to sname, which keeps the two in step.
  const char* name = fast ? "jiashu2" : "jiashu1";
  _speedBtn->changeImg(tex(name));
  _speedBtn->sname = name;
}

void FightUI::showNextBattleTips() {
  if (!_nextFightUI) _nextFightUI = std::make_shared<NextFightUI>();
  addChild(_nextFightUI);
  _nextFightUI->start();
}

void FightUI::hideNextBattleTips() {
  if (!_nextFightUI) return;
  // The countdown is stopped before it leaves the screen; the object stays for the next wave.
  _nextFightUI->stop();
  _nextFightUI->removeFromParent();
}

void FightUI::showBattleOver() {
  _jumpBtn->setVisible(false);
  if (!_fightOverUI) _fightOverUI = std::make_shared<FightOverUI>();
  auto& layers = core::Layer3DManager::getInstance();
  // The layer is emptied before the panel goes on; the other way round, the panel would be swept
  // off with the rest.
  layers.removeAlertAllChild();
  layers.addToAlertLayer(_fightOverUI);
  _fightOverUI->show();
}

void FightUI::hideBattleOver() {
  auto& layers = core::Layer3DManager::getInstance();
  // The parent check limits clear and removal to a panel that is up, so a call before the first
  // result, or a second call, changes nothing here.
  if (_fightOverUI && layers.alertLayer() && _fightOverUI->parent() == layers.alertLayer().get()) {
    _fightOverUI->clear();
    layers.removeToAlertLayer(_fightOverUI);
  }
  // The move bar hangs on the UI layer rather than under this view, so it needs its own removal.
  if (layers.UILayer && _startSkillBar->parent() == layers.UILayer.get()) {
    _startSkillBar->clear();
    _startSkillBar->removeFromParent();
  }
}

bool FightUI::nextBattleTipsShown() const { return _nextFightUI && _nextFightUI->parent() == this; }

// The panel object outlives its showing, so its existence alone proves nothing; it must be a child
// of the current alert layer.
bool FightUI::battleOverShown() const {
  const auto& alerts = core::Layer3DManager::getInstance().alertLayer();
  return _fightOverUI && alerts && _fightOverUI->parent() == alerts.get();
}

}  // namespace modules::fight
