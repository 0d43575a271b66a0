/*
 * Lays out a text-only event page: a fixed heading with the event's text in a scroll area below.
 * The data is read during construction and not kept.
 */
#include "modules/active/ui/Preview.h"

#include "modules/common/KitSupport.h"
#include "platform/ui/ScrollContainer.h"

namespace modules::active {

namespace kit = common::kit;

Preview::Preview(const platform::Value& d) {
  setName("activePreview");
  addChild(kit::text(WIDTH, 34, kit::field(d, "ac_theme"), 0, 0, platform::text::HAlign::Center, 26, 0xFFE060));
  // Starts at 50 and is 560 high, so it ends at the page height of 610.
  auto area = std::make_shared<platform::ui::ScrollContainer>(WIDTH, HEIGHT - 50);
  area->setY(50);
  area->addContent(kit::text(WIDTH, HEIGHT - 50, kit::field(d, "ac_detail"), 0, 0, platform::text::HAlign::Left, 20,
                             0xFFFFFF));
  addChild(area);
}

}  // namespace modules::active
