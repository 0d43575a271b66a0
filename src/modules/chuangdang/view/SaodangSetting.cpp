/*
 * Lets the player pick how many sweeps to run and hands that count to the list, which opens the
 * run window. open limits the starting count by the stamina at that moment, the plus and minus
 * buttons change it by one, and start checks stamina again before anything begins. Each change of
 * the count ends in showCount, which keeps the two texts and the bar in step. The widgets are
 * built once, after the background picture is in.
 */
#include "modules/chuangdang/view/SaodangSetting.h"

#include <algorithm>

#include "core/Layer3DManager.h"
#include "data/DataManager.h"
#include "modules/chuangdang/Chuangdang.h"
#include "modules/chuangdang/view/GatewayList.h"
#include "modules/chuangdang/view/OnDemand.h"
#include "modules/chuangdang/view/StageArt.h"
#include "modules/common/PublicMsgBox.h"
#include "platform/display/TouchEvent.h"
#include "utils/Utils.h"

namespace modules::chuangdang {

namespace {}  // namespace

SaodangSetting::SaodangSetting() { setName(NAME); }

// Read from the role data at each call, so start sees stamina spent or gained since the window
// opened.
int SaodangSetting::stamina() { return data::DataManager::getData("role_data")["curr_vit"].toInt(); }

void SaodangSetting::open(int times, const platform::Value&, GatewayList* list) {
  list_ = list;
  const int vit = stamina();
  const int limit = times > 0 ? times : TOTAL;
  // Asked for 8 with 5 stamina, the count starts at 5. Without a request the limit is TOTAL, and
  // negative stamina gives 0.
  _nowTimes = std::max(0, std::min(limit, vit));
  const int count = _nowTimes;
  auto self = std::static_pointer_cast<platform::DisplayObject>(shared());
  // The callback carries the count already limited here, and the second pass limits it again by
  // the stamina of that time.
  if (!pictureReady("gateSaodangBg", "gateSaodangBg.jpg", self, [this, count, list] {
        if (parent()) open(count, platform::Value(), list);
      }))
    return;
  build();
  showCount();
}

void SaodangSetting::build() {
  if (built_) return;
  built_ = true;
  bg = std::make_shared<platform::Image>(tex("gateSaodangBg"));
  bg->readjustSize();
  bg->setPosition(320 - bg->width() / 2, 480 - bg->height() / 2);
  addChild(bg);
  const double left = bg->x(), top = bg->y(), w = bg->width();
  closeBtn = std::make_shared<common::ButtomItem>(tex("gateAwardClose"), true, left + w - 30, top + 30);
  countText = utils::Utils::createLabel(28, 0xFFFFFF, false, "center", false, "lishu_fonts");
  countText->setWidth(300);
  countText->setHeight(40);
  countText->setPosition(170, top + 70);
  costText = utils::Utils::createLabel(24, 0xFFE38F, false, "center", false, "lishu_fonts");
  costText->setWidth(300);
  costText->setHeight(36);
  costText->setPosition(170, top + 180);
  subBtn = std::make_shared<common::ButtomItem>(tex("gateSaodangSubBtn"), true, 320 - BAR_W / 2 - 40, top + 145);
  plusBtn = std::make_shared<common::ButtomItem>(tex("gateSaodangPlusBtn"), true, 320 + BAR_W / 2 + 40, top + 145);
  barBg = std::make_shared<platform::Image>(tex("gateSaodangPgBg"));
  barBg->readjustSize();
  barBg->setPosition(320 - BAR_W / 2, top + 132);
  barFg = std::make_shared<platform::Image>(tex("gateSaodangPgFg"));
  barFg->readjustSize();
  barFg->setPosition(320 - BAR_W / 2, top + 132);
  startBtn = std::make_shared<common::ButtomItem>(tex("gateBtnDefault"), true, 320 - 90, top + 260, "扫荡");
  backBtn = std::make_shared<common::ButtomItem>(tex("gateBtnDefault"), true, 320 + 90, top + 260, "返回");
  // The pointers are cast to the common base because a braced list needs a single element type.
  for (const auto& o : {platform::DisplayObjectPtr(countText), platform::DisplayObjectPtr(costText),
                        platform::DisplayObjectPtr(barBg), platform::DisplayObjectPtr(barFg)})
    addChild(o);
  for (const auto& b : {closeBtn, subBtn, plusBtn, startBtn, backBtn}) {
    addChild(b);
    b->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &SaodangSetting::onButton));
  }
}

void SaodangSetting::showCount() {
  countText->setText("扫荡次数：" + std::to_string(_nowTimes));
  // One run costs one stamina; the same factor 1 appears in the check and the message in start, so
  // the three must change together.
  costText->setText("消耗体力：" + std::to_string(_nowTimes * 1));
  // Measured against TOTAL, not against the stamina, so a player short of stamina begins with a
  // partly filled bar.
  const double w = BAR_W * _nowTimes / TOTAL;
  barFg->setWidth(w);
  barFg->setVisible(w > 0);
}

void SaodangSetting::plus() {
  // Only _totalTimes limits the step up; stamina is left to the check in start.
  if (_nowTimes + 1 > _totalTimes) return;
  ++_nowTimes;
  showCount();
}

void SaodangSetting::minus() {
  // Stops at 1. A count of 0 comes only from open, when there is no stamina.
  if (_nowTimes - 1 <= 0) return;
  --_nowTimes;
  showCount();
}

// A refused start leaves the window open with its count unchanged.
void SaodangSetting::start() {
  const int vit = stamina();
  // A count of 0 is refused too: the run would never reach it.
  if (_nowTimes * 1 > vit || vit == 0 || _nowTimes < 1) {
    common::PublicMsgBox::send("您的体力只能扫荡" + std::to_string(std::max(0, vit) / 1) + "次");
    return;
  }
  // close clears list_, so the list and count are saved first. The window leaves the layer before
  // the run window opens.
  GatewayList* list = list_;
  const int count = _nowTimes;
  auto self = shared();
  close();
  if (list) list->openSaodangPage(count);
}

void SaodangSetting::close() {
  // Cleared even when the window is not on a layer, so no pointer to the list is left behind.
  list_ = nullptr;
  auto self = shared();
  if (parent()) core::Layer3DManager::getInstance().removeToAlertLayer(self);
}

void SaodangSetting::onButton(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te) return;
  auto self = shared();
  if (te->getTouch(startBtn.get(), platform::TouchPhase::Began)) startBtn->changeImg(tex("gateBtnDown"));
  if (te->getTouch(backBtn.get(), platform::TouchPhase::Began)) backBtn->changeImg(tex("gateBtnDown"));
  // The normal picture is put back before the branches below, because each of them returns and
  // start or close may take the window away.
  for (const auto& b : {startBtn, backBtn})
    if (te->getTouch(b.get(), platform::TouchPhase::Ended)) b->changeImg(tex("gateBtnDefault"));
  if (te->getTouch(plusBtn.get(), platform::TouchPhase::Ended)) return plus();
  if (te->getTouch(subBtn.get(), platform::TouchPhase::Ended)) return minus();
  if (te->getTouch(startBtn.get(), platform::TouchPhase::Ended)) return start();
  if (te->getTouch(closeBtn.get(), platform::TouchPhase::Ended) || te->getTouch(backBtn.get(), platform::TouchPhase::Ended))
    return close();
}

void SaodangSetting::dispose() {
  // The list is not owned here, so the pointer is only dropped.
  list_ = nullptr;
  platform::Sprite::dispose();
}

}  // namespace modules::chuangdang
