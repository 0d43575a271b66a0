/*
 * Shows the battle against the boss and turns taps and server pushes into requests, model changes
 * and redraws. A hit push is parsed into the shared model and the widgets are refreshed from
 * there; while a fight is on screen, a new gate or the won event is noted in Failure's flags and
 * applied afterwards. The model's reliveTime decides whether a tap starts a fight or offers the
 * paid revive, and a countdown run by LoopFrame brings it back to 0. The constructor adds the
 * listeners and dispose removes them, while init can run again on the same screen.
 */
#include "modules/activity/guangmingding/view/BattleUI.h"

#include <algorithm>

#include "core/CdtimeUtils.h"
#include "core/Layer3DManager.h"
#include "core/LoopFrame.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/net/NetRecvEvent.h"
#include "data/DataManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/activity/guangmingding/Failure.h"
#include "modules/activity/guangmingding/IGuangMingDing.h"
#include "modules/activity/guangmingding/model/GMDModel.h"
#include "modules/activity/guangmingding/view/Art.h"
#include "modules/activity/guangmingding/view/GuwuUI.h"
#include "modules/activity/guangmingding/view/PlayerList.h"
#include "modules/activity/guangmingding/view/TopUI.h"
#include "modules/activity/guangmingding/view/Victory.h"
#include "modules/activity/guangmingding/view/bosseffect/BossBox.h"
#include "modules/activity/guangmingding/view/bosseffect/BossDropBlood.h"
#include "modules/activity/guangmingding/view/bosseffect/BossHurtEffect.h"
#include "modules/activity/guangmingding/view/bosseffect/DamageBar.h"
#include "modules/activity/guangmingding/view/bosseffect/HPBar.h"
#include "modules/common/Alert.h"
#include "modules/common/AlertEvent.h"
#include "platform/display/TouchEvent.h"
#include "platform/util/Trace.h"
#include "utils/Utils.h"

namespace modules::activity::guangmingding {

using core::MessageManager;
using core::net::NetRecvEvent;
using events::ModuleMsgEvent;
using platform::Value;

namespace {
constexpr const char* kTrace = "guangmingding";
GMDModel& model() { return GMDModel::getInstance(); }

common::ButtomItemPtr button(const std::string& name, double x, double y) {
  auto b = std::make_shared<common::ButtomItem>(gmdTex(name), true, x, y);
  b->sname = name;
  b->setName(name);
  return b;
}
}  // namespace

BattleUI::BattleUI()
    : onReliveTime_(this, &BattleUI::onReliveTime),
      onPass_(this, &BattleUI::onPass),
      onAllPass_(this, &BattleUI::onAllPass),
      onSync_(this, &BattleUI::onSync),
      onRelive_(this, &BattleUI::onRelive),
      onRole_(this, &BattleUI::onRole) {
  setName("gmdBattleUI");
  bg = gmdImage("bg2", 0, 80);
  bg->setTouchable(false);
  addChild(bg);
  topPro = std::make_shared<common::TopProBox>();
  topPro->setPro(data::DataManager::getData("role_data"));
  addChild(topPro);
  gateTitle = std::make_shared<common::GameText>(380, 34, "", 130, 196, false, "center", 26);
  gateTitle->setName("gateTitle");
  gateTitle->keepBox();
  addChild(gateTitle);
  bossBox = std::make_shared<BossBox>();
  bossBox->setPosition(BOSS_X, BOSS_Y);
  addChild(bossBox);
  damageBar = std::make_shared<DamageBar>(1);
  damageBar->setPosition((640 - DamageBar::WIDTH) / 2, 128);
  addChild(damageBar);
  hpBar = std::make_shared<HPBar>();
  hpBar->setPosition(170, 556);
  addChild(hpBar);
  topUI = std::make_shared<TopUI>(1);
  topUI->setPosition(0, 236);
  addChild(topUI);
  guwu = std::make_shared<GuwuUI>();
  guwu->setPosition(505, 236);
  addChild(guwu);
  playerList = std::make_shared<PlayerList>();
  playerList->setPosition(0, 680);
  addChild(playerList);
  attackPlate = gmdImage("startBtn1");
  attackPlate->setPivotX(attackPlate->width() / 2);
  attackPlate->setPivotY(attackPlate->height() / 2);
  attackPlate->setPosition(320, 625);
  attackPlate->setTouchable(false);
  addChild(attackPlate);
  // This transparent area spans x 220 to 420 and y 595 to 655, centred on the attack plate at
  // (320, 625). It takes taps whichever of the two buttons is shown.
  touchArea = std::make_shared<platform::Quad>(200, 60, 0x000000);
  touchArea->setName("attackArea");
  touchArea->setAlpha(0);
  touchArea->setPosition(220, 595);
  addChild(touchArea);
  attackBtn = button("startBtn2", 320, 625);
  addChild(attackBtn);
  reliveBtn = button("lijifuhuo", 320, 625);
  reliveBtn->setVisible(false);
  addChild(reliveBtn);
  backBtn = button("gobackBtn", 590, 200);
  addChild(backBtn);
  waitText = std::make_shared<common::GameText>(300, 30, "", 170, 660, false, "center", 24);
  waitText->setName("waitText");
  waitText->keepBox();
  waitText->setTouchable(false);
  addChild(waitText);
  addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &BattleUI::onTouch));
  MessageManager::addListener(ModuleMsgEvent::GMD_RELIVE_TIME, onReliveTime_);
  MessageManager::addListener(NetRecvEvent::GMD_PASS_DATA, onPass_);
  MessageManager::addListener(ModuleMsgEvent::GMD_ALL_PASS, onAllPass_);
  MessageManager::addListener(NetRecvEvent::GMD_SYNC_DATA, onSync_);
  MessageManager::addListener(NetRecvEvent::GMD_RELIVE_DATA, onRelive_);
  MessageManager::addListener("role_data_change", onRole_);
  sendGmd(64);
  sendGmd(65);
}

// Runs on init and after an accepted hit push, even with a fight on screen, so the figures are
// current when the player returns.
void BattleUI::redraw() {
  const auto& m = model();
  damageBar->setDamage(m.factionHurt1, m.factionHurt2);
  gateTitle->setText(m.bossName);
  hpBar->setHP(m.nowHp);
}

void BattleUI::init() {
  redraw();
  bossBox->updateBoss();
  guwu->init();
  // reliveTime holds the length of the wait that was started, so a return restarts it in full.
  if (model().reliveTime > 0)
    startWait(model().reliveTime);
  else
    startPulse(attackBtn);
}

// Changes the boss picture alone; title and health come from the redraw of the push. The module
// calls this once the picture has loaded.
void BattleUI::enterNextGate() { bossBox->updateBoss(); }

// An overrun countdown is held at 0, so the revive price can't turn negative.
int BattleUI::secondsLeft() const { return cd_ ? std::max(0, core::CdtimeUtils::cdInt(*cd_)) : 0; }

void BattleUI::onTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te) return;
  // The first match returns, so one tap starts one attack even where a button lies over the touch
  // area. A hidden button is passed over.
  if (attackBtn->visible() && te->getTouch(attackBtn.get(), platform::TouchPhase::Ended)) return attack();
  if (reliveBtn->visible() && te->getTouch(reliveBtn.get(), platform::TouchPhase::Ended)) return attack();
  if (te->getTouch(touchArea.get(), platform::TouchPhase::Ended)) return attack();
  if (te->getTouch(backBtn.get(), platform::TouchPhase::Ended)) {
    showWaitBar();
    // The init record that answers 63 makes the module switch back to the ready screen.
    sendGmd(63);
  }
}

void BattleUI::attack() {
  // Both buttons and the touch area end up here, so the model, not the button tapped, decides
  // between a fight and the revive offer.
  if (model().reliveTime == 0) {
    showLoadingBar();
    core::ModuleManager::getModule(core::ModuleName::FIGHT);
    sendGmd(61);
    return;
  }
  askRevive();
}

// The price is one yuanbao per second left, and vouchers count towards the balance. A dialog
// opened at 90 seconds names 90, but after 30 more seconds OK asks for a balance of just 60. The
// dialog may still be up when this screen goes, hence the test of disposed_.
void BattleUI::askRevive() {
  auto alert = common::Alert::create(nullptr, 0, common::Alert::All);
  alert->addEventListener(common::AlertEvent::ALERT_RESULT,
                          platform::EventListener::bound(this, "revive", [this](platform::Event& e) {
                            const auto* ae = common::AlertEvent::cast(e);
                            if (!ae || ae->result != common::Alert::OK || disposed_) return;
                            // The price is read again: the wait went on while the dialog stood.
                            if (roleYuanbao() < secondsLeft()) {
                              toast("元宝不足");
                              return;
                            }
                            sendGmd(67);
                          }));
  alert->show("是否花费" + std::to_string(secondsLeft()) + "元宝立即复活？");
}

// A wait already running is replaced. The model's copy is set before onFrame is called, as that
// call may end the wait at once and put the copy back to 0.
void BattleUI::startWait(int seconds) {
  cd_ = core::Cdtime(seconds);
  core::LoopFrame::instance().addFunction(core::LoopFrame::Plain(this, &BattleUI::onFrame));
  model().reliveTime = seconds;
  attackBtn->setVisible(false);
  reliveBtn->setVisible(true);
  onFrame();
}

void BattleUI::onFrame() {
  if (!cd_ || disposed_) return;
  if (core::CdtimeUtils::cdOver(*cd_)) {
    // The end of the wait undoes what startWait set: the countdown, the frame function, reliveTime
    // and the two buttons.
    cd_.reset();
    core::LoopFrame::instance().removeFunction(core::LoopFrame::Plain(this, &BattleUI::onFrame));
    waitText->setText("");
    model().reliveTime = 0;
    attackBtn->setVisible(true);
    reliveBtn->setVisible(false);
    return;
  }
  const auto parts = utils::Utils::formatTime(core::CdtimeUtils::cdInt(*cd_));
  waitText->setText(parts[1] + ":" + parts[2]);
}

void BattleUI::onReliveTime(const platform::Args& a) {
  if (disposed_ || a.empty()) return;
  startWait(a[0].toInt());
}

void BattleUI::onRelive(const platform::Args& a) {
  if (disposed_ || a.empty() || a[0].has("err")) return;
  // From here on a tap can start a fight. The zeroed countdown is left for the next onFrame, which
  // swaps the buttons and clears the text as at a normal end. An error reply leaves the wait
  // running.
  model().reliveTime = 0;
  if (cd_) *cd_ = core::Cdtime(0);
}

void BattleUI::onSync(const platform::Args& a) {
  if (disposed_ || a.empty()) return;
  const Value d = a[0]["data"];
  auto& m = model();
  if (!m.parseSyncData(d)) return;
  const bool fighting = fightOnScreen();
  // parseSyncData does not touch bossLayer, so the old gate is still there to compare: with 1
  // stored and 2 in the push, the gate is new.
  const int gate = d["node_order"].toInt();
  if (gate != m.bossLayer) {
    // Stored before the module is called, since its enterNextGate reads the gate from the model.
    m.bossLayer = gate;
    if (fighting) {
      Failure::isPass = true;
    } else if (auto* gmd = dynamic_cast<IGuangMingDing*>(
                   core::ModuleManager::getModule(core::ModuleName::GMD, false).get())) {
      gmd->enterNextGate();
    }
  }
  redraw();
  // During a fight the figures are refreshed but the quake, slash and damage text are skipped.
  if (fighting) return;
  bossBox->quake();
  auto slash = std::make_shared<BossHurtEffect>();
  slash->setPosition(SLASH_X, SLASH_Y);
  addChild(slash);
  BossDropBlood drop;
  drop.play({d["user_name"].toText() + "  -" + d["hurtHP"].toText(), DROP_X, DROP_Y, this});
}

void BattleUI::onPass(const platform::Args& a) {
  if (disposed_ || a.empty()) return;
  // The push is kept because a fight on screen delays the panel: isAllPass makes checkBossState
  // send GMD_ALL_PASS, and onAllPass then opens the panel from pass_.
  pass_ = a[0];
  if (fightOnScreen())
    Failure::isAllPass = true;
  else
    openVictory();
}

void BattleUI::onAllPass(const platform::Args&) {
  if (disposed_) return;
  openVictory();
}

void BattleUI::openVictory() {
  // Nothing kept: the flag came from elsewhere and there is nothing to show.
  if (pass_.isUndefined()) return;
  auto& layers = core::Layer3DManager::getInstance();
  // The layer would refuse a second panel of the name: none is made.
  if (layers.hasAlertName(Victory::NAME)) return;
  const Value data = pass_["data"];
  // Emptied once used, so a later GMD_ALL_PASS opens no second panel for the same push. When a
  // panel is already up, the return above leaves the push kept.
  pass_ = Value();
  victory = std::make_shared<Victory>();
  layers.addToAlertLayer(victory, true);
  victory->setPosition(5, 72);
  victory->setData(data);
}

void BattleUI::onRole(const platform::Args&) {
  if (disposed_) return;
  topPro->setPro(data::DataManager::getData("role_data"));
}

// A second call does nothing. The frame function and the pulse tweens are registered outside this
// object, so they have to be taken off here. The model's reliveTime is left as it is, for a later
// init to read.
void BattleUI::dispose() {
  if (disposed_) return;
  disposed_ = true;
  MessageManager::removeListener(ModuleMsgEvent::GMD_RELIVE_TIME, onReliveTime_);
  MessageManager::removeListener(NetRecvEvent::GMD_PASS_DATA, onPass_);
  MessageManager::removeListener(ModuleMsgEvent::GMD_ALL_PASS, onAllPass_);
  MessageManager::removeListener(NetRecvEvent::GMD_SYNC_DATA, onSync_);
  MessageManager::removeListener(NetRecvEvent::GMD_RELIVE_DATA, onRelive_);
  MessageManager::removeListener("role_data_change", onRole_);
  cd_.reset();
  core::LoopFrame::instance().removeFunction(core::LoopFrame::Plain(this, &BattleUI::onFrame));
  if (attackBtn) stopPulse(attackBtn.get());
  core::View::dispose();
}

}  // namespace modules::activity::guangmingding
