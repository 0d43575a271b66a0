#include "modules/drop/DropUI.h"

#include "platform/display/Event.h"
#include "platform/display/Quad.h"
#include "modules/guide/GuideSteps.h"

namespace modules::drop {

namespace {
platform::ui::ButtonPtr makeButton(const std::string& caption, double x, double y) {
  auto b = std::make_shared<platform::ui::Button>();
  b->setUpSkin(std::make_shared<platform::Quad>(140, 56, 0x8a5a2b));
  b->setLabel(caption);
  b->setPosition(x, y);
  return b;
}

platform::text::TextFormat format(int size, platform::text::HAlign align) {
  platform::text::TextFormat f;
  f.size = size;
  f.color = 0xFFF3D0;
  f.hAlign = align;
  return f;
}

template <class G>
void endStep() {
  if (auto g = G::mySp) g->guideOver();
}
}  // namespace

DropUI::DropUI() {
  setName("dropUI");
  errorBox_ = std::make_shared<platform::Sprite>();
  errorBox_->addChild(std::make_shared<platform::Quad>(BOX_W, BOX_H, 0x2a1d12));
  auto title = std::make_shared<platform::TextField>(BOX_W, 40, TITLE, format(26, platform::text::HAlign::Center));
  title->setPosition(0, 16);
  errorBox_->addChild(title);
  auto text = std::make_shared<platform::TextField>(BOX_W - 60, 140, TEXT, format(22, platform::text::HAlign::Left));
  text->setWordWrap(true);
  text->setPosition(30, 70);
  errorBox_->addChild(text);
  yes_ = makeButton("是", 60, BOX_H - 80);
  no_ = makeButton("否", BOX_W - 200, BOX_H - 80);
  errorBox_->addChild(yes_);
  errorBox_->addChild(no_);
  yes_->addEventListener(platform::Event::TRIGGERED, platform::EventListener(this, &DropUI::onYes));
  no_->addEventListener(platform::Event::TRIGGERED, platform::EventListener(this, &DropUI::onNo));
  // Centred in the design space, in whole points.
  errorBox_->setPosition(static_cast<int>((640 - BOX_W) / 2), static_cast<int>((960 - BOX_H) / 2));
  addChild(errorBox_);
}

void DropUI::destroy() {
  yes_->removeEventListeners();
  no_->removeEventListeners();
  removeFromParent();
}

void DropUI::clickYes() {
  endStep<guide::Guide04>();
  endStep<guide::Guide05>();
  endStep<guide::Guide06>();
  endStep<guide::Guide17>();
  endStep<guide::Guide10>();
  endStep<guide::Guide16>();
  dispatchEventWith(CLICK_YES);
}

void DropUI::clickNo() {
  endStep<guide::Guide04>();
  endStep<guide::Guide05>();
  endStep<guide::Guide06>();
  dispatchEventWith(CLICK_CLOSE);
}

}  // namespace modules::drop
