// Chat tried against the stand-in in local play: a line sent on the world channel comes back
// and is shown whole in the panel (on the HUD's own test textures; the pack's layout is checked
// in LocalPlayOnThePackTest).
#include <gtest/gtest.h>

#include "modules/chat/ChatArea.h"
#include "modules/chat/ChatInput.h"
#include "modules/chat/ChatMessage.h"
#include "support/hud/HudFixture.h"
#include "support/net/Loopback.h"

namespace {

class ChatLocalPlay : public testsupport::HudTest {
 protected:
  void tweakStandin(standin::StandinOptions& o) const override { o.localPlay = true; }
  void SetUp() override {
    HudTest::SetUp();
    showHud();
    ui().showChatBox();
    frame(400);
  }
  modules::chat::ChatArea& area() { return *ui()._chatArea; }
  platform::Rectangle on(const platform::DisplayObjectPtr& o) { return o->getBounds(stage.get()); }
  static bool inside(const platform::Rectangle& in, const platform::Rectangle& out) {
    return in.x >= out.x - 0.5 && in.y >= out.y - 0.5 && in.x + in.width <= out.x + out.width + 0.5 &&
           in.y + in.height <= out.y + out.height + 0.5;
  }
};

const platform::Rectangle kScreen{0, 0, 640, 960};

}  // namespace

TEST_F(ChatLocalPlay, ASentWorldLineComesBackAndShowsWhole) {
  area().outChangeFD(1);
  const std::string words = "各位侠客好，今晚一同去藏经阁";
  ui().chatInput->sayInput->setText(words);
  frame(400);
  tapOn(ui().sendBtn);
  ASSERT_TRUE(pumpUntil([&] { return area().shownLines().size() == 1; })) << "no echo";
  const auto& line = area().shownLines()[0];
  EXPECT_EQ(line->msg->text(), ":" + words);
  EXPECT_EQ(line->talkerName->text(), fixtureRole()["user_name"].toText());
  frame(100);
  // Whole: the drawn text fits its box, and the box stands in the panel and on the screen.
  const auto drawn = line->msg->textBounds();
  EXPECT_LE(drawn.width, line->msg->boxWidth() + 0.5);
  EXPECT_LE(drawn.height, line->msg->boxHeight() + 0.5);
  EXPECT_TRUE(inside(on(line->msg), on(ui()._chatArea)));
  EXPECT_TRUE(inside(on(line->msg), kScreen));
}
