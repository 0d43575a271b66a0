/*
 * Builds a captioned button that fits its text to the skin and swaps textures while pressed. The
 * fitting is done once, at creation, so a caption changed later is not measured again.
 */
#include "modules/activity/shilianta/view/SkinnedButton.h"

#include "modules/activity/shilianta/view/Art.h"
#include "platform/display/TouchEvent.h"

namespace modules::activity::shilianta {

namespace {
constexpr int kSmallestCaption = 12;

// Counts only laid-out lines that have some width; empty ones do not make a caption look wrapped.
std::size_t lines(common::GameText& t) {
  std::size_t n = 0;
  for (const auto& line : t.rendered().layout.lines) n += line.width > 0 ? 1 : 0;
  return n;
}

// A caption too wide for the skin would wrap (four characters at 32 on the pack's 96-point
// skin): it is set smaller until it stands on one line.
void fitCaption(common::ButtomItem& b) {
  if (!b._text || !b._bg) return;
  // Shrinks in steps of 2 and tests before each step: 32 goes to 30, 28 and so on, while an odd 13
  // would end at 11, just under the limit.
  int size = b._text->format().size;
  while (size > kSmallestCaption && lines(*b._text) > 1) b._text->setFontSize(size -= 2);
  // Centred again because a smaller font changes the text height: a 20-high text on a 60-high skin
  // gets y 20.
  b._text->setY((b._bg->height() - b._text->height()) / 2);
}
}  // namespace

common::ButtomItemPtr skinnedButton(double x, double y, const std::string& caption) {
  auto up = sharedTex("globalBtn4");
  auto down = sharedTex("globalBtn5");
  auto b = std::make_shared<common::ButtomItem>(up, true, x, y, caption);
  fitCaption(*b);
  if (!down) return b;
  // A raw pointer, since a shared one captured by the button's own listener would keep the button
  // alive for ever.
  auto* self = b.get();
  b->addEventListener(platform::TouchEvent::TOUCH,
                      platform::EventListener::bound(self, "pressedSkin", [self, up, down](platform::Event& e) {
                        const auto* te = platform::TouchEvent::cast(e);
                        if (!te) return;
                        if (te->getTouch(self, platform::TouchPhase::Began))
                          self->changeImg(down);
                        else if (te->getTouch(self, platform::TouchPhase::Ended))
                          self->changeImg(up);
                      }));
  return b;
}

}  // namespace modules::activity::shilianta
