/*
 * Draws one log entry as a wrapped label with a separator image below it. When data is committed,
 * the entry is composed twice: escaped for display, and raw just to measure its length. Both
 * images of the page come from the log module's own store, so rows count on that load having been
 * done.
 */
#include "modules/gestlog/ui/GestLogItem.h"

#include "modules/common/KitSupport.h"
#include "modules/gestlog/GestLog.h"
#include "platform/display/Quad.h"
#include "platform/formats/Utf8.h"
#include "platform/text/HtmlText.h"

namespace modules::gestlog {

using platform::Value;

namespace {

constexpr const char* kOpen = "<font color='#830c0c'>";
constexpr const char* kClose = "</font>";

std::string compose(const Value& entry, bool escape) {
  // Every server text goes into the markup escaped.
  auto name = [&](const char* key) {
    const std::string s = common::kit::field(entry, key);
    return escape ? platform::text::escapeHtml(s) : s;
  };
  return name("do_time") + "，" + GestLogItem::campWord(entry["faction"]) + kOpen +
         name("snatch_user_name") + kClose + "成功夺取了你的" + kOpen + name("item_name") + kClose;
}

}  // namespace

// Null becomes empty text first, so it ends in the empty result together with unknown camps.
std::string GestLogItem::campWord(const Value& faction) {
  const std::string f = faction.isNullish() ? std::string() : faction.toText();
  if (f == "1") return "正派";
  if (f == "2") return "邪派";
  return {};
}

std::string GestLogItem::rowMarkup(const Value& entry) { return compose(entry, true); }
std::string GestLogItem::rawRowText(const Value& entry) { return compose(entry, false); }

GestLogItem::GestLogItem() {
  setName("gestlogItem");
  // The row keeps its size whatever its text: a transparent quad spans it.
  auto area = std::make_shared<platform::Quad>(ROW_W, ROW_H, 0x000000);
  area->setAlpha(0);
  addChild(area);
  platform::text::TextFormat f;
  f.font = "lishu_fonts";
  f.size = 26;
  f.color = 0x000000;
  f.hAlign = platform::text::HAlign::Left;
  f.leading = 8;
  label_ = std::make_shared<platform::ui::Label>(f);
  label_->setWordWrap(true);
  label_->setWidth(LABEL_W);
  label_->setHeight(ROW_H);
  label_->setLeading(8);
  label_->setX(LABEL_X);
  label_->setTouchable(false);
  addChild(label_);
  line_ = common::kit::imageFrom(&GestLog::assetManager(), "gestLogLine");
  line_->setY(LINE_Y);
  line_->setTouchable(false);
  addChild(line_);
}

void GestLogItem::commitData() {
  // Anything but an object is replaced by an empty one, so the lookups in compose always have a
  // record to work on.
  const Value entry = data().isObject() ? data() : Value::object();
  label_->setHtmlText(rowMarkup(entry));
  // Characters are counted, not bytes, and the font tags count too. The two tag pairs take 58 and
  // the fixed words 8, so the label moves up from y 30 to 17 once time, camp, name and item reach
  // 17 together.
  label_->setY(platform::utf8::length(rawRowText(entry)) < LONG_TEXT ? ONE_LINE_Y : TWO_LINE_Y);
}

}  // namespace modules::gestlog
