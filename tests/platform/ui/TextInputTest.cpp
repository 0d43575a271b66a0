/*
 * Exercises a single-line text input from touch and SDL events through to its text, selection and
 * visible field. A tap gives the input the focus, and the process-wide focus object then passes
 * SDL text and key events to whichever input holds it. Other tests call the input directly to
 * check limits, password display, caret placement and scrolling. The fixture counts CHANGE events,
 * and it clears the focus after each test because the focus object outlives the input.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

#include "platform/input/TouchProcessor.h"
#include "platform/display/Stage.h"
#include "platform/formats/Utf8.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TextInputFocus.h"
#include "support/display/RenderFixture.h"
#include "support/text/TextFixtures.h"

using namespace platform;
using namespace platform::ui;

class TextInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::registerGameFace();
    input = std::make_shared<TextInput>(300, 40);
    text::TextFormat f;
    f.size = 20;
    f.color = 0xFFFFFF;
    input->setTextFormat(f);
    input->setPosition(50, 50);
    input->addEventListener(Event::CHANGE, EventListener::anonymous([this](Event&) { ++changes; }));
    stage->addChild(input);
  }
  void TearDown() override { TextInputFocus::instance().setFocus(nullptr); }

  // The event is zeroed and one byte less than the buffer is copied, so the text always ends in a
  // null. Longer text is cut by bytes, possibly inside a UTF-8 character, so keep test strings
  // short.
  static SDL_Event textEvent(const char* s) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, s, sizeof(e.text.text) - 1);
    return e;
  }
  static SDL_Event keyEvent(SDL_Keycode k, Uint16 mod = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    e.key.keysym.mod = mod;
    return e;
  }

  StagePtr stage = std::make_shared<Stage>();
  std::shared_ptr<TextInput> input;
  int changes = 0;
};

TEST_F(TextInputTest, TouchGivesFocusAndKeyboardTextArrivesThroughSdlEvents) {
  auto& focus = TextInputFocus::instance();
  EXPECT_FALSE(focus.handleEvent(textEvent("a")));  // nobody has the focus
  // The input covers x 50 to 350 and y 50 to 90, so this tap is inside it.
  stage->touches().tap(100, 70);
  ASSERT_TRUE(input->hasFocus());
  EXPECT_TRUE(focus.handleEvent(textEvent("江湖")));
  EXPECT_TRUE(focus.handleEvent(textEvent("x")));
  EXPECT_EQ(input->text(), "江湖x");
  EXPECT_TRUE(focus.handleEvent(keyEvent(SDLK_BACKSPACE)));
  EXPECT_EQ(input->text(), "江湖");
  // Two pieces of text and one backspace, each a single change however many characters it touched.
  EXPECT_EQ(changes, 3);
  EXPECT_FALSE(focus.handleEvent(keyEvent(SDLK_ESCAPE)));  // the back key is not the input's

  // IME text being composed shows but is not part of the text.
  SDL_Event edit{};
  edit.type = SDL_TEXTEDITING;
  std::strcpy(edit.edit.text, "ni");
  focus.handleEvent(edit);
  EXPECT_EQ(input->text(), "江湖");
  EXPECT_EQ(input->textField()->text(), "江湖ni");
  // Committed text takes the place of the composition, so "ni" must not stay behind it.
  focus.handleEvent(textEvent("你"));
  EXPECT_EQ(input->text(), "江湖你");
  EXPECT_EQ(input->composition(), "");

  // A touch elsewhere on the stage takes the focus away.
  int outs = 0;
  input->addEventListener(TextInput::FOCUS_OUT, EventListener::anonymous([&](Event&) { ++outs; }));
  stage->touches().tap(500, 500);
  EXPECT_FALSE(input->hasFocus());
  EXPECT_EQ(outs, 1);
  EXPECT_FALSE(focus.handleEvent(textEvent("y")));
}

TEST_F(TextInputTest, RefusesThe41stCharacterAndCharactersOutsideThePattern) {
  input->setMaxChars(40);
  input->setFocus();
  // This character takes three bytes in UTF-8, so a limit counted in bytes would stop after 13 of
  // them instead of 40.
  for (int i = 0; i < 40; ++i) input->typeText("侠");
  EXPECT_EQ(utf8::length(input->text()), 40u);
  int before = changes;
  input->typeText("侠");
  EXPECT_EQ(utf8::length(input->text()), 40u);
  EXPECT_EQ(changes, before);  // nothing changed, no event

  auto code = std::make_shared<TextInput>(200, 40);
  code->setMaxChars(10);
  code->setRestrict("0-9A-Za-z");
  // This input has no focus and is on no stage; typeText works without either.
  code->typeText("ab");
  code->typeText("-");
  code->typeText("中");
  code->typeText(" ");
  code->typeText("Z9");
  EXPECT_EQ(code->text(), "abZ9");
}

TEST_F(TextInputTest, PasswordShowsStarsAndSelectionReplaces) {
  input->setText("请输入密码");
  input->selectRange(0, 5);
  EXPECT_EQ(input->selectionBeginIndex(), 0u);
  EXPECT_EQ(input->selectionEndIndex(), 5u);
  // Switching to password display must leave the selection alone, or the typed word would be added
  // to the old text instead of replacing it.
  input->setDisplayAsPassword(true);
  input->typeText("secret");
  EXPECT_EQ(input->text(), "secret");
  EXPECT_EQ(input->textField()->text(), "******");
}

TEST_F(TextInputTest, TextStaysLeftAlignedWhateverTheFormatSays) {
  text::TextFormat f;
  f.size = 20;
  f.hAlign = text::HAlign::Center;
  input->setTextFormat(f);
  EXPECT_EQ(input->textFormat().hAlign, text::HAlign::Left);
  input->setText("abc");
  EXPECT_LE(input->textField()->x(), 0);
}

TEST_F(TextInputTest, DisposedInputLosesTheFocus) {
  input->setFocus();
  // The fixture still holds a pointer to the input, so it is not destroyed here: disposal itself
  // has to give up the focus.
  input->removeFromParent(true);
  EXPECT_EQ(TextInputFocus::instance().focused(), nullptr);
}

TEST_F(TextInputTest, QueuedSdlTextReachesTheFocusedInput) {
  testsupport::RenderFixture rf;  // SDL's video and event queue are up
  ASSERT_TRUE(rf.ok());
  input->setFocus();
  SDL_Event e = textEvent("侠");
  ASSERT_EQ(SDL_PushEvent(&e), 1);
  SDL_Event drained;
  // The loop body is empty, so the text has to reach the input while SDL queues or polls the
  // event, not through a handleEvent call made here.
  while (SDL_PollEvent(&drained)) {
  }
  EXPECT_EQ(input->text(), "侠");
}

TEST_F(TextInputTest, TouchPlacesTheCaretBetweenCharacters) {
  input->setText("abcdef");
  // Past the text: the caret goes to the end; at the left edge: to the start.
  stage->touches().tap(300, 70);
  EXPECT_EQ(input->selectionBeginIndex(), 6u);
  // One point inside the left edge, which is at 50.
  stage->touches().tap(51, 70);
  EXPECT_EQ(input->selectionEndIndex(), 0u);
  input->typeText("X");
  EXPECT_EQ(input->text(), "Xabcdef");
}

TEST_F(TextInputTest, LongTextScrollsToKeepTheCaretInTheBox) {
  auto narrow = std::make_shared<TextInput>(80, 40);
  text::TextFormat f;
  f.size = 20;
  narrow->setTextFormat(f);
  stage->addChild(narrow);
  narrow->setFocus();
  narrow->typeText("一二三四五六七八九十");
  EXPECT_LT(narrow->textField()->x(), 0);  // the start has scrolled out to the left
  // The caret stands after the last character, so the field's right edge in box coordinates shows
  // whether it is in view.
  double right = narrow->textField()->x() + narrow->textField()->width();
  EXPECT_LE(right, 80 + text::kGutter + 1);
  // Home puts the caret before the first character, so the field has to move all the way back to
  // 0.
  narrow->pressKey(SDLK_HOME);
  EXPECT_DOUBLE_EQ(narrow->textField()->x(), 0);
}
