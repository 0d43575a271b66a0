/*
 * Runs the arena screen as a tab switch over kept pages. init() must follow the constructor, since
 * it makes the buttons, the ranking page and the info bar that tab switching uses; the other pages
 * are made when first opened. Picking a tab or opening a page clears that page, shows it and then
 * sends its request. `tab` tells the overlay methods which page to hide and bring back. The swing
 * lives in the main juggler and has to be stopped on the drill tab and before the screen ends.
 */
#include "modules/biwuchang/view/BiwuchangUI.h"

#include <numbers>

#include "data/DataManager.h"
#include "modules/biwuchang/view/Art.h"
#include "modules/biwuchang/view/CaoLianSai.h"
#include "modules/biwuchang/view/JiangliPage.h"
#include "modules/biwuchang/view/PaiMingInfo.h"
#include "modules/biwuchang/view/PaiMingSai.h"
#include "modules/biwuchang/view/ZhankuangPage.h"
#include "platform/anim/Juggler.h"
#include "platform/display/TouchEvent.h"

namespace modules::biwuchang {

namespace {
// The angle constants are in degrees, while setRotation() takes radians: 9 becomes about 0.157.
constexpr double rad(double degrees) { return degrees * std::numbers::pi / 180; }

common::ButtomItemPtr button(const char* texture, double x, double y) {
  auto b = std::make_shared<common::ButtomItem>(arenaTex(texture), true, x, y);
  b->sname = texture;
  b->setName(texture);
  return b;
}
}  // namespace

BiwuchangUI::BiwuchangUI() {
  setName("biwuchangUI");
  if ((bg = arenaImage("biwuchangBg"))) addChild(bg);
  topPro = std::make_shared<common::TopProBox>();
  topPro->setPro(data::DataManager::getData("role_data"));
  addChild(topPro);
  core::MessageManager::addListener("role_data_change", core::MsgFunc(this, &BiwuchangUI::onRole));
}

void BiwuchangUI::init(const platform::Value& args) {
  paiming = std::make_shared<PaiMingSai>();
  info = std::make_shared<PaiMingInfo>();
  info->setY(INFO_Y);
  addChild(info);
  paimingBtn = button("biwuBtn01", 170, TABS_Y);
  caolianBtn = button("biwuBtn03", 470, TABS_Y);
  // Both hang from the middle of their top edge, far enough in that the widest swing stays on
  // the screen (x 40 and 600 before).
  jiangliBtn = button("biwujiangli", SWING_INSET, 100);
  zhankuangBtn = button("biwuzhankuang", 640 - SWING_INSET, 100);
  for (const auto& b : {jiangliBtn, zhankuangBtn}) {
    b->setPivotX(29);
    b->setPivotY(0);
  }
  jiangliBtn->setRotation(rad(JIANGLI_REST));
  zhankuangBtn->setRotation(rad(ZHANKUANG_REST));
  for (const auto& b : {paimingBtn, caolianBtn, jiangliBtn, zhankuangBtn}) {
    b->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &BiwuchangUI::onTouch));
    addChild(b);
  }
  // Only the exact text "caolian" opens the drill tab; a missing or different `from` opens the
  // ranking.
  if (args["from"].toText() == "caolian")
    selectCaolian();
  else
    selectPaiming();
}

void BiwuchangUI::selectPaiming() {
  tab = 1;
  jiangliBtn->setVisible(true);
  zhankuangBtn->setVisible(true);
  startSwing();
  paimingBtn->changeImg(arenaTex("biwuBtn02"));
  caolianBtn->changeImg(arenaTex("biwuBtn03"));
  if (caolian) caolian->removeFromParent();
  paiming->clear();
  // Inserted at the info bar's index, the page lands directly beneath the bar; a plain addChild
  // would lay it over the bar and the buttons.
  if (!paiming->parent()) addChildAt(paiming, getChildIndex(info.get()));
  info->from = 1;
  info->onRoleChange();
  sendArena(12);
  sendArena(13);
}

void BiwuchangUI::selectCaolian() {
  tab = 2;
  jiangliBtn->setVisible(false);
  zhankuangBtn->setVisible(false);
  stopSwing();
  paimingBtn->changeImg(arenaTex("biwuBtn01"));
  caolianBtn->changeImg(arenaTex("biwuBtn04"));
  paiming->removeFromParent();
  if (!caolian) caolian = std::make_shared<CaoLianSai>();
  caolian->clear();
  if (!caolian->parent()) addChildAt(caolian, getChildIndex(info.get()));
  info->from = 2;
  info->onRoleChange();
  sendArena(15);
}

void BiwuchangUI::startSwing() {
  // Picking the ranking tab again restarts the swing; without this stop a second chain of tweens
  // would run on the same button.
  stopSwing();
  jiangliBtn->setRotation(rad(JIANGLI_REST));
  zhankuangBtn->setRotation(rad(ZHANKUANG_REST));
  swingLeg(jiangliBtn, SWING);
  zhankuangStart_ = platform::Juggler::main().delayedCall(
      platform::Callback<>::bound(this, "zhankuangSwing", [this] {
        // The call has fired, so its handle is dropped and stopSwing() finds a handle only while
        // the start is still waiting.
        zhankuangStart_.reset();
        swingLeg(zhankuangBtn, SWING);
      }),
      ZHANKUANG_DELAY);
}

void BiwuchangUI::stopSwing() {
  auto& juggler = platform::Juggler::main();
  if (zhankuangStart_) juggler.remove(zhankuangStart_.get());
  zhankuangStart_.reset();
  // The buttons are still null if the screen is destroyed before init().
  for (const auto& b : {jiangliBtn, zhankuangBtn})
    if (b) juggler.removeTweens(b.get());
}

// One leg of the endless swing; its end starts the leg the other way.
void BiwuchangUI::swingLeg(const common::ButtomItemPtr& btn, double toDegrees) {
  // From its rest angle 3 the reward button goes to 9, then to -9, then to 9 again; at 0.9 s a
  // leg, a full swing takes 1.8 s.
  auto tween = platform::Tween::create(LEG_SECONDS);
  tween->animate(btn, &platform::DisplayObject::rotation, &platform::DisplayObject::setRotation, rad(toDegrees));
  std::weak_ptr<common::ButtomItem> weak = btn;
  tween->onComplete(platform::Callback<>::bound(this, "swing", [this, weak, toDegrees] {
    if (auto b = weak.lock(); b && !destroyed_) swingLeg(b, -toDegrees);
  }));
  platform::Juggler::main().add(tween);
}

void BiwuchangUI::onTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te || destroyed_) return;
  // Keeps the screen alive to the end of the handler, even if a call below drops the last other
  // reference.
  auto keep = shared_from_this();
  if (te->getTouch(paimingBtn.get(), platform::TouchPhase::Ended)) {
    selectPaiming();
  } else if (te->getTouch(caolianBtn.get(), platform::TouchPhase::Ended)) {
    selectCaolian();
  } else if (te->getTouch(jiangliBtn.get(), platform::TouchPhase::Ended)) {
    openJiangli();
  } else if (te->getTouch(zhankuangBtn.get(), platform::TouchPhase::Ended)) {
    openZhankuang();
  }
}

platform::DisplayObjectPtr BiwuchangUI::currentPage() const {
  if (tab == 2) return caolian;
  return paiming;
}

void BiwuchangUI::overlay(const std::shared_ptr<core::View>& page) {
  // Added last, the page lies over the tab buttons and the info bar, which stay in place; only the
  // background and the current tab's page are put away.
  addChild(page);
  if (bg) bg->removeFromParent();
  if (auto p = currentPage()) p->setVisible(false);
}

void BiwuchangUI::closeOverlay(const std::shared_ptr<core::View>& page) {
  // Index 0 puts the background back beneath everything else; the parent check keeps a repeated
  // close from adding it again.
  if (bg && !bg->parent()) addChildAt(bg, 0);
  if (auto p = currentPage()) p->setVisible(true);
  if (page) page->removeFromParent();
}

void BiwuchangUI::openJiangli() {
  if (!jiangli) jiangli = std::make_shared<JiangliPage>();
  // The page is reused between openings, so it is cleared before it is shown and before the
  // request for new data goes out.
  jiangli->clear();
  overlay(jiangli);
  sendArena(14);
}

void BiwuchangUI::openZhankuang() {
  if (!zhankuang) zhankuang = std::make_shared<ZhankuangPage>();
  zhankuang->clear();
  overlay(zhankuang);
  sendArena(23);
}

void BiwuchangUI::closeJiangli() { closeOverlay(jiangli); }
void BiwuchangUI::closeZhankuang() { closeOverlay(zhankuang); }

void BiwuchangUI::onRole(const platform::Args&) { topPro->setPro(data::DataManager::getData("role_data")); }

void BiwuchangUI::destroy() {
  if (destroyed_) return;
  stopSwing();
  // Makes a second destroy() return at once, and a late touch or swing leg do nothing.
  destroyed_ = true;
  core::MessageManager::removeListener("role_data_change", core::MsgFunc(this, &BiwuchangUI::onRole));
  for (const auto& b : {paimingBtn, caolianBtn, jiangliBtn, zhankuangBtn})
    if (b) b->removeEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &BiwuchangUI::onTouch));
  // A page that is not on screen is no child of this view, so each page that was made is destroyed
  // through its member.
  if (paiming) paiming->destroy();
  if (caolian) caolian->destroy();
  if (jiangli) jiangli->destroy();
  if (zhankuang) zhankuang->destroy();
  if (info) info->destroy();
  if (bg) bg->removeFromParent(true);
  core::View::destroy();
}

}  // namespace modules::biwuchang
