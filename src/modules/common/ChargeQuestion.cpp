/*
 * Lays out a two-button question and leaves the effect of confirming to the subclass. One touch
 * listener on the dialog serves both buttons: the first touch that begins on either sets
 * `answered_`, the dialog is taken down, onOk runs if it was a confirmation, and dispose ends it.
 */
#include "modules/common/ChargeQuestion.h"

#include "core/Layer3DManager.h"
#include "modules/common/WidgetTextures.h"
#include "platform/display/TouchEvent.h"

namespace modules::common {

ChargeQuestion::ChargeQuestion(const std::string& displayName, const std::string& text) {
  setName(displayName);
  frame = std::make_shared<Panel>(500, 400);
  frame->setTitle("提示");
  addChild(frame);
  const double w = frame->panelWidth(), h = frame->panelHeight();
  _scrollArea = std::make_shared<platform::ui::ScrollContainer>(w, 187);
  _scrollArea->setHorizontalScrollPolicy(platform::ui::ScrollPolicy::Off);
  _scrollArea->setY(100);
  addChild(_scrollArea);
  auto tex = sharedTexture("globalBtn1");
  // This is the y of the buttons' centres, not of their lower edges: with h = 400 and a texture 60
  // high it is 315, so the buttons end at 345.
  const double bottom = h - (tex ? tex->height() : 0) - 25;
  okBtn = std::make_shared<ButtomItem>(tex, true, w / 2 - 130, bottom, "确认");
  okBtn->sname = "okBtn";
  closeBtn = std::make_shared<ButtomItem>(tex, true, w / 2 + 130, bottom, "取消");
  closeBtn->sname = "closeBtn";
  addChild(okBtn);
  addChild(closeBtn);
  message = std::make_shared<GameText>(380, 20, text, 70, 10, false, "left", 30, true, 0x000000);
  _scrollArea->addContent(message);
  _scrollArea->updateBounds();
  addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &ChargeQuestion::onTouch));
}

void ChargeQuestion::leave() {
  auto self = shared();
  auto& layers = core::Layer3DManager::getInstance();
  layers.removeToAlertLayer(self);
  removeFromParent();
}

void ChargeQuestion::onTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te || answered_) return;
  const bool ok = te->getTouch(okBtn.get(), platform::TouchPhase::Began) != nullptr;
  const bool cancel = !ok && te->getTouch(closeBtn.get(), platform::TouchPhase::Began) != nullptr;
  if (!ok && !cancel) return;
  answered_ = true;
  auto self = shared();  // alive until this handler ends
  // Taken down before onOk, so a window opened there does not meet this question still on the
  // layer. dispose comes last because onOk still runs on this object.
  leave();
  if (ok) onOk(e);
  dispose();
}

}  // namespace modules::common
