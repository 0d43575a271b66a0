// The HUD over the home scene, drawn through the real renderer offscreen, with the stand-in
// playing the server: the folded bar with its ticker, then the open chat panel.
#include <gtest/gtest.h>

#include "core/Layer3DManager.h"
#include "modules/common/PublicMsgBox.h"
#include "platform/display/Quad.h"
#include "platform/value/Json.h"
#include "support/display/RenderFixture.h"
#include "support/hud/HudFixture.h"

using platform::Value;

class HudE2E : public testsupport::HudTest {
 protected:
  platform::StagePtr createStage() override { return render.stagePtr(); }
  testsupport::RenderFixture render;
};

TEST_F(HudE2E, HomeWithTheHudAndTheOpenChat) {
  ASSERT_TRUE(render.ok());
  // The home screen's place on the scene layer.
  auto scene = std::make_shared<platform::Quad>(640, 960, 0x3A5A7A);
  layers.sceneLayer->addChild(scene);
  showHud();
  push("05002", Value::object({{"chat_type", 1}, {"say_msg", "今天去哪里"}, {"say_user", "乙"}, {"say_user_id", "777"}, {"vip_lv", 2}}));
  push("05003", Value::object({{"chat_type", 0}, {"say_msg", "系统维护"}, {"say_user", ""}, {"say_user_id", "0"}}));
  push("08004", platform::json::parse(R"([{"type":2,"val":{"id":"90","item_id":"301","type":"1","num":4}}])").value);
  frame(1000);
  {
    auto snap = render.snap();
    ASSERT_TRUE(snap->ok());
    // The bar's background at the foot, the scene above it.
    EXPECT_TRUE(snap->at(320, 200).near(0x3A5A7A)) << snap->at(320, 200).text();
    EXPECT_TRUE(snap->at(10, 955).near(0x4A3420, 8)) << snap->at(10, 955).text();
    EXPECT_TRUE(render.stage().savePng(testsupport::outputPath("hud_home.png")));
  }
  EXPECT_EQ(ui().badgeText->text(), "4");
  {
    // The badge stays inside the screen at the bag button's corner, its count in its middle.
    const auto plate = ui().badge->getChildAt(0)->getBounds(&render.stage());
    EXPECT_LE(plate.right(), 640) << plate.x << " + " << plate.width;
    const auto count = ui().badgeText->getBounds(&render.stage());
    EXPECT_NEAR(count.x + count.width / 2, plate.x + plate.width / 2, 2);
  }
  EXPECT_EQ(ui().timeText->text(), "1:29");
  ui().showChatBox();
  frame();
  {
    auto snap = render.snap();
    ASSERT_TRUE(snap->ok());
    // The panel's background covers the scene above the strip.
    EXPECT_FALSE(snap->at(300, 600).near(0x3A5A7A)) << snap->at(300, 600).text();
    EXPECT_TRUE(render.stage().savePng(testsupport::outputPath("hud_chat.png")));
  }
  ASSERT_EQ(ui()._chatArea->shownLines().size(), 2u);
}
