/*
 * Builds one chat line from separate text pieces placed left to right. Both the constructor and
 * reSetText() go through build(), which cuts the text, then places title, tag, name and words,
 * each starting where the previous column ends. Pieces a line doesn't need stay null, so users of
 * the public pointers must check them.
 */
#include "modules/chat/ChatMessage.h"

#include <algorithm>

#include "platform/formats/Utf8.h"

namespace modules::chat {

using common::GameText;

namespace {
// Text set after construction is shown exactly as passed (no numeric rewriting of names).
common::GameTextPtr label(double w, const std::string& s, double x, const std::string& align, std::uint32_t colour,
                          bool touch) {
  auto t = std::make_shared<GameText>(w, 30, "", x, 0, false, align, 20, true, colour, touch);
  t->setText(s);
  return t;
}
}  // namespace

ChatMessage::ChatMessage(const std::string& title, const std::string& talker, const std::string& text,
                         const platform::Value& sayUserId, int type, double width, int vip, bool forTicker)
    : width_(width), forTicker_(forTicker) {
  build(title, talker, text, sayUserId, type, vip);
}

void ChatMessage::reSetText(const std::string& title, const std::string& talker, const std::string& text,
                            const platform::Value& sayUserId, int type, int vip) {
  removeChildren(0, -1, true);
  // The pointers are cleared along with the children; otherwise a system line following a player's
  // line would keep the old tag and name, and lineHeight() would still measure them.
  titleText.reset();
  vipText.reset();
  talkerName.reset();
  msg.reset();
  build(title, talker, text, sayUserId, type, vip);
}

std::string ChatMessage::displayCut(const std::string& text) {
  if (text.size() <= DISPLAY_MAX) return text;  // bytes: fewer characters than that for sure
  // Reached on byte count, so the text may still fit: 200 Chinese characters take 600 bytes and
  // are kept whole.
  return platform::utf8::left(text, DISPLAY_MAX);
}

void ChatMessage::build(const std::string& title, const std::string& talker, const std::string& rawText,
                        const platform::Value& sayUserId, int type, int vip) {
  // A line from the server is shown up to DISPLAY_MAX characters: one long line must not cost
  // every receiver a frame.
  const std::string text = displayCut(rawText);
  titleText = label(TITLE_W, "【" + title + "】", 0, "left", TEXT_COLOUR, false);
  addChild(titleText);
  double x = TITLE_W;
  if (type == 0) {
    // System lines have no tag or name, so at width 500 the words start at 90 and get 410. The
    // minimum of 10 keeps the box width positive on a narrow line.
    msg = label(std::max(10.0, width_ - x), text, x, "left", SYSTEM_COLOUR, false);
    addChild(msg);
    return;
  }
  if (vip > 0) {
    vipText = label(VIP_W, "[VIP" + std::to_string(vip) + "]", x, "center", VIP_COLOUR, false);
    addChild(vipText);
    x += VIP_W;
  }
  talkerName = label(NAME_W, talker, x, "left", forTicker_ ? TEXT_COLOUR : NAME_COLOUR, !forTicker_);
  if (!forTicker_) {
    talkerName->setUnderline(true);
    // ChatArea passes this record on when the name is tapped.
    talkerName->myData = platform::Value::object({{"talker", talker}, {"say_user_id", sayUserId}});
  }
  addChild(talkerName);
  x += NAME_W;
  // At width 500 with a VIP tag the columns end at 90, 150 and 250, leaving 250 for the words;
  // without the tag they get 310.
  msg = label(std::max(10.0, width_ - x), ":" + text, x, "left", TEXT_COLOUR, false);
  addChild(msg);
  if (forTicker_) setTouchable(false);
}

double ChatMessage::lineHeight() {
  double h = 0;
  for (const auto& t : {titleText, vipText, talkerName, msg})
    if (t) h = std::max(h, t->height());
  return h;
}

}  // namespace modules::chat
