// The loss log: each entry's line (camp word, escaped names in their colour, the label's place
// by the line's length), empty and malformed replies, appending, and a fresh list on each visit.
#include <gtest/gtest.h>

#include "BuddhistFixture.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "modules/gestlog/ui/GestLogItem.h"
#include "platform/text/HtmlText.h"
#include "platform/value/Json.h"

using core::ModuleName;
using modules::gestlog::GestLogItem;
using platform::Value;

namespace {

// Opens the page straight on the loss log and reaches its rows through the list, so the tests see
// the rendered line and not just the data behind it.
class GestLogPage : public testsupport::BuddhistTest {
 protected:
  void openLog() {
    modules::buddhist::BuddhistUI::PAGE = 2;
    openPage();
  }
  bool waitRows(int n) {
    // The log is null until its tab has opened, so that is tested ahead of the list. More rows
    // than asked for also end the wait.
    return pumpUntil([&] { return log() && log()->list()->length() >= n; });
  }
  // Needs an open log. Gives null when the renderer at that place is not a log row, so callers
  // assert on it before use.
  std::shared_ptr<GestLogItem> row(int i) const {
    return std::dynamic_pointer_cast<GestLogItem>(log()->list()->rendererAt(i));
  }
};

TEST_F(GestLogPage, LinesReadTimeCampNameAndFragment) {
  openLog();
  ASSERT_TRUE(waitRows(2));
  settle();
  // The reply id carries the request's numbers: mod 4 in two digits and act 25 in three make
  // "04025".
  EXPECT_EQ(platform::json::stringify(sent("04025")[0]), R"({"mod":4,"act":25})");
  auto first = row(0), second = row(1);
  ASSERT_TRUE(first && second);
  // The first entry's name holds markup characters, which must arrive escaped, while the font tags
  // around it are the row's own. The second entry has no camp word, so its name follows the comma
  // directly.
  EXPECT_EQ(first->label()->text(),
            "10:15，正派<font color='#830c0c'>&lt;b&gt;&amp;侠</font>成功夺取了你的<font color='#830c0c'>刀谱残章</font>");
  EXPECT_EQ(second->label()->text(),
            "11:40，<font color='#830c0c'>东方不败</font>成功夺取了你的<font color='#830c0c'>追风剑谱残章之四</font>");
  // 82 characters with markup as received sit at 30, 83 at 17.
  EXPECT_DOUBLE_EQ(first->label()->y(), 30);
  // The second line is one character over the limit and moves up by 13. Markup counts towards the
  // length, so a change to the tags or the colour text would shift where lines sit.
  EXPECT_DOUBLE_EQ(second->label()->y(), 17);
  EXPECT_DOUBLE_EQ(first->label()->x(), 30);
  EXPECT_EQ(first->label()->format().size, 26);
  EXPECT_EQ(first->label()->format().font, "lishu_fonts");
  EXPECT_TRUE(first->label()->wordWrap());
}

TEST_F(GestLogPage, ANameWithMarkupShowsAsTypedAndTheRestStaysBlack) {
  openLog();
  ASSERT_TRUE(waitRows(2));
  settle();
  // Parses the row's markup back into runs, which undoes the escapes and shows what a player would
  // read rather than how the string was built.
  const auto runs = platform::text::parseHtml(row(0)->label()->text(), row(0)->label()->format());
  std::vector<std::pair<std::string, std::uint32_t>> got;
  // Empty runs carry nothing visible, so they are left out of the comparison.
  for (const auto& r : runs)
    if (!r.text.empty()) got.emplace_back(r.text, r.format.color);
  const std::vector<std::pair<std::string, std::uint32_t>> want = {
      {"10:15，正派", 0x000000}, {"<b>&侠", 0x830c0c}, {"成功夺取了你的", 0x000000}, {"刀谱残章", 0x830c0c}};
  EXPECT_EQ(got, want);
  // Had the name's <b> been taken as a tag, some run would have come out bold.
  for (const auto& r : runs) EXPECT_FALSE(r.format.bold);
}

// The time is a server text too: markup in it shows as typed, in the line's black.
TEST_F(GestLogPage, MarkupInTheTimeShowsAsTyped) {
  // The time opens a font tag and never closes it. Unescaped, it would vanish from the text and
  // turn what follows green.
  const Value entry = Value::object({{"do_time", "<font color='#00ff00'>9:00"}, {"faction", "1"},
                                     {"snatch_user_name", "甲"}, {"item_name", "乙"}});
  platform::text::TextFormat f;
  f.color = 0x000000;
  const auto runs = platform::text::parseHtml(GestLogItem::rowMarkup(entry), f);
  ASSERT_FALSE(runs.empty());
  // The time, the comma and the camp word share one format, so they come back as a single run.
  EXPECT_EQ(runs.front().text, "<font color='#00ff00'>9:00，正派");
  EXPECT_EQ(runs.front().format.color, 0x000000u);
}

TEST_F(GestLogPage, CampWords) {
  struct Case {
    const char* faction;
    const char* word;
  } cases[] = {{R"("1")", "正派"}, {R"("2")", "邪派"}, {"1", "正派"}, {"0", ""}, {R"("")", ""}, {"null", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.faction);
    EXPECT_EQ(GestLogItem::campWord(platform::json::parse(c.faction).value), c.word);
  }
}

TEST_F(GestLogPage, RepliesThatAddNothingLeaveTheHeaderOverAnEmptyList) {
  // The replies are an empty list, an error that comes with a list, a list that is an object
  // instead of an array, and data that is a bare number. The error case shows that its entry is
  // dropped and not drawn.
  const char* bodies[] = {R"({"data":{"list":[]}})", R"({"err":"系统繁忙","data":{"list":[{"do_time":"1"}]}})",
                          R"({"data":{"list":{"0":{}}}})", R"({"data":5})"};
  for (const char* body : bodies) {
    SCOPED_TRACE(body);
    (*server)->queueReply("04025", body);
    // Waits for the message itself, because no row will ever appear to wait for.
    ASSERT_TRUE(waitEvent("04025", [&] { openLog(); }));
    settle();
    ASSERT_TRUE(log());
    EXPECT_EQ(log()->list()->length(), 0);
    EXPECT_TRUE(log()->head()->texture());
    EXPECT_DOUBLE_EQ(log()->head()->x(), 99);
    EXPECT_DOUBLE_EQ(log()->head()->y(), 218);
    // Closes the log so that the next reply meets a new page with an empty list.
    core::ModuleManager::switchModule(ModuleName::HOME);
    settle();
  }
}

// The message goes straight onto the bus without the server, and the list has grown by the time
// dispatch returns, so no pumping is needed before the check.
TEST_F(GestLogPage, ALaterReplyIsAppendedInReplyOrder) {
  openLog();
  ASSERT_TRUE(waitRows(2));
  core::MessageManager::dispatch("04025", platform::json::parse(
                                              R"({"data":{"list":[{"do_time":"a","faction":"2","snatch_user_name":"x","item_name":"y"}]}})")
                                              .value);
  ASSERT_EQ(log()->list()->length(), 3);
  // The old first entry keeps its place and the new one follows the two that were there: 2 + 1 =
  // 3, with "a" at index 2.
  EXPECT_EQ(log()->list()->dataProvider()[0]["do_time"].toText(), "10:15");
  EXPECT_EQ(log()->list()->dataProvider()[2]["do_time"].toText(), "a");
}

TEST_F(GestLogPage, ComingBackToTheTabAsksAgainAndListsAnew) {
  openLog();
  ASSERT_TRUE(waitRows(2));
  // Leaving the tab destroys the log, and its rows go with it.
  tapTab(0);
  EXPECT_FALSE(log());
  tapTab(2);
  ASSERT_TRUE(waitRows(2));
  settle();
  EXPECT_EQ(sent("04025").size(), 2u);
  // Two rows after two replies of two: the second visit starts from an empty list instead of
  // adding up to four.
  EXPECT_EQ(log()->list()->length(), 2);
}

}  // namespace
