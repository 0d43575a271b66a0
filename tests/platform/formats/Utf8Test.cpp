/*
 * Checks counting, cutting, splitting and coding of UTF-8 text. Positions and lengths are counted
 * in characters, and byteOffset turns such a position into bytes. Malformed input still gives a
 * result, and isValid is the call that tells it apart.
 */
#include <gtest/gtest.h>

#include "platform/formats/Utf8.h"

namespace utf8 = platform::utf8;
using Strings = std::vector<std::string>;

TEST(Utf8, CountsCodePoints) {
  const std::pair<std::string, std::size_t> cases[] = {
      {"", 0}, {"abc", 3}, {"宝石", 2}, {"a宝b", 3}, {"€", 1}, {"😀x", 2},
      // Malformed bytes count one each: a lone continuation, a cut-off lead, an overlong form.
      {"\x80", 1}, {"宝\xE5\xAE", 3}, {"\xC0\xAF", 2}, {"\xED\xA0\x80", 3},
  };
  for (const auto& [s, n] : cases) EXPECT_EQ(utf8::length(s), n) << s;
}

TEST(Utf8, CutsNeverLandInsideACharacter) {
  const std::string text = "天下第一武林盟主";
  struct Case {
    std::size_t start, count;
    const char* out;
  };
  // The text has 8 characters, so a count of 10 from 6 is cut to the last two, and a start of 8 or
  // 20 gives an empty string.
  const Case cases[] = {
      {0, 2, "天下"}, {2, 3, "第一武"}, {0, 0, ""}, {6, 10, "盟主"}, {8, 1, ""}, {20, 2, ""}, {7, std::string::npos, "主"},
  };
  for (const auto& c : cases) EXPECT_EQ(utf8::substr(text, c.start, c.count), c.out) << c.start << "," << c.count;
  EXPECT_EQ(utf8::left("ab宝石cd", 3), "ab宝");
  EXPECT_EQ(utf8::left("宝石", 30), "宝石");
  // Cutting malformed text still ends on a boundary it can reach.
  EXPECT_EQ(utf8::left("\xE5\xAE宝", 1), "\xE5");
  // The letter takes one byte and the next character three, so character 2 starts at byte 4.
  EXPECT_EQ(utf8::byteOffset("a宝b", 2), 4u);
}

TEST(Utf8, SplitsIntoCharactersAndBySeparator) {
  EXPECT_EQ(utf8::chars("宝a石"), (Strings{"宝", "a", "石"}));
  EXPECT_EQ(utf8::split("攻击宝石", ""), (Strings{"攻", "击", "宝", "石"}));
  // A separator at the very end leaves an empty last piece.
  EXPECT_EQ(utf8::split("攻击宝石", "宝石"), (Strings{"攻击", ""}));
  EXPECT_EQ(utf8::split("1:2;3:4", ";"), (Strings{"1:2", "3:4"}));
  EXPECT_EQ(utf8::split("", ";"), (Strings{""}));
  EXPECT_EQ(utf8::split("a,,b", ","), (Strings{"a", "", "b"}));
}

TEST(Utf8, DecodeAndEncode) {
  EXPECT_EQ(utf8::decode("a宝😀"), (std::u32string{U'a', U'宝', U'😀'}));
  EXPECT_EQ(utf8::decode("a\xFF"), (std::u32string{U'a', utf8::kReplacement}));
  EXPECT_EQ(utf8::encode(std::u32string_view(U"江湖😀")), "江湖😀");
  // A surrogate and a value past 0x10FFFF have no UTF-8 form, so both come out as the three bytes
  // of U+FFFD.
  EXPECT_EQ(utf8::encode(char32_t(0xD800)), "\xEF\xBF\xBD");
  EXPECT_EQ(utf8::encode(char32_t(0x110000)), "\xEF\xBF\xBD");
  EXPECT_TRUE(utf8::isValid("江湖 ok"));
  EXPECT_FALSE(utf8::isValid("\xE6\xB1"));
  EXPECT_FALSE(utf8::isValid("\xF4\x90\x80\x80"));
}
