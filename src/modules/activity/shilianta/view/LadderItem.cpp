/*
 * Draws one ladder floor and turns a touch on its figure into a battle request. setData() sets the
 * side the floor faces, setObjData() stores the floor and picks the figure's look, and onTouch()
 * later judges the stored floor against the model's next floor and run state. The request goes out
 * directly or after a paid revival is confirmed.
 */
#include "modules/activity/shilianta/view/LadderItem.h"

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "modules/activity/shilianta/model/ShiLianTaModel.h"
#include "modules/activity/shilianta/view/Art.h"
#include "modules/common/Alert.h"
#include "modules/common/AlertEvent.h"
#include "platform/display/TouchEvent.h"

namespace modules::activity::shilianta {

LadderItem::LadderItem() {
  step = towerImage("SLT_S7");
  step->setTouchable(false);
  addChild(step);
  pedestal = towerImage("SLT_S5");
  pedestal->setTouchable(false);
  addChild(pedestal);
  enemy = std::make_shared<LadderEnemy>();
  addChild(enemy);
  enemy->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &LadderItem::onTouch));
}

void LadderItem::setData(const std::string& stepName) {
  step->setTexture(towerTex(stepName), true);
  step->setName(stepName);
  // The two steps are mirrored: with "SLT_S6" the pedestal and figure stand to the left, otherwise
  // to the right, which gives the ladder its zigzag.
  if (stepName == "SLT_S6") {
    pedestal->setPosition(-71, -43);
    enemy->setPosition(5, 0);
  } else {
    pedestal->setPosition(85, -39);
    enemy->setPosition(165, 2);
  }
}

void LadderItem::setObjData(const TowerFloor& floor, int number, bool isPlayer) {
  floor_ = floor;
  number_ = number;
  if (isPlayer)
    enemy->showPlayerHead(floor, number);
  else
    enemy->showEnemy(floor, number);
}

void LadderItem::onTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te || !te->getTouch(enemy.get(), platform::TouchPhase::Ended) || !floor_.valid()) return;
  auto& m = ShiLianTaModel::getInstance();
  // With 12 as the next node, a touch on 10 is ignored, 14 brings the hint to beat 12 first, and
  // 12 itself goes on. No next node means the top is reached, and no floor can be fought.
  if (!m.nextNodeId || floor_.node_id() < *m.nextNodeId) return;
  if (floor_.node_id() != *m.nextNodeId) {
    toast("前置关卡未通关，请先尝试击杀第" + std::to_string(*m.nextNodeId) + "关");
    return;
  }
  if (m.isSaodang) return;
  if (m.lifeStatus == 1 && m.reliveYB > 0) {
    // Copied so that the check after the answer uses the price the player was shown, even if the
    // model has changed since.
    const int price = m.reliveYB;
    auto alert = common::Alert::create(nullptr, 0, common::Alert::All);
    alert->addEventListener(common::AlertEvent::ALERT_RESULT,
                            platform::EventListener::bound(this, "relive", [this, price](platform::Event& ev) {
                              const auto* ae = common::AlertEvent::cast(ev);
                              if (!ae || ae->result != common::Alert::OK) return;
                              const platform::Value role = data::DataManager::getData("role_data");
                              // The role data is read only now, because the balance may have
                              // changed while the question was open. Both currencies count
                              // together: 30 yuanbao and 20 vouchers cover a price of 50.
                              if (role["yb"].toInt() + role["vouchers"].toInt() < price) {
                                toast("元宝不足");
                                return;
                              }
                              startFight();
                            }));
    alert->show("是否花费" + std::to_string(price) + "元宝复活？");
    return;
  }
  startFight();
}

void LadderItem::startFight() {
  showWaitBar();
  // The battle module must exist to hear the reply.
  core::ModuleManager::getModule(core::ModuleName::FIGHT);
  sendTower(97, {{"node_id", floor_.node_id()}});
}

}  // namespace modules::activity::shilianta
