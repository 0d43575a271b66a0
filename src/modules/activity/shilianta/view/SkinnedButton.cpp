#include "modules/activity/shilianta/view/SkinnedButton.h"

#include "modules/activity/shilianta/view/Art.h"
#include "platform/display/TouchEvent.h"

namespace modules::activity::shilianta {

common::ButtomItemPtr skinnedButton(double x, double y, const std::string& caption) {
  auto up = sharedTex("globalBtn4");
  auto down = sharedTex("globalBtn5");
  auto b = std::make_shared<common::ButtomItem>(up, true, x, y, caption);
  if (!down) return b;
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
