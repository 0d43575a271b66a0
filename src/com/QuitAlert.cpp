/*
 * Builds the whole panel in its constructor and turns each button's trigger into an event
 * dispatched on the panel itself. It doesn't close itself: whoever listens for the two events has
 * to take it off the screen.
 */
#include "com/QuitAlert.h"

#include "platform/display/Event.h"
#include "platform/display/Quad.h"
#include "platform/ui/Label.h"
#include "utils/Utils.h"

namespace com {

namespace {
// x and y are the button's centre: half of 160 x 64 is taken off, so (140, 320) puts the top left
// corner at (60, 288).
platform::ui::ButtonPtr button(const std::string& caption, double x, double y) {
  auto b = std::make_shared<platform::ui::Button>();
  b->setUpSkin(std::make_shared<platform::Quad>(160, 64, 0x8A5A2B));
  platform::text::TextFormat f;
  f.size = 26;
  f.color = 0xFFFFFF;
  f.hAlign = platform::text::HAlign::Center;
  f.vAlign = platform::text::VAlign::Center;
  b->setLabelFormat(f);
  b->setLabel(caption);
  b->setPosition(x - 80, y - 32);
  return b;
}
}  // namespace

QuitAlert::QuitAlert(const std::string& text) {
  setName(NAME);
  addChild(std::make_shared<platform::Quad>(WIDTH, HEIGHT, 0x2B1D12));
  auto title = utils::Utils::createLabelBy3D(0, 24, 30, 0xFFE9A0, false, "center");
  title->setText("提示");
  title->setWidth(WIDTH);
  addChild(title);
  auto body = utils::Utils::createLabelBy3D(30, 140, 26, 0xFFFFFF, true, "center");
  // With x at 30, the 440 wide text keeps a margin of 30 on both sides.
  body->setWidth(WIDTH - 60);
  body->setText(text);
  addChild(body);
  // The centres lie 140 from the left and right edges, leaving a gap of 60 between the buttons.
  ok_ = button("确认", 140, 320);
  cancel_ = button("取消", 360, 320);
  addChild(ok_);
  addChild(cancel_);
  ok_->addEventListener(platform::Event::TRIGGERED, platform::EventListener::bound(this, "ok", [this](platform::Event&) {
                          dispatchEventWith("ok");
                        }));
  cancel_->addEventListener(platform::Event::TRIGGERED,
                            platform::EventListener::bound(this, "close", [this](platform::Event&) {
                              dispatchEventWith("close");
                            }));
}

}  // namespace com
