/*
 * Builds one event's goal page from its data: heading, scrollable text, an optional countdown line
 * and a list of goal rows, opened at the first unfinished goal. The page keeps no clock; ActiveUI
 * finds it by `ac_id` and pushes the time text in.
 */
#include "modules/active/ui/ActiveBox.h"

#include "modules/common/KitSupport.h"
#include "platform/ui/ScrollContainer.h"
#include "platform/util/Trace.h"

namespace modules::active {

using platform::Value;
namespace kit = common::kit;

ActiveBox::ActiveBox(Value d) : _activeData(std::move(d)) {
  setName("activeBox");
  addChild(kit::text(WIDTH, 34, kit::field(_activeData, "ac_theme"), 0, 0, platform::text::HAlign::Center, 26,
                     0xFFE060));
  auto area = std::make_shared<platform::ui::ScrollContainer>(WIDTH, 150);
  area->setY(45);
  area->addContent(kit::text(WIDTH, 150, kit::field(_activeData, "ac_detail"), 0, 0, platform::text::HAlign::Left, 20,
                             0xFFFFFF));
  addChild(area);
  // Without remaining time `_lastTime` stays null, which setLastTime relies on; otherwise it
  // starts blank until ActiveUI's next tick.
  if (_activeData.get("surplus_time").toInt() > 0) {
    auto label = kit::text(160, 28, "活动剩余时间:", 0, 205, platform::text::HAlign::Left, 20, 0xFFE060);
    label->setName("lastTimeLabel");
    addChild(label);
    _lastTime = kit::text(280, 28, "", 160, 205, platform::text::HAlign::Left, 20, 0xFFFFFF);
    _lastTime->setName("lastTime");
    addChild(_lastTime);
  }
  _list = std::make_shared<platform::ui::LongList>(WIDTH, LIST_H);
  _list->setName("goalList");
  _list->setY(LIST_Y);
  addChild(_list);
  const Value goals = _activeData.get("list");
  int open = -1;
  if (goals.isArray()) {
    for (const auto& g : goals.items()) {
      if (!g.isObject()) {
        JH_TRACE("active", "a goal that is not an object");
        continue;
      }
      // Taken before the push, so the index counts built rows only: states 2, a non-object, then 0
      // give row 1. A goal lacking `complete` never counts as open.
      if (open < 0 && g.get("complete").toInt() == 0 && !g.get("complete").isNullish())
        open = static_cast<int>(_rows.size());
      auto row = std::make_shared<ContentBox>(g);
      _rows.push_back(row);
      _list->addRow(row);
    }
  }
  _list->stack(0, 0);
  // Scrolls only after stacking has placed the rows; 0 is already at the top and -1 means no open
  // goal.
  if (open > 0) _list->scrollToRow(open);
}

void ActiveBox::setLastTime(const std::string& text) {
  if (_lastTime) _lastTime->setText(text);
}

}  // namespace modules::active
