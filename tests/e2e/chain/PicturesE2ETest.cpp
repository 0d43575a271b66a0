// Pictures of the configuration bar while it fills and of the role-creation screen, and the role
// creation road against the stand-in: swipes, refusals to toasts, then the second login to home.
#include <gtest/gtest.h>

#include "modules/bottommenu/BottomMenu.h"

#include "ChainFixture.h"
#include "core/Layer3DManager.h"
#include "modules/common/PublicMsgBox.h"
#include "modules/roleReg/RoleReg.h"
#include "modules/start/logic/DataLoadingBar.h"
#include "platform/input/TouchProcessor.h"
#include "platform/runtime/Random.h"

namespace chaintest {

using core::ModuleManager;
using core::ModuleName;
using modules::roleReg::RoleReg;
using modules::roleReg::RoleRegUI;
using platform::Value;

// The bar has 35 steps in all, and its strip grows evenly with them up to 529 points: at step 15
// it is 529 * 15 / 35, about 226.7 wide.
TEST_F(ChainTest, ConfigurationBarFillsStepByStepPicture) {
  login();
  ASSERT_TRUE(pumpUntil([&] {
    // The chain may be gone or may not have made its bar yet, so both are checked on each poll.
    auto bar = start_->chain ? start_->chain->bar() : nullptr;
    return bar && bar->steps() >= 15;
  }));
  auto bar = start_->chain->bar();
  // The picture has to show a partly filled bar, so a pump that ran through to the last step
  // counts as a failure.
  ASSERT_LT(bar->steps(), 35);
  EXPECT_TRUE(bar->strip()->visible());
  EXPECT_NEAR(bar->stripWidth(), 529.0 * bar->steps() / 35, 1e-9);
  EXPECT_TRUE(render_->stage().savePng(testsupport::outputPath("config_progress_bar.png")));
  ASSERT_TRUE(waitForModule(ModuleName::HOME));
}

// Sends the login to the role-creation screen through the "new_account" scenario. The screen gets
// flat artwork under its texture names, so positions and veils can be checked without the real
// images.
class RoleCreation : public ChainTest {
 protected:
  std::string scenario() const override { return "new_account"; }
  void SetUp() override {
    ChainTest::SetUp();
    // A fixed seed makes the random draws the same on every run.
    platform::Random::instance().seed(7);
    auto& a = RoleReg::assetManager();
    a.addTexture("bg_1", testsupport::solidTexture(640, 480, 0x1E2633));
    a.addTexture("bg_2", testsupport::solidTexture(640, 480, 0x262E3B));
    a.addTexture("title_1", testsupport::solidTexture(200, 60, 0xC8A050));
    a.addTexture("title_2", testsupport::solidTexture(60, 40, 0x8A6A30));
    const std::uint32_t colours[4] = {0x7A3B3B, 0x3B7A45, 0x3B4F7A, 0x7A6A3B};
    for (int i = 1; i <= 4; ++i) a.addTexture("role_" + std::to_string(i), testsupport::solidTexture(130, 520, colours[i - 1]));
    // Only a frame four pixels wide is coloured: x or y from 0 to 3 and from 36 to 39. The inside
    // stays zero, so the portrait shows through.
    a.addTexture("light", testsupport::patternTexture(40, 40, [](int x, int y) {
      return (x < 4 || y < 4 || x > 35 || y > 35) ? 0xFFFFE080u : 0x00000000u;
    }));
    a.addTexture("blood", testsupport::solidTexture(40, 40, 0xD02020));
    a.addTexture("nameTitle", testsupport::solidTexture(80, 30, 0xA08050));
    a.addTexture("nameBox", testsupport::solidTexture(250, 44, 0x403020));
    a.addTexture("randNameBtn", testsupport::solidTexture(80, 50, 0x50A050));
    a.addTexture("okBtn", testsupport::solidTexture(200, 70, 0xC0392B));
  }
  // Returns null when the module does not come up or is of another type. An ASSERT cannot stand in
  // a function that returns a value, so callers assert on the result.
  std::shared_ptr<RoleRegUI> reachRoleCreation() {
    login();
    if (!waitForModule(ModuleName::ROLE_REG)) return nullptr;
    auto reg = std::dynamic_pointer_cast<RoleReg>(ModuleManager::getCurrentModule());
    return reg ? reg->ui() : nullptr;
  }
  // One finger at a constant height, with no frame stepped in between: whatever the screen does on
  // a touch has happened by the time this returns.
  void swipe(double fromX, double toX, double y) {
    platform::TouchProcessor tp(render_->stage());
    tp.began(fromX, y);
    tp.moved(toX, y);
    tp.ended(toX, y);
  }
  // The index counts from zero. The result serves both as the x of a touch and as the reference
  // for the light's place.
  double centreX(int index, RoleRegUI& ui) const {
    const auto& p = ui.portraits()[static_cast<std::size_t>(index)];
    return p->x() + p->width() / 2;
  }
};

TEST_F(RoleCreation, SwipesMoveOnePortraitPastTwoHundredPointsWithoutWrapping) {
  auto ui = reachRoleCreation();
  ASSERT_TRUE(ui);
  EXPECT_EQ(ui->parent(), core::Layer3DManager::getInstance().sceneLayer.get());
  const double below = 715;  // below the portraits, above the name row: nothing there takes touches
  // The finger must travel more than 200 points: 200 leaves the choice at 1, while 201 moves it to
  // 2. A longer swipe of 300 from 3, or -300 from 0, stays at the end instead of wrapping round.
  struct Case {
    int start;
    double dx;
    int expected;
  } cases[] = {{1, 200, 1}, {1, 201, 2}, {1, -201, 0}, {3, 300, 3}, {0, -300, 0}, {2, -200, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " " << c.dx);
    // Each case sets its own start, so it does not depend on where the one before it ended.
    ui->select(c.start);
    swipe(320, 320 + c.dx, below);
    EXPECT_EQ(ui->selected(), c.expected);
    EXPECT_FALSE(ui->waiting());
    // Only the chosen portrait is without its veil; the other three are covered.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(ui->veils()[static_cast<std::size_t>(i)]->visible(), i != c.expected);
  }
  // Begun on portrait 2 (index 1): it is chosen first, then the swipe moves one on.
  ui->select(3);
  swipe(centreX(1, *ui), centreX(1, *ui) + 250, 400);
  // Roles are numbered from one: the swipe ends on index 2, which is role 3.
  EXPECT_EQ(ui->selectedRole(), 3);
  EXPECT_DOUBLE_EQ(ui->light()->x(), centreX(2, *ui) - 71);
  EXPECT_DOUBLE_EQ(ui->blood()->y(), ui->light()->y() + 300);
}

TEST_F(RoleCreation, RefusalsBecomeToastsThenSuccessLogsInAgainToHomeWithPicture) {
  auto ui = reachRoleCreation();
  ASSERT_TRUE(ui);
  // Taken before the role exists, so that the same count at the end shows that the second login
  // did not fetch the archive again.
  ASSERT_EQ(archiveFetches(), 1);
  ui->select(2);
  ui->input()->setText("");
  EXPECT_TRUE(render_->stage().savePng(testsupport::outputPath("role_creation.png")));

  struct Case {
    const char* err;
    std::size_t toasts;
  } cases[] = {{"role_name_already_exists", 1}, {"bad_words", 2}, {"other_code", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.err);
    // The refusal must be queued before the press, since it answers the next "02002" to arrive.
    standin_->server().queueRefusal("02002", c.err);
    // Two presses follow but the count may rise by one only, which shows that the second press was
    // dropped.
    const int before = requestsOf("02002");
    ui->enter();
    EXPECT_FALSE(ui->touchable());
    ui->enter();  // a second press while waiting sends nothing
    ASSERT_TRUE(pumpUntil([&] { return !ui->waiting(); }));
    EXPECT_EQ(requestsOf("02002"), before + 1);
    EXPECT_TRUE(ui->touchable());
    ASSERT_TRUE(ui->msgBox());
  }
  // The last logged request is the one refused with "other_code". Index 2 went out as role 3, and
  // the empty name was sent as it is, not held back by the screen.
  const auto sent = standin_->server().log().requests("02002").back().request;
  EXPECT_EQ(sent["role"].toInt(), 3);
  EXPECT_EQ(sent["user_name"].toText(), "");
  EXPECT_EQ(sent["passport"].toText(), "u1001");
  // This strong reference keeps the box alive after its screen is gone, so its parent can still be
  // checked at the end; mySp holds it only weakly.
  auto box = ui->msgBox();
  EXPECT_EQ(modules::common::PublicMsgBox::mySp.lock(), box);

  // The stand-in's own answer creates the role.
  ui->input()->setText("张三");
  // No refusal is queued any more, so this press gets the normal answer and the login runs a
  // second time.
  ui->enter();
  ASSERT_TRUE(waitForModule(ModuleName::HOME)) << current();
  EXPECT_EQ(requestsOf("02001"), 2);
  EXPECT_EQ(requestsOf("03020"), 2);
  EXPECT_EQ(archiveFetches(), 1);
  EXPECT_TRUE(ModuleManager::getModule(ModuleName::BOTTOMMENU, false));
  // The screen went with its module and took its toast box with it; the HUD shown at home has its own.
  EXPECT_NE(modules::common::PublicMsgBox::mySp.lock(), box);
  EXPECT_FALSE(box->parent());
  EXPECT_TRUE(modules::bottommenu::BottomMenu::current());
}

TEST_F(RoleCreation, NoAnswerToTheRoleRequestMakesTheScreenUsableAgain) {
  auto ui = reachRoleCreation();
  ASSERT_TRUE(ui);
  standin_->server().queueSilence("02002");
  ui->enter();
  // The request must have arrived before the wait is measured; until then the screen is only known
  // to be locked.
  ASSERT_TRUE(pumpUntil([&] { return requestsOf("02002") == 1; }));
  EXPECT_FALSE(ui->touchable());
  // Counted at 5 ms a frame, 15000 / 5 + 10 is 3010 frames or 15050 ms, just past a 15 second
  // limit.
  pumpFrames(15000 / 5 + 10);
  EXPECT_FALSE(ui->waiting());
  EXPECT_TRUE(ui->touchable());
}

}  // namespace chaintest
