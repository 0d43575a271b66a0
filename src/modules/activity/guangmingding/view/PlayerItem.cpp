/*
 * Shows one record of the opponent list and starts the fight when tapped. A tap on a beaten
 * opponent is refused; otherwise it goes straight to fight(), or first through a question when the
 * attempts in GMDModel are used up and have a price. PlayerList reuses these cells, so setData()
 * runs many times on one object.
 */
#include "modules/activity/guangmingding/view/PlayerItem.h"

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "modules/activity/guangmingding/model/GMDModel.h"
#include "modules/activity/guangmingding/view/Art.h"
#include "modules/common/Alert.h"
#include "modules/common/AlertEvent.h"
#include "platform/display/Quad.h"
#include "platform/display/TouchEvent.h"

namespace modules::activity::guangmingding {

using platform::Value;

PlayerItem::PlayerItem() {
  setName("playerItem");
  // The whole cell takes the touch, not only the pictures in it.
  auto back = std::make_shared<platform::Quad>(100, 120, 0x000000);
  back->setAlpha(0);
  addChild(back);
  headBg = gmdImage("heroNull");
  headBg->setScale(0.92);
  addChild(headBg);
  head = std::make_shared<common::TeamHeadBox>();
  head->setPosition(4, 4);
  addChild(head);
  nameBg = gmdImage("nameBg", 0, 92);
  addChild(nameBg);
  nameText = std::make_shared<common::GameText>(90, 24, "", 2, 94, false, "center", 18);
  nameText->setName("playerName");
  addChild(nameText);
  side = gmdImage("side1", 0, 0);
  addChild(side);
  setScale(0.9);
  addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &PlayerItem::onTouch));
}

// Sets each visible part again, so nothing of the former opponent stays in a reused cell. Faction
// "2" gets the side2 badge, any other value side1.
void PlayerItem::setData(const Value& r) {
  pkUserId = r["pk_user_id"].toInt();
  status = r["status"].toInt();
  side->setTexture(gmdTex(r["faction"].toText() == "2" ? "side2" : "side1"));
  head->resetData(r, 7);
  nameText->setText(r["user_name"].toText());
  if (r["status"].toText() == "1") {
    // The flag is made on the first beaten opponent and then kept for the cell's life.
    if (!winFlag) {
      winFlag = gmdImage("winFlag", 30, 20);
      winFlag->setScale(0.6);
      winFlag->setTouchable(false);
    }
    addChild(winFlag);
  } else if (winFlag) {
    // Only taken off the display, not disposed, so that a later record with status 1 can put it
    // back.
    winFlag->removeFromParent();
  }
}

void PlayerItem::onTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te || disposed_ || !te->getTouch(this, platform::TouchPhase::Ended)) return;
  if (status >= 1) {
    toast("已挑战过了");
    return;
  }
  const auto& m = GMDModel::getInstance();
  // Asks only when both hold: no attempt is left and a price is set. With a price of 0 the request
  // goes out without a question.
  if (m.playerNowTimes == 0 && m.playerCostYB > 0) {
    auto alert = common::Alert::create(nullptr, 0, common::Alert::All);
    alert->addEventListener(common::AlertEvent::ALERT_RESULT,
                            platform::EventListener::bound(this, "buy", [this](platform::Event& ev) {
                              const auto* ae = common::AlertEvent::cast(ev);
                              if (!ae || ae->result != common::Alert::OK || disposed_) return;
                              // Price and balance are both read at OK, as either may have changed
                              // while the question stood open.
                              if (roleYuanbao() < GMDModel::getInstance().playerCostYB) {
                                toast("元宝不足");
                                return;
                              }
                              fight();
                            }));
    alert->show("是否花费" + std::to_string(m.playerCostYB) + "元宝购买挑战次数？");
    return;
  }
  fight();
}

// Puts up the loading bar and fetches the FIGHT module before sending request 69; nothing in this
// class takes the bar down again.
void PlayerItem::fight() {
  showLoadingBar();
  core::ModuleManager::getModule(core::ModuleName::FIGHT);
  sendGmd(69, {{"pk_user_id", pkUserId}});
}

void PlayerItem::dispose() {
  if (disposed_) return;
  disposed_ = true;
  // A flag that is off the display has no parent to dispose it, so it is disposed here; one still
  // shown goes with the cell.
  if (winFlag && !winFlag->parent()) winFlag->dispose();
  platform::Sprite::dispose();
}

}  // namespace modules::activity::guangmingding
