#include "modules/chat/OneMessageArea.h"

#include "modules/chat/ChatArea.h"
#include "platform/formats/Utf8.h"
#include "platform/text/Fonts.h"

namespace modules::chat {

namespace {
const char* const ELLIPSIS = "...";
// A text field keeps two points clear on each side.
constexpr double GUTTER = 4;

// How many leading characters of text fit in room points after prefix and before ELLIPSIS, measured
// once along the text: the work ends where the row does, however long the text is.
std::size_t fittingChars(const common::GameText& field, const std::string& prefix, const std::string& text) {
  const auto& f = field.format();
  const platform::text::Face* face = platform::text::Fonts::instance().face(f.font, static_cast<int>(f.size), f.bold);
  if (!face) return 0;
  const double room = field.boxWidth() - GUTTER - face->measure(prefix) - face->measure(ELLIPSIS);
  double used = 0;
  std::size_t n = 0;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t next = at + platform::utf8::charLength(text, at);
    used += face->measure(std::string_view(text).substr(at, next - at));
    if (used > room) break;
    at = next;
    ++n;
  }
  return n;
}
}  // namespace

OneMessageArea::OneMessageArea() { setTouchable(false); }

void OneMessageArea::addMessage(int type, const std::string& content, const std::string& talker, int vip) {
  const std::string title = ChatArea::channelName(type);
  auto draw = [&](const std::string& text) {
    if (!line_) {
      line_ = std::make_shared<ChatMessage>(title, talker, text, platform::Value(), type, WIDTH, vip, true);
      addChild(line_);
    } else {
      line_->reSetText(title, talker, text, platform::Value(), type, vip);
    }
  };
  const std::string text = ChatMessage::displayCut(content);
  // The pieces before the words first (their widths decide the room left), then the words cut
  // once where the measure says: the line is laid out for what fits in the row, never for all of it.
  draw("");
  if (!line_->msg) return;
  std::size_t keep = fittingChars(*line_->msg, type == 0 ? "" : ":", text);
  const bool whole = keep >= platform::utf8::length(text);
  draw(whole ? text : platform::utf8::left(text, keep) + ELLIPSIS);
  // Word wrap or kerning may still need a second row: back off by whole characters, within the row.
  while (line_->lineHeight() > ROW && keep > 0) draw(platform::utf8::left(text, --keep) + ELLIPSIS);
}

}  // namespace modules::chat
