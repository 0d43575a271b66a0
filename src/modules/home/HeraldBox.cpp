/*
 * Shows one herald at a time: setData() replaces the whole contents, and a tap on the box sends
 * the stored hint. Leaving the stage is final, because onRemoved() sets released_ and setData()
 * then does nothing; an owner that wants the herald back needs a new box.
 */
#include "modules/home/HeraldBox.h"

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "modules/common/PublicMsgBox.h"
#include "platform/display/Image.h"
#include "platform/display/TouchEvent.h"
#include "platform/ui/Label.h"
#include "utils/Utils.h"

namespace modules::home {

HeraldBox::HeraldBox() {
  setName("heraldBox");
  addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &HeraldBox::onTouch));
  addEventListener(platform::Event::REMOVED_FROM_STAGE, platform::EventListener(this, &HeraldBox::onRemoved));
}

void HeraldBox::onRemoved(platform::Event&) {
  if (released_) return;
  released_ = true;
  removeEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &HeraldBox::onTouch));
  tips_.clear();
  removeChildren(0, -1, true);
}

void HeraldBox::setData(int id, const std::string& heraldWord, const std::string& tips) {
  if (released_) return;
  // Stored even for id 0, which leaves the box empty; onTouch() checks shown(), so the hint of an
  // empty box is not sent.
  tips_ = tips;
  removeChildren(0, -1, true);
  if (id == 0) return;
  if (auto t = core::Global::assetManager().getTexture("heraldBg")) addChild(std::make_shared<platform::Image>(t));
  auto word = utils::Utils::createLabelBy3D(0, 0, 20, 0xFFFFFF, false, "center");
  word->setText(heraldWord);
  word->setName("heraldWord");
  // Keeps the word from being a touch target of its own, so taps go to what lies under it.
  word->setTouchable(false);
  addChild(word);
}

void HeraldBox::onTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (!te || !shown() || !te->getTouch(this, platform::TouchPhase::Ended)) return;
  if (!tips_.empty()) common::PublicMsgBox::send(tips_);
}

}  // namespace modules::home
