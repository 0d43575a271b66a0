#include <gtest/gtest.h>

#include "platform/formats/Utf8.h"
#include "platform/ui/CharRestrict.h"
#include "platform/ui/ScrollAxis.h"
#include "platform/ui/TextEditState.h"

using namespace platform::ui;

TEST(CharRestrict, Patterns) {
  struct Case {
    const char* pattern;
    const char* allowed;
    const char* refused;
  } cases[] = {
      {"0-9A-Za-z", "09azAZm5", "-_ 中!"},
      {"^0-9", "a中 ", "059"},
      {"A-Z^Q", "ABZ", "Qa"},
      {"\\-\\^a", "-^a", "b\\"},
      {"z-a", "amz", "A"},  // a reversed range still covers it
      {"", "any中文", ""},
  };
  for (auto& c : cases) {
    CharRestrict r(c.pattern);
    for (char32_t ch : platform::utf8::decode(c.allowed)) EXPECT_TRUE(r.allows(ch)) << c.pattern;
    for (char32_t ch : platform::utf8::decode(c.refused)) EXPECT_FALSE(r.allows(ch)) << c.pattern;
  }
}

TEST(TextEditState, MaximumCountsCharactersNotBytes) {
  TextEditState s;
  s.setMaxChars(40);
  EXPECT_EQ(s.insert("一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三四五六七八九"), 39u);
  EXPECT_EQ(s.insert("好"), 1u);
  EXPECT_EQ(s.length(), 40u);
  EXPECT_EQ(s.insert("x"), 0u);  // the 41st character is refused
  EXPECT_EQ(s.length(), 40u);
  s.selectRange(0, 2);
  EXPECT_EQ(s.insert("ab"), 2u);  // replacing a selection frees its room
  EXPECT_EQ(s.length(), 40u);
  EXPECT_EQ(platform::utf8::substr(s.text(), 0, 3), "ab三");
}

TEST(TextEditState, PastedTextKeepsOnlyAllowedCharactersUpToTheMaximum) {
  TextEditState s;
  s.setMaxChars(10);
  s.setRestrict("0-9A-Za-z");
  EXPECT_EQ(s.insert("ab-12 中文\nCD!3456789"), 10u);
  EXPECT_EQ(s.text(), "ab12CD3456");
  TextEditState open;
  open.insert("a\nb\tc");
  EXPECT_EQ(open.text(), "abc");  // no line breaks or control characters in one line
}

TEST(TextEditState, EditingAtTheCaretAndSelection) {
  TextEditState s;
  s.setText("江湖abc");
  EXPECT_EQ(s.caret(), 5u);
  s.setCaret(2);
  s.insert("X");
  EXPECT_EQ(s.text(), "江湖Xabc");
  EXPECT_TRUE(s.deleteBackward());
  EXPECT_TRUE(s.deleteBackward());
  EXPECT_EQ(s.text(), "江abc");
  EXPECT_TRUE(s.deleteForward());
  EXPECT_EQ(s.text(), "江bc");
  s.selectRange(9, 1);  // clamped, either order
  EXPECT_EQ(s.selectionBegin(), 1u);
  EXPECT_EQ(s.selectionEnd(), 3u);
  EXPECT_TRUE(s.deleteBackward());
  EXPECT_EQ(s.text(), "江");
  s.setCaret(0);
  EXPECT_FALSE(s.deleteBackward());
  EXPECT_EQ(s.displayText(true), "*");
  s.setText("请输入账号");
  s.selectAll();
  s.insert("abc");
  EXPECT_EQ(s.text(), "abc");
}

TEST(ScrollAxis, DragStartsPastTheThresholdAndFollowsTheFinger) {
  ScrollAxis a;
  a.setMax(500);
  a.beginDrag(300, 0);
  EXPECT_FALSE(a.dragTo(296, 0.01));
  EXPECT_TRUE(a.dragTo(290, 0.02));
  EXPECT_DOUBLE_EQ(a.position(), 0);  // no jump by the threshold
  a.dragTo(190, 0.1);
  EXPECT_DOUBLE_EQ(a.position(), 100);
  a.dragTo(400, 0.2);  // past the start edge: elastic
  EXPECT_LT(a.position(), 0);
  EXPECT_GT(a.position(), -110);
  a.endDrag(0.5);
  while (a.advance(1.0 / 60)) {
  }
  EXPECT_DOUBLE_EQ(a.position(), 0);
}

TEST(ScrollAxis, PageSnapping) {
  struct Case {
    double dragBy;   // finger travel, negative = to the left
    double seconds;  // time of the drag
    int page;
  } cases[] = {
      {-100, 1.0, 0},   // slow, under half a page: back
      {-140, 1.0, 1},   // slow, over half a page: next
      {-60, 0.1, 1},    // fast throw: next page
      {-700, 1.0, 2},   // clamped to the last page
      {60, 0.1, 0},     // thrown backwards from page 0
  };
  for (auto& c : cases) {
    ScrollAxis a;
    a.setMax(480);
    a.setPageSize(240);
    a.setSnapToPages(true);
    a.beginDrag(300, 0);
    for (int i = 1; i <= 10; ++i) a.dragTo(300 + c.dragBy * i / 10, c.seconds * i / 10);
    a.endDrag(c.seconds);
    int frames = 0;
    while (a.advance(1.0 / 60)) ++frames;
    EXPECT_LE(frames, 31);
    EXPECT_EQ(a.pageIndex(), c.page) << c.dragBy << " in " << c.seconds;
    EXPECT_DOUBLE_EQ(a.position(), c.page * 240.0);
  }
}
