// A text read where it lies (parseHeld) reads as the same text copied: nothing past its end,
// however the spare capacity is filled, joins it or changes a verdict.
#include <gtest/gtest.h>

#include <string>

#include "platform/value/Json.h"

namespace json = platform::json;

namespace {

// The text with `junk` repeated over its spare capacity, which holds at least the reader's room.
std::string heldWithJunk(const std::string& text, const std::string& junk) {
  std::string s;
  while (s.size() < text.size() + json::kParseRoom + 64) s += junk;
  s.replace(0, text.size(), text);
  s.resize(text.size());
  return s;
}

TEST(JsonHeldText, ReadsAsTheCopiedTextWhateverFollows) {
  const char* texts[] = {
      R"({"a":"b","n":12})",
      R"([1,2,3])",
      "12",
      "-1.5e3",
      "true",
      "null",
      R"("text at the very end")",
      R"({"s":"\u4e2d\"q\""})",
      "\xEF\xBB\xBF{\"bom\":1}",
      // Past 64 bits: read again from a widened copy.
      R"({"big":123456789012345678901234})",
      // Refused: cut short where the junk would complete them.
      R"({"a":)",
      R"({"a":"b)",
      R"([1,2)",
      "tru",
      "1.",
      "",
  };
  const char* junks[] = {"\"}]", "0123456789", " true,", "\\\"\0x"};
  for (const char* t : texts) {
    const std::string text = t;
    const json::ParseResult copied = json::parse(text);
    for (const char* junk : junks) {
      SCOPED_TRACE(text + " | junk " + junk);
      const std::string held = heldWithJunk(text, junk);
      ASSERT_GE(held.capacity() - held.size(), json::kParseRoom);
      const json::ParseResult r = json::parseHeld(held);
      EXPECT_EQ(r.ok, copied.ok);
      EXPECT_EQ(r.error, copied.error);
      if (copied.ok) {
        EXPECT_EQ(json::stringify(r.value), json::stringify(copied.value));
      }
    }
  }
}

TEST(JsonHeldText, WithoutRoomItIsCopied) {
  std::string tight = R"({"k":[true,"v"]})";
  tight.shrink_to_fit();
  const json::ParseResult r = json::parseHeld(tight);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(json::stringify(r.value), tight);
}

}  // namespace
