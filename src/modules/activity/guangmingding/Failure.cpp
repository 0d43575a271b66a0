/*
 * Shows the result panel after a battle, for a win as well as a loss, with damage, rewards and
 * ranking taken from FightModel. setData may first have to wait for the panel's art; it then
 * builds the controls once and refills them on later calls. The OK button closes the panel, brings
 * the bottom menu and activity module back, leaves the fight and then acts on `isPass` and
 * `isAllPass`.
 */
#include "modules/activity/guangmingding/Failure.h"

#include <string>

#include "core/Layer3DManager.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "events/ModuleMsgEvent.h"
#include "modules/activity/guangmingding/IGuangMingDing.h"
#include "modules/activity/guangmingding/view/Art.h"
#include "modules/activity/guangmingding/view/OverPanel.h"
#include "modules/fight/model/FightModel.h"
#include "platform/text/HtmlText.h"

namespace modules::activity::guangmingding {

using core::MessageManager;
using events::ModuleMsgEvent;
using platform::Value;

namespace {
const std::string kGap(25, ' ');

common::GameTextPtr line(double y, int size = 22) {
  auto t = std::make_shared<common::GameText>(560, 32, "", 35, y, false, "left", size, false, 0x3A2410);
  t->setTouchable(false);
  return t;
}
}  // namespace

Failure::Failure() { setName(NAME); }

void Failure::build() {
  bg = gmdImage("OverPanel");
  addChild(bg);
  icon = gmdImage("failure");
  // The pivot at half width centres the icon on x 315, the middle of the 560-wide text lines that
  // start at 35.
  icon->setPivotX(icon->width() / 2);
  icon->setPosition(315, 40);
  addChild(icon);
  single = line(170);
  total = line(215);
  exp = line(260);
  money = line(305);
  divider = gmdImage("yellowLine_1", 35, 350);
  divider->setWidth(560);
  rankText = line(370);
  tenthText = line(415);
  passText = line(460);
  // This text never changes; setData only shows or hides it.
  passText->setText("成功胜利通关，即将进入下一关");
  for (const auto& t : {single, total, exp, money}) addChild(t);
  addChild(divider);
  for (const auto& t : {rankText, tenthText, passText}) addChild(t);
  okBtn = okButton(315, 530);
  okBtn->addEventListener(platform::Event::TRIGGERED, platform::EventListener(this, &Failure::onOk));
  addChild(okBtn);
}

void Failure::setData() {
  ++filled;
  if (disposed_) return;
  // When the art is not ready, this call ends and the callback runs setData again. `loadTried_`
  // lets that second pass go on without asking for the art once more.
  if (!loadTried_ && !needOverPanel(lifeToken(), [this] {
        loadTried_ = true;
        setData();
      }))
    return;
  if (!bg) build();
  const auto& fm = modules::fight::FightModel::getInstance();
  // Results below 4 are wins, 4 and above losses; onOk uses the same limit.
  won = fm.battleResult["victory"].toInt() < 4;
  if (auto t = gmdTex(won ? "victory" : "failure")) icon->setTexture(t, true);
  icon->setName(won ? "victory" : "failure");
  passText->setVisible(won);
  const Value a = fm.battleAward;
  single->setHtmlText("单次伤害:" + kGap + figure(a["single_hurt"]));
  total->setHtmlText("累积伤害:" + kGap + figure(a["sum_hurt"]));
  exp->setHtmlText("累积经验:" + kGap + figure(a["exp"]));
  money->setHtmlText("累积银币:" + kGap + figure(a["money"]));
  const Value top = a["top"];
  // Rank 0 means the damage is not on the ranking, so no position is shown.
  if (top.toNumber() == 0 || top.toText() == "0")
    rankText->setText("未能计入伤害排行榜！");
  else
    rankText->setText("您当前在排行榜第" + top.toText() + "名！");
  const Value tenth = a["top10"];
  tenthText->setText(tenth.isObject() ? "第10名的伤害为" + tenth["sum_hurt"].toText() : "");
}

void Failure::onOk(platform::Event&) {
  // A second press after closing must not send the exit messages again.
  if (disposed_) return;
  // The panel may hold its last reference on the alert layer.
  auto self = shared_from_this();
  const bool lost = modules::fight::FightModel::getInstance().battleResult["victory"].toInt() >= 4;
  core::Layer3DManager::getInstance().removeToAlertLayer(self);
  dispose();
  if (auto hud = core::ModuleManager::getModule(core::ModuleName::BOTTOMMENU, false)) hud->show();
  auto gmdModule = core::ModuleManager::getModule(core::ModuleName::GMD, false);
  // Either module may be absent, so each is tested; a null pointer also passes through the cast
  // below and skips the next gate.
  if (gmdModule) gmdModule->show();
  // Only a loss starts the revive wait, with the value 60.
  if (lost) MessageManager::dispatch(ModuleMsgEvent::GMD_RELIVE_TIME, 60);
  // The battle model is cleared here: the result was read above.
  MessageManager::dispatch(ModuleMsgEvent::FIGHT_EXIT);
  if (isPass) {
    if (auto* gmd = dynamic_cast<IGuangMingDing*>(gmdModule.get())) gmd->enterNextGate();
  }
  // Both flags are used up by one press, so showing the panel again does not repeat the gate
  // change or the all-pass message.
  isPass = false;
  if (isAllPass) MessageManager::dispatch(ModuleMsgEvent::GMD_ALL_PASS);
  isAllPass = false;
}

// onOk disposes of the panel itself, so a later dispose from elsewhere must do nothing.
void Failure::dispose() {
  if (disposed_) return;
  disposed_ = true;
  core::View::dispose();
}

}  // namespace modules::activity::guangmingding
