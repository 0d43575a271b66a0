/*
 * Builds the tower's run screen and steers the sweep from it. The constructor places the widgets
 * and subscribes to three messages; init() may then run repeatedly on the same object, refreshing
 * the ladder, the bonus panel and the counters from the shared model. The model also carries the
 * flags that outlive this screen: a card flip that is due and a sweep still running. Touches on
 * the listening widgets all arrive in onTouch(), which sorts them by target.
 */
#include "modules/activity/shilianta/view/SLTMap.h"

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "data/VipUtils.h"
#include "events/ModuleMsgEvent.h"
#include "modules/activity/shilianta/IShiLianTa.h"
#include "modules/activity/shilianta/model/ShiLianTaModel.h"
#include "modules/activity/shilianta/view/Art.h"
#include "modules/activity/shilianta/view/JiaCheUI.h"
#include "modules/activity/shilianta/view/MapLadder.h"
#include "platform/display/TouchEvent.h"

namespace modules::activity::shilianta {

namespace {
ShiLianTaModel& model() { return ShiLianTaModel::getInstance(); }
}  // namespace

SLTMap::SLTMap()
    : onState_(this, &SLTMap::onState), onSweepOver_(this, &SLTMap::onSweepOver), onRole_(this, &SLTMap::onRole) {
  auto bg = towerImage("mapBg", 0, 121);
  bg->setTouchable(false);
  addChild(bg);
  ladder = std::make_shared<MapLadder>();
  addChild(ladder);
  topPro = std::make_shared<common::TopProBox>();
  topPro->setPro(data::DataManager::getData("role_data"));
  addChild(topPro);
  backBtn = std::make_shared<common::ButtomItem>(towerTex("gobackBtn"), true, 60, 160);
  backBtn->sname = "gobackBtn";
  backBtn->setName("gobackBtn");
  addChild(backBtn);
  addChild(towerImage("SLT_S3", 440, 125));
  reliveText = std::make_shared<common::GameText>(180, 28, "", 450, 135, false, "left", 20);
  addChild(reliveText);
  jiache = std::make_shared<JiaCheUI>();
  jiache->setPosition(460, 230);
  addChild(jiache);
  jiache->showGuwuButton();
  danyao = towerImage("SLT_danyao", 20, 730);
  addChild(danyao);
  itemText = std::make_shared<common::GameText>(80, 30, "", 80, 745, false, "left", 22);
  itemText->setTouchable(true);
  addChild(itemText);
  saodangBtn = std::make_shared<common::ButtomItem>(towerTex("SLT_saodang"), true, 560, 760);
  saodangBtn->sname = "SLT_saodang";
  saodangBtn->setName("SLT_saodang");
  addChild(saodangBtn);
  // Sits on the same spot as the sweep button. showSweeping() keeps exactly one of the two
  // visible, and this one starts hidden to match an idle ladder.
  cancelBtn = std::make_shared<common::ButtomItem>(towerTex("SLT_cancel"), true, 560, 760);
  cancelBtn->sname = "SLT_cancel";
  cancelBtn->setName("SLT_cancel");
  cancelBtn->setVisible(false);
  addChild(cancelBtn);
  for (const platform::DisplayObjectPtr& o :
       std::initializer_list<platform::DisplayObjectPtr>{backBtn, saodangBtn, cancelBtn, danyao, itemText})
    o->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &SLTMap::onTouch));
  // The handlers are kept as members so that destroy() can hand the very same objects back for
  // removal.
  core::MessageManager::addListener(events::ModuleMsgEvent::SHILIANTA_STATE_CHANGE, onState_);
  core::MessageManager::addListener(events::ModuleMsgEvent::SHILIANTA_SAODANG_OVER, onSweepOver_);
  core::MessageManager::addListener("role_data_change", onRole_);
}

void SLTMap::init() {
  ladder->init();
  jiache->init();
  setCounters();
  // Works once per due flip: the flag is cleared first, so the next init() gets past this block to
  // the sweep check. Returning early leaves isSaodang as it was.
  if (model().flopDue) {
    // The flip replaces this map; the map after it resumes a running sweep.
    model().flopDue = false;
    ladder->flopLater();
    return;
  }
  if (model().isSaodang) {
    showSweeping(true);
    ladder->startSaodang();
  }
}

void SLTMap::setCounters() {
  reliveText->setText("复活次数 " + std::to_string(model().reliveTimes));
  itemText->setText(std::to_string(model().guwuItemNum));
}

void SLTMap::showSweeping(bool on) {
  saodangBtn->setVisible(!on);
  cancelBtn->setVisible(on);
}

// Makes the same two changes as a tap on the cancel button, but is triggered by the sweep-over
// message.
void SLTMap::onSweepOver(const platform::Args&) {
  showSweeping(false);
  ladder->stopSaodang();
}

void SLTMap::onRole(const platform::Args&) { topPro->setPro(data::DataManager::getData("role_data")); }

void SLTMap::startSweep() {
  // A rule with a non-empty tips text refuses the sweep, and that text is what the player sees.
  const auto rule = data::VipUtils::getInstance().getVipByCode(data::VipUtils::CODE_SLTSD);
  if (!rule.tips.empty()) return toast(rule.tips);
  auto& m = model();
  // Finds the lowest floor not yet passed; -1 stays when every floor is passed. With floors 0 to 3
  // passed, first becomes 4.
  int first = -1;
  for (int k = 0; k < m.size(); ++k)
    if (!m.floor(k).passed()) {
      first = k;
      break;
    }
  // With 10 floors this stops at first == -1, where all are passed, and at first == 9, where only
  // the last one is left. The last floor is therefore never the starting point of a sweep.
  if (first < 0 || first == m.size() - 1) return toast("没有可扫荡的关卡了");
  // passed() and starCount() are separate facts: a floor can be unpassed and still have stars.
  // Zero stars on the first unpassed floor refuses the sweep.
  if (m.floor(first).starCount() == 0) return toast("只能扫荡已通关关卡");
  showSweeping(true);
  ladder->startSaodang();
}

void SLTMap::onTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te) return;
  if (te->getTouch(backBtn.get(), platform::TouchPhase::Ended)) {
    showWaitBar();
    // Cleared before leaving, so that a map opened later does not resume the sweep in init().
    model().isSaodang = false;
    sendTower(90);
  } else if (saodangBtn->visible() && te->getTouch(saodangBtn.get(), platform::TouchPhase::Ended)) {
    startSweep();
  } else if (cancelBtn->visible() && te->getTouch(cancelBtn.get(), platform::TouchPhase::Ended)) {
    showSweeping(false);
    ladder->stopSaodang();
  } else if (te->getTouch(danyao.get(), platform::TouchPhase::Ended) ||
             te->getTouch(itemText.get(), platform::TouchPhase::Ended)) {
    // A missing module gives a null cast and the tap does nothing. mod stays in scope so that t
    // remains valid during the call.
    auto mod = core::ModuleManager::getModule(core::ModuleName::SHILIANTA, false);
    if (auto* t = dynamic_cast<IShiLianTa*>(mod.get())) t->enterGuwu();
  }
}

// The guard makes a second call harmless. Listeners go first, so no message can reach the ladder
// or the panel once they are torn down.
void SLTMap::destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  core::MessageManager::removeListener(events::ModuleMsgEvent::SHILIANTA_STATE_CHANGE, onState_);
  core::MessageManager::removeListener(events::ModuleMsgEvent::SHILIANTA_SAODANG_OVER, onSweepOver_);
  core::MessageManager::removeListener("role_data_change", onRole_);
  if (ladder) ladder->destroy();
  if (jiache) jiache->destroy();
  core::View::destroy();
}

}  // namespace modules::activity::shilianta
