/*
 * Offers a set of attribute items to choose from, with a button that asks the server for a new
 * set. A reply passed to setData() starts or ends the cooldown, clears the choice and fills the
 * items. While the cooldown runs, a per-frame function updates the time, and a refresh has to be
 * paid for; without it the refresh is free. Both ways send request 96.
 */
#include "modules/activity/shilianta/view/JiaCheAttr.h"

#include "core/CdtimeUtils.h"
#include "core/LoopFrame.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "modules/activity/shilianta/view/Art.h"
#include "modules/common/Alert.h"
#include "modules/common/AlertEvent.h"
#include "platform/display/TouchEvent.h"
#include "utils/Utils.h"

namespace modules::activity::shilianta {

namespace {
void hideBar() {
  if (auto bar = core::ModuleManager::getModule(core::ModuleName::LOADINGBAR, false)) bar->hide();
}
}  // namespace

JiaCheAttr::JiaCheAttr() {
  refreshBtn = std::make_shared<common::ButtomItem>(towerTex("SLT_refresh"), true, 60, 20);
  refreshBtn->sname = "SLT_refresh";
  refreshBtn->setName("SLT_refresh");
  addChild(refreshBtn);
  cdText = std::make_shared<common::GameText>(100, 30, "11:31", 110, 5, false, "left", 22);
  addChild(cdText);
  for (std::size_t i = 0; i < items.size(); ++i) {
    items[i] = std::make_shared<JiaCheAttrItem>();
    items[i]->setPosition(30 + 200.0 * i, 60);
    addChild(items[i]);
  }
  addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &JiaCheAttr::onTouch));
}

void JiaCheAttr::setData(const platform::Value& reply) {
  // Takes down the wait bar that a free refresh puts up, before the reply's content is looked at.
  hideBar();
  const platform::Value d = reply["data"];
  const int cool = d["cool_time"].toInt();
  if (cool <= 0) {
    stopCountdown();
    cdText->setText("");
  } else {
    cd_ = core::Cdtime(cool);
    core::LoopFrame::instance().addFunction(core::LoopFrame::Plain(this, &JiaCheAttr::onFrame));
    // Called once directly, so the new time shows without waiting for the next frame.
    onFrame();
  }
  // The old choice belonged to the previous offer, so both the key and the highlight are dropped.
  selectKey.clear();
  for (const auto& it : items) it->unselect();
  const platform::Value offer = d["selItem"];
  // A slot for which the reply has no object keeps the item it had.
  for (std::size_t i = 0; i < items.size(); ++i)
    if (offer[static_cast<int>(i)].isObject()) items[i]->setData(offer[static_cast<int>(i)]);
}

void JiaCheAttr::onFrame() {
  if (!cd_) return;
  if (core::CdtimeUtils::cdOver(*cd_)) {
    stopCountdown();
    cdText->setText("");
    return;
  }
  const auto parts = utils::Utils::formatTime(core::CdtimeUtils::cdInt(*cd_));
  // Just the second and third parts of the formatted time are shown; the first is left out.
  cdText->setText(parts[1] + ":" + parts[2]);
}

void JiaCheAttr::stopCountdown() {
  // Emptying cd_ also makes onFrame() return at once, should it be called again. The function is
  // removed by building the same object and method pair that was added.
  cd_.reset();
  core::LoopFrame::instance().removeFunction(core::LoopFrame::Plain(this, &JiaCheAttr::onFrame));
}

void JiaCheAttr::onTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te) return;
  if (te->getTouch(refreshBtn.get(), platform::TouchPhase::Ended)) return refresh();
  for (const auto& it : items) {
    if (!te->getTouch(it.get(), platform::TouchPhase::Ended)) continue;
    // A tap on an empty item returns before the loop below, so the present choice survives it.
    if (!it->filled()) return;
    // All items are unselected first, so one at most is highlighted and selectKey matches it.
    for (const auto& other : items) other->unselect();
    it->select();
    selectKey = it->key;
    return;
  }
}

void JiaCheAttr::refresh() {
  if (!counting()) {
    showWaitBar();
    sendTower(96);
    return;
  }
  auto alert = common::Alert::create(nullptr, 0, common::Alert::All);
  alert->addEventListener(common::AlertEvent::ALERT_RESULT,
                          platform::EventListener::bound(this, "refresh", [](platform::Event& e) {
                            const auto* ae = common::AlertEvent::cast(e);
                            if (!ae || ae->result != common::Alert::OK) return;
                            const platform::Value role = data::DataManager::getData("role_data");
                            // Ingots and vouchers are added together, and the balance is read when
                            // the player agrees. The handler captures nothing from the panel, so
                            // it doesn't depend on the panel's state.
                            if (role["yb"].toInt() + role["vouchers"].toInt() < REFRESH_YB) {
                              toast("元宝不足");
                              return;
                            }
                            sendTower(96);
                          }));
  // The price is written out in this text, so it has to be changed together with REFRESH_YB.
  alert->show("是否花费10元宝刷新？");
}

void JiaCheAttr::destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  // The frame loop would otherwise go on calling onFrame() on a disposed panel. The flag above
  // makes a second destroy() do nothing.
  stopCountdown();
  removeFromParent();
  dispose();
}

}  // namespace modules::activity::shilianta
