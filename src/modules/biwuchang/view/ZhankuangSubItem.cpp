/*
 * Shows one battle report as a coloured line with a replay button. commitData() checks the entry's
 * message before passing it to the line, and a tap on the button hands the whole entry to the
 * callback.
 */
#include "modules/biwuchang/view/ZhankuangSubItem.h"

#include "modules/biwuchang/view/Art.h"
#include "platform/display/TouchEvent.h"

namespace modules::biwuchang {

ZhankuangSubItem::ZhankuangSubItem(std::function<void(const platform::Value&)> onReplay)
    : onReplay_(std::move(onReplay)) {
  line = std::make_shared<common::RecordList>(platform::Value(), 1);
  line->setPosition(6, 12);
  addChild(line);
  replayBtn = std::make_shared<common::ButtomItem>(arenaTex("zhankuanBtn"), true, 548, 26);
  replayBtn->setName("zhankuanBtn");
  replayBtn->addEventListener(platform::TouchEvent::TOUCH, platform::EventListener(this, &ZhankuangSubItem::onTouch));
  addChild(replayBtn);
  if (auto sep = arenaImage("zhankuangLine", 0, HEIGHT - 4)) addChild(sep);
}

platform::Rectangle ZhankuangSubItem::getBounds(const platform::DisplayObject* targetSpace) const {
  if (targetSpace == this) return {0, 0, WIDTH, HEIGHT};
  return platform::ui::ItemRenderer::getBounds(targetSpace);
}

// A msg that is not a list of pairs shows an empty line.
void ZhankuangSubItem::commitData() {
  const platform::Value msg = data()["msg"];
  bool pairs = msg.isArray();
  // The check stops at the first element that is not an array of at least two: [["a", 1], ["b"]]
  // fails on its second element, and the whole message gives way to an empty one. An empty array
  // passes and shows the same empty line.
  for (std::size_t i = 0; pairs && i < msg.size(); ++i) pairs = msg[i].isArray() && msg[i].size() >= 2;
  line->setData(pairs ? msg : platform::Value::array({}));
}

void ZhankuangSubItem::onTouch(platform::Event& e) {
  const auto* te = platform::TouchEvent::cast(e);
  if (te && te->getTouch(replayBtn.get(), platform::TouchPhase::Ended) && onReplay_) onReplay_(data());
}

}  // namespace modules::biwuchang
