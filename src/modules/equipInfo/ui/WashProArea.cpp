#include "modules/equipInfo/ui/WashProArea.h"

#include "conf/GameConfig.h"
#include "modules/common/KitSupport.h"

namespace modules::equipInfo {

using conf::GameConfig;
using platform::Value;

WashProArea::WashProArea(const Value& lines) {
  setName("washProArea");
  if (!lines.isArray()) return;
  double y = 0;
  for (const auto& e : lines.items()) {
    // An id without a name leaves just "+" and the value; a grade without a colour is drawn white.
    const std::string name(GameConfig::lookup(GameConfig::PRO_TO_ID, e.get("id").toInt64(), std::string_view()));
    const std::uint32_t color = GameConfig::lookup(GameConfig::WATH_ID_TO_COLOR, e.get("color").toInt64(), 0xFFFFFFu);
    auto t = common::kit::text(300, 26, name + "+" + e.get("val").toText(), 0, y, platform::text::HAlign::Left, 20, color,
                               common::kit::OUTLINE);
    addChild(t);
    _lines.push_back(t);
    y += LINE_H;
  }
}

}  // namespace modules::equipInfo
