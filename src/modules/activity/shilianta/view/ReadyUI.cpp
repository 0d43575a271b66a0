/*
 * Lays out the screen shown before a run and handles its two buttons. The constructor builds
 * everything with empty texts; init() fills them from the model and has to be called again when
 * those figures change, as nothing here listens for it. A touch either asks the server to enter or
 * opens the ranking through the module's root view.
 */
#include "modules/activity/shilianta/view/ReadyUI.h"

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "modules/activity/menu/ActivityMenu.h"
#include "modules/activity/shilianta/ShiLianTa.h"
#include "modules/activity/shilianta/model/ShiLianTaModel.h"
#include "modules/activity/shilianta/view/Art.h"
#include "modules/activity/shilianta/view/SkinnedButton.h"
#include "platform/display/TouchEvent.h"

namespace modules::activity::shilianta {

ReadyUI::ReadyUI() {
  auto bg = towerImage("readyBg", 0, 241);
  bg->setTouchable(false);
  addChild(bg);
  topBtn = std::make_shared<common::ButtomItem>(towerTex("SLT_TOPBtn"), true, 580, 200);
  topBtn->sname = "SLT_TOPBtn";
  enterBtn = skinnedButton(320, 760, "进  入");
  enterBtn->sname = "enterBtn";
  enterBtn->setScale(1.3);
  addChild(enterBtn);
  lastTopText = std::make_shared<common::GameText>(210, 30, "", 10, LAST_ROW_Y, false, "left", 22);
  passText = std::make_shared<common::GameText>(210, 30, "", 225, LAST_ROW_Y, false, "center", 22);
  maxText = std::make_shared<common::GameText>(200, 30, "", 430, LAST_ROW_Y, false, "right", 22);
  for (const auto& t : {lastTopText, passText, maxText}) addChild(t);
  activityMenu = std::make_shared<menu::ActivityMenu>();
  addChild(activityMenu);
  activityMenu->init();
  // Over the tab strip: the strip's list spans the width and would take the button's touches.
  addChild(topBtn);
  // One handler serves both buttons and finds out by getTouch() which of them was released.
  for (const auto& b : {topBtn, enterBtn})
    b->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &ReadyUI::onTouch));
}

void ReadyUI::init() {
  const auto& m = ShiLianTaModel::getInstance();
  // Rank 0 stands for no rank and is shown as words; 5 is shown as the number 5.
  lastTopText->setText("上次排名:" + (m.readyLastTop == 0 ? std::string("未上榜") : std::to_string(m.readyLastTop)));
  passText->setText("当前关卡:第" + std::to_string(m.readyPassNodeNums) + "关");
  maxText->setText("最高记录:第" + std::to_string(m.readyMaxNodeNums) + "关");
}

void ReadyUI::onTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te) return;
  if (te->getTouch(enterBtn.get(), platform::TouchPhase::Ended)) {
    // The wait bar goes up before the request is sent, so it already covers the screen while the
    // reply is on its way.
    showWaitBar();
    sendTower(93);
  } else if (te->getTouch(topBtn.get(), platform::TouchPhase::Ended)) {
    auto m = std::dynamic_pointer_cast<ShiLianTa>(
        core::ModuleManager::getModule(core::ModuleName::SHILIANTA, false));
    // Without a module or a view the touch has no effect.
    if (m && m->view()) m->view()->onOpenRank();
  }
}

void ReadyUI::destroy() {
  // The menu has its own destroy(), called while it still belongs to this view. The pointer is
  // then cleared, so a second call skips it and goes straight to the base class.
  if (activityMenu) activityMenu->destroy();
  activityMenu.reset();
  core::View::destroy();
}

}  // namespace modules::activity::shilianta
