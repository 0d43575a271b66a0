// The move window against the stand-in (scenario "formation"): six slots from the role's moves,
// marking, the blinking panel, and the change request with its reply.
#include <gtest/gtest.h>

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/MessageManager.h"
#include "data/DataManager.h"
#include "events/DataEvent.h"
#include "events/ModuleMsgEvent.h"
#include "modules/actionSkill/ui/ActionSkillUI.h"
#include "platform/input/TouchProcessor.h"
#include "support/display/RenderFixture.h"
#include "support/hud/HudFixture.h"
#include "support/net/Loopback.h"

using modules::actionSkill::ActionSkillUI;
using platform::Value;

namespace {

class MoveWindowTest : public testsupport::HudTest {
 protected:
  std::string scenario() const override { return "formation"; }
  void SetUp() override {
    testsupport::HudTest::SetUp();
    auto& am = core::Global::assetManager();
    // Only names with no texture yet get a plain 80 by 80 square, so pictures already loaded are
    // kept.
    for (const char* n : {"skillLock", "skillNull", "sk11", "sk12", "skill_chose_status", "skillNull2", "windowCloseBtn"})
      if (!am.getTexture(n)) am.addTexture(n, testsupport::solidTexture(80, 80, 0x406080));
    for (const char* key : {events::ModuleMsgEvent::CHILD_MOD_CLOSE, events::DataEvent::HERO_DATA_CHANGE}) {
      // The handler outlives this loop, so it captures its own copy of the name.
      const std::string k = key;
      core::MessageManager::addListener(key, core::MsgFunc::bound(this, k, [this, k](const platform::Args&) { heard.push_back(k); }));
    }
  }
  void TearDown() override {
    if (ui) ui->destroy();
    ui.reset();
    // The handlers capture this fixture, so they must be gone before it is.
    core::MessageManager::removeAll();
    testsupport::HudTest::TearDown();
  }
  // Without an argument the scenario's own moves stay. A given list is stored before the window is
  // made, so that its slots come from it. A test that builds twice destroys the first window
  // itself, as assigning ui only drops the fixture's reference.
  void build(const char* skills = nullptr) {
    if (skills) data::DataManager::getData("role_data").set("skills", skills);
    ui = std::make_shared<ActionSkillUI>();
    layers.sceneLayer->addChild(ui);
  }
  // Taps the centre of the object's stage bounds, so the touch goes through hit testing and an
  // untouchable box does not react.
  void press(platform::DisplayObject& o) {
    const auto b = o.getBounds(stage.get());
    stage->touches().tap(b.x + b.width / 2, b.y + b.height / 2);
  }
  std::vector<Value> sent() {
    return server->requestsSent("03005");
  }
  int marked() {
    int n = 0;
    for (auto& b : ui->_boxes) n += b->_choseStatus;
    return n;
  }
  std::shared_ptr<ActionSkillUI> ui;
  std::vector<std::string> heard;
};

}  // namespace

TEST_F(MoveWindowTest, SixSlotsWithLocksThatCannotBeMarked) {
  build();  // "11,12,13": 13 is of type 0
  EXPECT_EQ(ui->_title->text(), "绝招");
  ASSERT_EQ(ui->_boxes.size(), 6u);
  // Three moves less the one of type 0 leave two boxes, and slots 2 to 5 are filled with locks.
  EXPECT_EQ(ui->_actionSkillArea->_skillBoxArr.size(), 2u);
  for (int i = 2; i < 6; ++i) {
    EXPECT_EQ(ui->_boxes[i]->_skillImg->name(), "skillLock") << i;
    EXPECT_FALSE(ui->_boxes[i]->touchable()) << i;
  }
  EXPECT_TRUE(ui->_boxes[0]->_choseStatus) << "the current move";
  EXPECT_EQ(ui->_content->_nameText->text(), "开山掌");
  ui->destroy();
  // Eight entries, with 12 twice, still give six slots, now all moves and no locks.
  build("11,12,14,15,16,17,18,12");
  EXPECT_EQ(ui->_boxes.size(), 6u);
  EXPECT_EQ(ui->_actionSkillArea->_skillBoxArr.size(), 6u);
}

TEST_F(MoveWindowTest, MarkingShowsTheMoveAndItsLines) {
  build();
  press(*ui->_boxes[1]);
  EXPECT_TRUE(ui->_boxes[1]->_choseStatus);
  EXPECT_EQ(marked(), 1);
  ASSERT_TRUE(ui->_content->_effectText2);
  EXPECT_EQ(ui->_content->_effectText2->text(), "降低防御");
  // 15 frames are 250 ms, where the alpha is 0.5; 30 more make 750 ms, where it is back at 1.
  frames(15, 1000.0 / 60);
  EXPECT_NEAR(ui->_content->_effectText2->alpha(), 0.5, 1e-6);
  frames(30, 1000.0 / 60);
  EXPECT_NEAR(ui->_content->_effectText2->alpha(), 1.0, 1e-6);
  press(*ui->_boxes[0]);
  // The first move has no second effect line, so marking it removes the blinking text altogether.
  EXPECT_FALSE(ui->_content->_effectText2);
  press(*ui->_boxes[3]);  // a lock
  EXPECT_TRUE(ui->_boxes[0]->_choseStatus);
}

TEST_F(MoveWindowTest, ASuccessfulChangeSetsTheMoveAndCloses) {
  build();
  // Slot 1 holds move 12; the mark has to be set before the button is pressed, as the request
  // carries the marked move's id.
  press(*ui->_boxes[1]);
  (*server)->queueReply("03005", R"({"data":true})");
  press(*ui->_changeBtn);
  EXPECT_FALSE(ui->_changeBtn->touchable());
  ASSERT_TRUE(pumpUntil([&] { return !heard.empty(); }));
  ASSERT_EQ(sent().size(), 1u);
  EXPECT_EQ(sent()[0].get("skill_id").toText(), "12");
  EXPECT_EQ(data::DataManager::getMainHeroData().get("action_skill").toText(), "12");
  // The data change is announced before the close request, and both are already there when the
  // wait ends.
  EXPECT_EQ(heard, (std::vector<std::string>{"hero_data_change", "child_mod_close"}));
}

TEST_F(MoveWindowTest, ARefusedChangeLeavesTheButtonOffAndNothingMarkedDoesNothing) {
  build();
  (*server)->queueReply("03005", R"({"data":false})");
  // The current move 11 is marked from the start, so the button sends a request without any tap on
  // a slot.
  press(*ui->_changeBtn);
  ASSERT_TRUE(pumpUntil([&] { return sent().size() == 1; }));
  // The wait above ends when the request arrives; this gives the reply time to come back, or the
  // checks below could pass too early.
  testnet::pumpFor(50);
  EXPECT_TRUE(heard.empty());
  EXPECT_FALSE(ui->_changeBtn->touchable());
  EXPECT_EQ(data::DataManager::getMainHeroData().get("action_skill").toText(), "11");
  ui->destroy();
  // No slot holds move 99, so the new window opens with nothing marked.
  data::DataManager::getMainHeroData().set("action_skill", "99");
  build();
  EXPECT_EQ(marked(), 0);
  press(*ui->_changeBtn);
  testnet::pumpFor(50);
  // The one request is the first window's; this press added none and left the button on.
  EXPECT_EQ(sent().size(), 1u);
  EXPECT_TRUE(ui->_changeBtn->touchable());
}

TEST_F(MoveWindowTest, TheCloseButtonAsksToBeClosed) {
  build();
  press(*ui->_closeBtn);
  // Closing sends only the close message, with no data change before it.
  EXPECT_EQ(heard, std::vector<std::string>{"child_mod_close"});
}
