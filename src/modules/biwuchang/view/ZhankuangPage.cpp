/*
 * Switches between the battle reports and the top list under two tabs. The reports are built with
 * the page, the top list on its first visit; after that a tab change attaches one and detaches the
 * other, so both keep their contents. The close button asks the arena's UI to close the page.
 * destroy() has to end both lists itself, since the hidden one is not among the page's children.
 */
#include "modules/biwuchang/view/ZhankuangPage.h"

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "modules/biwuchang/BiWuChang.h"
#include "modules/biwuchang/view/Art.h"
#include "modules/biwuchang/view/BiwuchangUI.h"
#include "platform/display/TouchEvent.h"

namespace modules::biwuchang {

ZhankuangPage::ZhankuangPage() {
  setName("zhankuangPage");
  if (auto bg = arenaImage("bg_public", 0, 100)) {
    bg->setScale(2);
    addChild(bg);
  }
  if (auto nav = arenaImage("navBg", 0, 110)) addChild(nav);
  tabs = std::make_shared<common::NavButtomGroup>(0);
  tabs->setY(110);
  double x = 20;
  for (auto* slot : {&zhan1, &zhan2}) {
    const bool first = slot == &zhan1;
    auto b = std::make_shared<common::ButtomItem>(arenaTex("navBtn0"), true, 0, 0, first ? "战况" : "排名");
    // Adding the pivot puts the button's left edge at x. With a background 100 wide the first
    // starts at 20 and the second at 130.
    b->setPosition(x + b->pivotX(), b->pivotY());
    b->sname = first ? "zhan1" : "zhan2";
    b->setName(b->sname);
    tabs->addBtn(b, arenaTex("navBtn1"), first ? 1 : 0);
    x += b->_bg->width() + 10;
    *slot = b;
  }
  addChild(tabs);
  // Called before the listener is added, so onTab() cannot run while sub and closeBtn are still
  // unset.
  tabs->chickClick();
  tabs->addEventListener(common::NavButtomGroup::CLICK, platform::EventListener(this, &ZhankuangPage::onTab));
  sub = std::make_shared<ZhankuangSubPage>();
  addChild(sub);
  closeBtn = std::make_shared<common::ButtomItem>(arenaTex("windowCloseBtn"), true, 600, 130);
  closeBtn->setName("windowCloseBtn");
  closeBtn->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &ZhankuangPage::onClose));
  addChild(closeBtn);
}

void ZhankuangPage::onTab(platform::Event&) {
  if (tabs->chickBtn == zhan2)
    selectRank();
  else
    selectReports();
}

void ZhankuangPage::selectReports() {
  if (rank) rank->removeFromParent();
  // Inserting at the close button's index pushes the button up one place, which keeps it above the
  // list.
  if (!sub->parent()) addChildAt(sub, getChildIndex(closeBtn.get()));
}

void ZhankuangPage::selectRank() {
  sub->removeFromParent();
  if (!rank) {
    // The list is made before request 8 is sent, so it is already listening when a reply comes.
    // Later visits show the same list without asking again.
    rank = std::make_shared<PaiMingRank>();
    rank->setY(190);
    sendArena(8);
  }
  if (!rank->parent()) addChildAt(rank, getChildIndex(closeBtn.get()));
}

void ZhankuangPage::onClose(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te || destroyed_ || !te->getTouch(closeBtn.get(), platform::TouchPhase::Ended)) return;
  auto m = std::dynamic_pointer_cast<BiWuChang>(core::ModuleManager::getModule(core::ModuleName::BIWUCHANG, false));
  if (m && m->ui()) m->ui()->closeZhankuang();
}

void ZhankuangPage::destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  tabs->removeEventListener(common::NavButtomGroup::CLICK, platform::EventListener(this, &ZhankuangPage::onTab));
  tabs->distory();
  sub->destroy();
  if (rank) rank->destroy();
  core::View::destroy();
}

}  // namespace modules::biwuchang
