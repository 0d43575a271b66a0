// Chinese line breaking: closing punctuation never starts a line and opening punctuation never
// ends one, at every width the dialog texts may be shown at; text without punctuation still fills
// each line as far as it goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/formats/Utf8.h"
#include "platform/text/Fonts.h"
#include "platform/text/TextLayout.h"
#include "support/text/TextFixtures.h"

using namespace platform::text;

namespace {

TextFormat dialogFormat(int size) {
  TextFormat f;
  f.font = "lishu_fonts";
  f.size = size;
  f.bold = true;
  return f;
}

std::vector<std::u32string> linesOf(const std::string& text, const TextFormat& f, int width) {
  std::vector<std::u32string> out;
  for (const LaidLine& l : layoutText({{text, f}}, f, true, width).lines) {
    std::string s;
    for (const LaidSegment& seg : l.segments) s += seg.text;
    out.push_back(platform::utf8::decode(s));
  }
  return out;
}

const std::u32string kNoStart = U"，。、；：？！）」』”…";
const std::u32string kNoEnd = U"（「『“";

class LineBreakTest : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::registerGameFace(); }
};

}  // namespace

TEST_F(LineBreakTest, DialogTextsNeverStartALineWithClosingNorEndOneWithOpeningPunctuation) {
  const std::vector<std::string> texts = {
      "大侠，网络接收数据异常，请检查网络状况，是否自动重连服务器？",
      "重新连接失败，请重新登录",
      "您确认要退出游戏吗？",
      "注册成功，请记录账号信息\n点击登陆进入游戏",
      "他说：“江湖（险恶）！”「小心」……『再会』。",
  };
  for (int size : {22, 25, 30}) {
    const TextFormat f = dialogFormat(size);
    for (const std::string& text : texts) {
      // The alert's message box (380 less the gutters) and every width from a few characters up.
      std::vector<int> widths = {376};
      for (int w = size * 3; w <= 560; w += 3) widths.push_back(w);
      for (int w : widths) {
        const auto lines = linesOf(text, f, w);
        for (std::size_t i = 0; i < lines.size(); ++i) {
          if (lines[i].empty()) continue;
          if (i > 0) {
            EXPECT_EQ(kNoStart.find(lines[i].front()), std::u32string::npos)
                << text << " size " << size << " width " << w << " line " << i;
          }
          if (i + 1 < lines.size()) {
            EXPECT_EQ(kNoEnd.find(lines[i].back()), std::u32string::npos)
                << text << " size " << size << " width " << w << " line " << i;
          }
        }
        std::u32string joined;
        for (const auto& l : lines) joined += l;
        std::u32string expected = platform::utf8::decode(text);
        std::erase(expected, U'\n');
        EXPECT_EQ(joined, expected) << "nothing lost or doubled at width " << w;
      }
    }
  }
}

TEST_F(LineBreakTest, TextWithoutPunctuationFillsEveryLineAsBefore) {
  const TextFormat f = dialogFormat(30);
  const Face* face = Fonts::instance().face(f.font, f.size, f.bold);
  ASSERT_TRUE(face);
  const std::string text = "江湖风云再起天下英雄尽入彀中一剑霜寒十四州";
  for (int w : {65, 100, 200, 376}) {
    const auto lines = linesOf(text, f, w);
    ASSERT_GT(lines.size(), 1u);
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
      // Layout measures a line as the sum of its characters.
      int withNext = 0;
      for (char32_t c : lines[i] + lines[i + 1].substr(0, 1)) withNext += face->measure(platform::utf8::encode(c));
      EXPECT_GT(withNext, w) << "line " << i << " at width " << w << " could hold one more";
    }
  }
}

TEST_F(LineBreakTest, APunctuationMarkThatCannotMoveStaysWhereItIs) {
  // One character per line: there is no room to carry anything, and nothing is lost.
  const TextFormat f = dialogFormat(30);
  const auto lines = linesOf("好，", f, 35);
  std::u32string joined;
  for (const auto& l : lines) joined += l;
  EXPECT_EQ(joined, U"好，");
}
