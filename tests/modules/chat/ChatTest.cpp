// Chat in the HUD against the stand-in: lines pushed as "05002"/"05003", lines sent as chat frames.
#include <gtest/gtest.h>

#include "modules/chat/ChatArea.h"
#include "modules/chat/ChatMessage.h"
#include "modules/chat/HeadBox.h"
#include "platform/formats/Utf8.h"
#include "platform/value/Json.h"
#include "support/hud/HudFixture.h"
#include "support/net/Loopback.h"

using platform::Value;

namespace {
// Builds chat lines and pushes them into a shown HUD, then compares three places: the lines kept
// per channel, the lines drawn for the current channel, and the ticker. A pushed line is filed
// under its channel and goes to the ticker, but is drawn in the area only if its channel is the
// current one. Changing the channel with outChangeFD() redraws from the kept lines. The other
// direction types into the input line, taps the send button and reads the request from the
// server's log.
Value line(int type, const std::string& msg, const std::string& user = "乙", const std::string& uid = "777", int vip = 0) {
  return Value::object({{"chat_type", type}, {"say_msg", msg}, {"say_user", user}, {"say_user_id", uid}, {"vip_lv", vip}});
}
}  // namespace

class Chat : public testsupport::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    showHud();
  }
  // The HUD owns the area, so this is valid only once showHud() has run.
  modules::chat::ChatArea& area() { return *ui()._chatArea; }
  // Counts the "05001" entries whose code is 2001. The number is a running total for the test, so
  // a second send is awaited as 2.
  int chatFrames() {
    int n = 0;
    for (const auto& e : (*server)->log().requests("05001")) n += e.code == 2001;
    return n;
  }
};

TEST_F(Chat, TwentySecondLineDropsTheOldestInDataAndView) {
  for (int i = 1; i <= 22; ++i) push("05002", line(1, "w" + std::to_string(i)));
  // The limit is 21: of w1 to w22 the first is dropped, and w2 becomes the oldest in both lists.
  ASSERT_EQ(area().kept(1).size(), 21u);
  EXPECT_EQ(area().kept(1).front().content, "w2");
  ASSERT_EQ(area().shownLines().size(), 21u);
  // The drawn text starts with a colon, which the kept content does not have.
  EXPECT_EQ(area().shownLines().front()->msg->text(), ":w2");
  EXPECT_EQ(area().shownLines().back()->msg->text(), ":w22");
}

TEST_F(Chat, TabChangeRedrawsKeptLinesWithVipTags) {
  push("05002", line(1, "world line"));
  // The system line has type 0 and comes by the other push, yet it is filed under channel 1 behind
  // the world line and keeps its 0 as base_type.
  push("05003", line(0, "system line", "", "0"));
  push("05002", line(2, "camp line", "丙", "888", 3));
  push("05002", line(9, "bad channel"));
  ASSERT_EQ(area().shownLines().size(), 2u) << "camp is filed, not shown; channel 9 dropped";
  const auto& sys = area().shownLines()[1];
  EXPECT_EQ(sys->titleText->text(), "【系统】");
  // A system line has no speaker, so no name field is made for it and code that uses talkerName
  // has to allow for null.
  EXPECT_FALSE(sys->talkerName);
  EXPECT_EQ(sys->msg->format().color, modules::chat::ChatMessage::SYSTEM_COLOUR);
  EXPECT_EQ(area().kept(1)[1].base_type, 0);
  EXPECT_EQ(ui().ticker->line()->msg->text(), ":camp line") << "the ticker shows every channel at once";
  area().outChangeFD(2);
  EXPECT_EQ(area().fd, 2);
  ASSERT_EQ(area().shownLines().size(), 1u);
  ASSERT_TRUE(area().shownLines()[0]->vipText);
  EXPECT_EQ(area().shownLines()[0]->vipText->text(), "[VIP3]");
  EXPECT_EQ(area().shownLines()[0]->titleText->text(), "【阵营】");
  // Going away and back proves that the VIP tag is rebuilt from the kept line, not left over from
  // the first drawing.
  area().outChangeFD(1);
  area().outChangeFD(2);
  ASSERT_EQ(area().shownLines().size(), 1u);
  EXPECT_EQ(area().shownLines()[0]->vipText->text(), "[VIP3]");
  EXPECT_EQ(area().kept(2).size(), 1u) << "redrawing saves nothing again";
}

TEST_F(Chat, PrivateLineIsSentOnlyWithAName) {
  ui().showChatBox();
  area().outChangeFD(3);
  EXPECT_TRUE(ui().chatInput->nameInput->visible());
  // The private channel's view is 20 lower than the world channel's 438 further down.
  EXPECT_EQ(area()._scroll_area->viewHeight(), 418);
  ui().chatInput->sayInput->setText("hello");
  frame(400);
  tapOn(ui().sendBtn);
  // Time for a wrongly sent line to reach the log. Without it a count of 0 would prove little.
  testnet::pumpFor(30);
  EXPECT_EQ(chatFrames(), 0);
  EXPECT_EQ(ui().chatInput->sayInput->text(), "hello") << "the text stays";
  ui().chatInput->nameInput->setText("乙");
  frame(400);
  tapOn(ui().sendBtn);
  ASSERT_TRUE(pumpUntil([&] { return chatFrames() == 1; }));
  const Value req = (*server)->log().requests("05001")[0].request;
  EXPECT_EQ(req.get("chat_type").toInt(), 3);
  EXPECT_EQ(req.get("to_user").toText(), "乙");
  EXPECT_EQ(req.get("user_id").toText(), "501");
  EXPECT_EQ(req.get("say_msg").toText(), "hello");
  // The words are cleared after a send, whereas the refused attempt above left them in place.
  EXPECT_EQ(ui().chatInput->sayInput->text(), "");
  // World: to_user 0.
  area().outChangeFD(1);
  EXPECT_EQ(area()._scroll_area->viewHeight(), 438);
  ui().chatInput->sayInput->setText("all");
  frame(400);
  tapOn(ui().sendBtn);
  ASSERT_TRUE(pumpUntil([&] { return chatFrames() == 2; }));
  // The name typed for the private line was not cleared by the test, and the world line still goes
  // out with 0.
  EXPECT_EQ((*server)->log().requests("05001")[1].request.get("to_user").toInt(), 0);
}

TEST_F(Chat, WordsAndNamesAreShownAsPlainText) {
  // Tags and the entity have to come through letter for letter, in the words as well as in the
  // name.
  push("05002", line(1, "<b>bold</b> &amp;", "<i>x</i>"));
  const auto& m = area().shownLines().back();
  EXPECT_EQ(m->msg->text(), ":<b>bold</b> &amp;");
  EXPECT_FALSE(m->msg->isHtml());
  EXPECT_EQ(m->talkerName->text(), "<i>x</i>");
  EXPECT_FALSE(m->talkerName->isHtml());
  // A name made of digits stays text: read as a number it would lose its zeros and show as 7.
  push("05002", line(1, "x", "007"));
  EXPECT_EQ(area().shownLines().back()->talkerName->text(), "007");
}

TEST_F(Chat, NameTapOpensTheActionBoxExceptForOnesOwnName) {
  // 501 is the player's own id, the same one the sent lines carry as user_id.
  push("05002", line(1, "mine", "甲", "501"));
  push("05002", line(1, "theirs", "乙", "777"));
  ui().showChatBox();
  frame();
  tapOn(area().shownLines()[0]->talkerName);
  EXPECT_FALSE(ui().dealBox);
  tapOn(area().shownLines()[1]->talkerName);
  ASSERT_TRUE(ui().dealBox);
  // The veil lies in the navigation layer as long as the box is open, and choosing an action has
  // to take it out again.
  EXPECT_EQ(layers.navVeil()->parent(), layers.NavLayer.get());
  tapOn(ui().dealBox->button("privateChatBtn"));
  EXPECT_FALSE(ui().dealBox);
  EXPECT_NE(layers.navVeil()->parent(), layers.NavLayer.get());
  // Choosing private chat switches to channel 3 and fills in the tapped speaker's name.
  EXPECT_EQ(area().fd, 3);
  EXPECT_EQ(ui().chatInput->nameInput->text(), "乙");
  // Add friend.
  area().outChangeFD(1);
  frame(400);
  tapOn(area().shownLines()[1]->talkerName);
  ASSERT_TRUE(ui().dealBox);
  tapOn(ui().dealBox->button("addFriendBtn"));
  ASSERT_TRUE(pumpUntil([&] { return requestsOf("07032") == 1; }));
  // The friend is asked for by the id of the tapped line, not by the name shown.
  EXPECT_EQ((*server)->log().requests("07032")[0].request.get("friend_id").toText(), "777");
  EXPECT_FALSE(ui().dealBox);
}

TEST_F(Chat, TickerCutsLongLinesToOneRowByWholeCharacters) {
  std::string longText;
  // Each of these characters takes three bytes in UTF-8, so a cut at a byte count could fall
  // inside one. Decoding would then give U+FFFD, which is looked for below.
  for (int i = 0; i < 80; ++i) longText += "字";
  push("05002", line(1, longText));
  const auto& t = ui().ticker->line();
  const std::string shown = t->msg->text();
  // size() is unsigned, so size() - 3 on a shorter text would wrap round to a huge position.
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ(shown.substr(shown.size() - 3), "...");
  EXPECT_LE(t->lineHeight(), 30);
  EXPECT_LT(platform::utf8::length(shown), 80u);
  EXPECT_EQ(platform::utf8::decode(shown).find(U'\uFFFD'), std::u32string::npos) << "no broken characters";
  EXPECT_FALSE(t->touchable() && t->talkerName && t->talkerName->touchable());
}

// A line of any length costs the ticker the same: it is cut to 500 characters for display and
// laid out for what fits its row.
TEST_F(Chat, LongReceivedLinesAreShownUpTo500Characters) {
  std::string huge;
  // Every seventh character is a one-byte letter among three-byte ones, so byte counts and
  // character counts cannot be confused.
  for (int i = 0; i < 4000; ++i) huge += (i % 7 == 0) ? "a" : "长";
  push("05002", line(1, huge));
  ASSERT_FALSE(area().shownLines().empty());
  const std::string row = area().shownLines().back()->msg->text();
  EXPECT_EQ(platform::utf8::length(row), 1u + modules::chat::ChatMessage::DISPLAY_MAX) << "':' and 500 characters";
  EXPECT_EQ(area().kept(1).back().content, huge) << "the kept line is whole";
  const auto& t = ui().ticker->line();
  const std::string shown = t->msg->text();
  EXPECT_LE(t->lineHeight(), 30);
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ(shown.substr(shown.size() - 3), "...");
  // rfind() with position 0 matches at the start only, which makes this a prefix test once the
  // three dots are taken off.
  EXPECT_EQ((":" + huge).rfind(shown.substr(0, shown.size() - 3), 0), 0u) << "the ticker shows the line's start";
  const double before = platform::Clock::instance().nowMs();
  frame();
  // One frame with the huge line on show moves the clock by exactly one frame time.
  EXPECT_DOUBLE_EQ(platform::Clock::instance().nowMs() - before, kFrameMs);
}

TEST_F(Chat, TickerShowsAShortLineWholeAndCutsLatinTextAtAWordItCanHold) {
  push("05002", line(1, "hi"));
  EXPECT_EQ(ui().ticker->line()->msg->text(), ":hi");
  std::string words;
  for (int i = 0; i < 40; ++i) words += "word" + std::to_string(i) + " ";
  push("05002", line(1, words, "乙", "777", 5));
  const auto& t = ui().ticker->line();
  EXPECT_LE(t->lineHeight(), 30);
  const std::string shown = t->msg->text();
  EXPECT_EQ(shown.substr(shown.size() - 3), "...");
  EXPECT_EQ((":" + words).rfind(shown.substr(0, shown.size() - 3), 0), 0u);
  // An empty cut followed by dots would pass the prefix test too, so a minimum length is required.
  EXPECT_GT(shown.size(), 10u) << "the row is used";
}

TEST_F(Chat, OpenAndFoldSwapTickerAndInputLine) {
  // Style 0 is the folded chat with the ticker, and style 1 the open one with the input line and
  // send button in its place.
  EXPECT_EQ(area().style, 0);
  EXPECT_TRUE(ui().ticker->parent());
  EXPECT_FALSE(ui().chatInput->parent());
  frame(400);
  tapOn(ui().chatBtn);
  EXPECT_EQ(area().style, 1);
  EXPECT_FALSE(ui().ticker->parent());
  EXPECT_TRUE(ui().sendBtn->parent());
  EXPECT_TRUE(ui().chatInput->parent());
  frame(400);
  tapOn(area().closeBtn);
  EXPECT_EQ(area().style, 0);
  EXPECT_FALSE(ui().sendBtn->parent());
  // Called while the chat is folded, this has to open it, go to the private channel and fill in
  // the name.
  ui().setToUser("丁");
  EXPECT_EQ(area().style, 1);
  EXPECT_EQ(area().fd, 3);
  EXPECT_EQ(ui().chatInput->nameInput->text(), "丁");
  EXPECT_EQ(ui().chatInput->sayInput->maxChars(), 40u);
}

TEST(HeadBoxTest, NoPictureForRoleZero) {
  modules::chat::HeadBox none;
  EXPECT_FALSE(none.head);
  // The role may be given as text and the level as a number. Without arguments there is no
  // picture.
  modules::chat::HeadBox two(Value("2"), Value(30));
  ASSERT_TRUE(two.head);
  EXPECT_EQ(two.level, 30);
}
