/*
 * Shows the last results, the damage of both factions and the time until the event opens, and lets
 * the player in. init() copies the figures out of GMDModel, and needTime there decides the rest: 0
 * means open, anything else starts a countdown that onFrame() draws from LoopFrame. When it runs
 * out, onFrame() sets needTime to 0, which is what onStart() tests before it sends request 70. The
 * two picture buttons open the rankings and the rules through GmdUI.
 */
#include "modules/activity/guangmingding/view/ReadyUI.h"

#include "core/CdtimeUtils.h"
#include "core/LoopFrame.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "modules/activity/guangmingding/GuangMingDing.h"
#include "modules/activity/guangmingding/model/GMDModel.h"
#include "modules/activity/guangmingding/view/Art.h"
#include "modules/activity/guangmingding/view/GmdUI.h"
#include "modules/activity/guangmingding/view/bosseffect/DamageBar.h"
#include "modules/activity/menu/ActivityMenu.h"
#include "platform/display/TouchEvent.h"
#include "utils/Utils.h"

namespace modules::activity::guangmingding {

namespace {
// Gives null when the module is not there or is of another type, so callers must test the result.
std::shared_ptr<GmdUI> host() {
  auto m = std::dynamic_pointer_cast<GuangMingDing>(core::ModuleManager::getModule(core::ModuleName::GMD, false));
  return m ? m->view() : nullptr;
}
}  // namespace

ReadyUI::ReadyUI() {
  setName("gmdReadyUI");
  auto bg = gmdImage("bg1", 0, 200);
  bg->setTouchable(false);
  addChild(bg);
  damageBar = std::make_shared<DamageBar>(0);
  damageBar->setPosition((640 - DamageBar::WIDTH) / 2, 215);
  addChild(damageBar);
  auto timeBox = gmdImage("pro_bg1");
  timeBox->setPivotX(timeBox->width() / 2);
  timeBox->setPosition(320, 660);
  timeBox->setTouchable(false);
  addChild(timeBox);
  timeText = std::make_shared<common::GameText>(300, 30, "", 170, 664, false, "center", 24);
  timeText->setName("timeText");
  addChild(timeText);
  startBtn = captionButton("startBtn", "进  入", 30);
  // With the pivot at half height, the scale of 1.3 grows the button evenly above and below y 740.
  if (auto skin = startBtn->upSkin()) startBtn->setPivotY(skin->height() / 2);
  startBtn->setPosition(320, 740);
  startBtn->setScale(1.3);
  startBtn->addEventListener(platform::Event::TRIGGERED, platform::EventListener(this, &ReadyUI::onStart));
  addChild(startBtn);
  auto box3 = gmdImage("box3");
  box3->setPivotX(box3->width() / 2);
  box3->setPosition(320, 600);
  box3->setTouchable(false);
  addChild(box3);
  openText = std::make_shared<common::GameText>(300, 30, "", 170, 606, false, "center", 22);
  openText->setName("openText");
  openText->setHtmlText("每天<font color=\"#FF001E\">20:00</font>开放");
  addChild(openText);
  totalText = std::make_shared<common::GameText>(210, 30, "", 10, LAST_ROW_Y, false, "left", 20);
  singleText = std::make_shared<common::GameText>(210, 30, "", 215, LAST_ROW_Y, false, "center", 20);
  topText = std::make_shared<common::GameText>(200, 30, "", 430, LAST_ROW_Y, false, "right", 20);
  for (const auto& t : {totalText, singleText, topText}) addChild(t);
  activityMenu = std::make_shared<menu::ActivityMenu>();
  addChild(activityMenu);
  activityMenu->init();
  // Over the tab strip: its full-width list would take the buttons' touches.
  topBtn = std::make_shared<common::ButtomItem>(gmdTex("topBtn"), true, 580, 300);
  topBtn->sname = "topBtn";
  topBtn->setName("topBtn");
  detailBtn = std::make_shared<common::ButtomItem>(gmdTex("detailBtn"), true, 60, 300);
  detailBtn->sname = "detailBtn";
  detailBtn->setName("detailBtn");
  for (const auto& b : {topBtn, detailBtn}) {
    addChild(b);
    b->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &ReadyUI::onTouch));
  }
}

// Can be called again whenever the model changes: the texts are set anew and the countdown starts
// over from needTime.
void ReadyUI::init() {
  const auto& m = GMDModel::getInstance();
  totalText->setText("上次总伤害:" + std::to_string(m.totalHurt));
  singleText->setText("上次单次伤害:" + std::to_string(m.oneHurt));
  topText->setText("上次排名:" + std::to_string(m.prevTop));
  damageBar->setDamage(m.factionHurt1, m.factionHurt2);
  if (m.needTime == 0) {
    // Drops a countdown left from an earlier call, which would otherwise write over the text set
    // below.
    stopCountdown();
    timeText->setText("已开启");
    return;
  }
  cd_ = core::Cdtime(m.needTime);
  core::LoopFrame::instance().addFunction(core::LoopFrame::Plain(this, &ReadyUI::onFrame));
  // Draws the first time at once instead of waiting for the next frame.
  onFrame();
}

void ReadyUI::onFrame() {
  // An empty cd_ means no countdown is running, so a late call ends here before cd_ is read.
  if (!cd_ || disposed_) return;
  if (core::CdtimeUtils::cdOver(*cd_)) {
    // Empties cd_, so nothing below in this branch may read it; the return keeps the code after
    // the branch from doing so.
    stopCountdown();
    // onStart() looks at the model and not at the clock, so without this the button would go on
    // refusing after the time ran out.
    GMDModel::getInstance().needTime = 0;
    timeText->setText("");
    // Draws the eye to the button now that it works; dispose() stops the pulse.
    startPulse(startBtn);
    return;
  }
  const auto parts = utils::Utils::formatTime(core::CdtimeUtils::cdInt(*cd_));
  timeText->setText(parts[0] + ":" + parts[1] + ":" + parts[2]);
}

// Also called when no countdown is running, by init() for an open event and by dispose().
void ReadyUI::stopCountdown() {
  cd_.reset();
  core::LoopFrame::instance().removeFunction(core::LoopFrame::Plain(this, &ReadyUI::onFrame));
}

void ReadyUI::onStart(platform::Event&) {
  if (GMDModel::getInstance().needTime != 0) {
    toast("活动还未开始");
    return;
  }
  const int now = core::LoopFrame::runTime;
  // Ignores quick repeated taps so that one entry sends one request. The first tap passes because
  // lastJoin_ is still empty, and an ignored tap does not move lastJoin_, so the wait is counted
  // from the last request sent.
  if (lastJoin_ && now - *lastJoin_ < JOIN_GUARD_MS) return;
  lastJoin_ = now;
  sendGmd(70);
}

void ReadyUI::onTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te) return;
  // The local pointer keeps GmdUI alive during the call, which takes this screen off the display
  // to open a page.
  auto h = host();
  if (!h) return;
  if (te->getTouch(topBtn.get(), platform::TouchPhase::Ended)) {
    h->onOpenRank();
  } else if (te->getTouch(detailBtn.get(), platform::TouchPhase::Ended)) {
    h->onOpenRule();
  }
}

void ReadyUI::dispose() {
  if (disposed_) return;
  disposed_ = true;
  // LoopFrame must let go of this object before it is gone, whether or not the countdown had
  // ended.
  stopCountdown();
  if (startBtn) stopPulse(startBtn.get());
  // The menu has its own destroy(), run while it is still a child, before the base class disposes
  // the rest.
  if (activityMenu) activityMenu->destroy();
  activityMenu.reset();
  core::View::dispose();
}

}  // namespace modules::activity::guangmingding
