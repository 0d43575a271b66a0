/*
 * Lays out a dialog by its numbered type: the frame first, since its drawn size places most of the
 * rest, then the scroll area, the buttons and, for the types that show text, the message. A touch
 * that ends on a button is turned into an event on the dialog by the button's sname. Nothing here
 * closes the dialog on an answer; the listener does that, for instance through dismiss().
 */
#include "modules/common/PublicAlert.h"

#include "core/ConfirmAlert.h"
#include "modules/common/WidgetTextures.h"
#include "platform/display/TouchEvent.h"

namespace modules::common {

void PublicAlert::installAsConfirm() {
  core::ConfirmAlert::install({NAME, OK, CLOSE, [](const std::string& text) { return std::make_shared<PublicAlert>(3, text); }});
}

PublicAlert::PublicAlert(int type, const std::string& text) : type_(type) {
  setName(NAME);
  frame = type == 6 ? std::make_shared<Panel>(500, 300) : std::make_shared<Panel>(500, 400);
  frame->setTitle(type == 6 ? "批量升级" : "提示");
  addChild(frame);
  const double w = frame->panelWidth(), h = frame->panelHeight();
  _scrollArea = std::make_shared<platform::ui::ScrollContainer>(w, 187);
  _scrollArea->setHorizontalScrollPolicy(platform::ui::ScrollPolicy::Off);
  _scrollArea->setY(100);
  addChild(_scrollArea);

  // Full height of the button picture, or 0 when the texture is not there; the button rows are
  // measured up from the panel's bottom with it.
  const double bh = sharedTexture("globalBtn1") ? sharedTexture("globalBtn1")->height() : 0;
  const double bottom = h - bh - 25;
  bool withMessage = true;
  switch (type) {
    case 1:
      closeBtn = button("关闭", "closeBtn", w / 2, bottom);
      break;
    case 2:
      closeBtn = button("提取", "closeBtn", w / 2, bottom);
      // The background has to be made before it is sized, as setContentBgWH() does nothing without
      // one.
      frame->setContentBg(true);
      frame->setContentBgWH(400, 200);
      withMessage = false;
      break;
    case 3:
      okBtn = button("确认", "okBtn", w / 2 - 130, bottom);
      closeBtn = button("取消", "closeBtn", w / 2 + 130, bottom);
      break;
    case 4:
      okBtn = button("是", "okBtn", w / 2 - 130, bottom);
      closeBtn = button("否", "closeBtn", w / 2 + 130, bottom);
      break;
    case 5:
      okBtn = button("平台充值", "okBtn", w / 2, h - bh - 200);
      ok1Btn = button("支付宝充值", "ok1Btn", w / 2, h - bh - 100);
      closeBtn = button("", "closeBtn", 490, 40, "closeBtn");
      break;
    case 6: {
      // These buttons are drawn at 0.8, so the rows are reckoned with the scaled height. With h
      // 300 and bh 50, sh is 40 and the three stand at y 126, 196 and 266.
      const double sh = bh * 0.8;
      // 56 lower than h - sh - 190 and so on, else the first stands on the title plate; still 70
      // apart.
      const double down = 56;
      okBtn = button("升级10次", "okBtn", w / 2, h - sh - 190 + down);
      ok1Btn = button("升级50次", "ok1Btn", w / 2, h - sh - 120 + down);
      ok2Btn = button("升级100次", "ok2Btn", w / 2, h - sh - 50 + down);
      for (auto& b : {okBtn, ok1Btn, ok2Btn}) b->setScale(0.8);
      closeBtn = button("", "closeBtn", 490, 40, "closeBtn");
      withMessage = false;
      break;
    }
    // An unknown type gives the frame and its title, without buttons or message.
    default:
      withMessage = false;
      break;
  }
  if (withMessage) {
    message = std::make_shared<GameText>(380, 20, text, 70, 10, false, "left", 30, true, 0x000000);
    _scrollArea->addContent(message);
    _scrollArea->updateBounds();
  }
  // The payment choice's upper button would stand on the prompt's line: both buttons go down
  // together, just below the prompt, keeping their spacing.
  if (type == 5 && message && okBtn && ok1Btn) {
    // Bounds are taken in the dialog's own coordinates, the same as the buttons' y, so the scroll
    // area's offset counts. A button's y is its middle, hence the half height: with below at 250
    // and top at 230, both buttons move down by 20.
    const double below = message->getBounds(this).bottom() + PROMPT_GAP;
    const double top = okBtn->y() - bh / 2;
    if (top < below) {
      okBtn->setY(okBtn->y() + below - top);
      ok1Btn->setY(ok1Btn->y() + below - top);
    }
  }
  addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &PublicAlert::onTouch));
}

ButtomItemPtr PublicAlert::button(const std::string& caption, const std::string& sname, double x, double y,
                                  const char* texture) {
  auto b = std::make_shared<ButtomItem>(sharedTexture(texture), true, x, y, caption);
  b->sname = sname;
  addChild(b);
  return b;
}

std::vector<ButtomItemPtr> PublicAlert::buttons() const {
  std::vector<ButtomItemPtr> out;
  for (const auto& b : {okBtn, ok1Btn, ok2Btn, closeBtn})
    if (b) out.push_back(b);
  return out;
}

void PublicAlert::onTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te) return;
  // The first button with an ended touch settles the event, and the loop returns right after the
  // dispatch, because a listener may have dropped the dialog by then. The list from buttons()
  // holds its own pointers, so the button and its sname outlast the dispatch.
  for (const auto& b : buttons()) {
    if (!te->getTouch(b.get(), platform::TouchPhase::Ended)) continue;
    const std::string& s = b->sname;
    const char* ev = s == "closeBtn" ? CLOSE : s == "okBtn" ? OK : s == "ok1Btn" ? OK1 : s == "ok2Btn" ? OK2 : nullptr;
    if (ev) dispatchEventWith(ev);
    return;
  }
}

void dismiss(PublicAlertPtr& alert) {
  if (!alert) return;
  alert->removeEventListeners(PublicAlert::OK);
  alert->removeEventListeners(PublicAlert::CLOSE);
  alert->removeFromParent(true);
  alert = nullptr;
}

}  // namespace modules::common
