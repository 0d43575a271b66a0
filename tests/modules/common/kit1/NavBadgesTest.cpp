// Tab bar, resource bar, badges, the plus mark, the highlight ring and the clouds.
#include <gtest/gtest.h>

#include "Kit1Fixture.h"
#include "core/Config.h"
#include "core/MessageManager.h"
#include "modules/common/AddSign.h"
#include "modules/common/CloudEffect.h"
#include "modules/common/NavButtomGroup.h"
#include "modules/common/PublicTimes.h"
#include "modules/common/RoundLight.h"
#include "modules/common/TopProBox.h"
#include "modules/common/WidgetTextures.h"
#include "platform/anim/Juggler.h"
#include "platform/runtime/Random.h"
#include "support/assets/RecordingFetcher.h"
#include "support/assets/TempAppDir.h"
#include "support/data/Json.h"

using namespace modules::common;
using kit1::Kit1Test;

namespace {

// Counts messages for one key on the global bus and ignores their arguments.
struct BusLog : platform::HasLife {
  int hits = 0;
  void listen(const char* key) {
    core::MessageManager::addListener(key, core::MsgFunc::bound(this, key, [this](const platform::Args&) { ++hits; }));
  }
};

// A bar of four tabs named after their x, "tab72" to "tab501", with the first selected. Each test
// starts before chickClick was called.
class Tabs : public Kit1Test {
 protected:
  void SetUp() override {
    Kit1Test::SetUp();
    group = std::make_shared<NavButtomGroup>(1);
    group->setY(150);
    st().addChild(group);
    for (double x : {72, 215, 358, 501}) {
      auto b = std::make_shared<ButtomItem>(sharedTexture("navBtn0"), false, x, 0, "背包");
      b->sname = "tab" + std::to_string(static_cast<int>(x));
      group->addBtn(b, sharedTexture("navBtn1"), x == 72 ? 1 : 0);
    }
    // Counting starts here, after the tabs were added.
    clicks.listen(*group, "click");
    group->addEventListener("click", platform::EventListener::bound(&clicks, "sel", [this](platform::Event&) {
                              // Stores the selection as it stands during the event, which shows
                              // whether the bar has already switched when its listeners are
                              // called.
                              selectedAtClick = group->chickBtn ? group->chickBtn->sname : "";
                            }));
  }
  std::shared_ptr<NavButtomGroup> group;
  kit1::EventLog clicks;
  std::string selectedAtClick;
};

}  // namespace

TEST_F(Tabs, StyleOneSelectsSilentlyAndCaptionsTakeTheirColours) {
  EXPECT_EQ(group->chickBtn, group->buttons()[0]);
  EXPECT_EQ(clicks.count("click"), 0);
  EXPECT_EQ(group->buttons()[0]->_bg->texture(), sharedTexture("navBtn1"));
  // Selection shows twice: in the button's picture and in its caption's colour.
  EXPECT_EQ(group->buttons()[0]->_text->format().color, NavButtomGroup::SELECTED_COLOUR);
  EXPECT_EQ(group->buttons()[1]->_text->format().color, NavButtomGroup::NORMAL_COLOUR);
  EXPECT_EQ(group->buttons()[1]->_text->format().size, 28);
}

TEST_F(Tabs, TapsSelectAnotherTabOnceAndNeverTheSelectedOne) {
  // The group stands at y 150 and the tabs at y 0 within it, so (215, 150) hits the second tab.
  tap(215, 150);
  EXPECT_EQ(clicks.count("click"), 0) << "taps do nothing before chickClick";
  group->chickClick();
  wait(400);
  tap(72, 150);
  EXPECT_EQ(clicks.count("click"), 0) << "the selected tab";
  wait(400);
  tap(358, 150);
  EXPECT_EQ(clicks.count("click"), 1);
  EXPECT_EQ(selectedAtClick, "tab358");
  EXPECT_EQ(group->buttons()[2]->_bg->texture(), sharedTexture("navBtn1"));
  EXPECT_EQ(group->buttons()[0]->_bg->texture(), sharedTexture("navBtn0"));
  EXPECT_EQ(group->buttons()[0]->_text->format().color, NavButtomGroup::NORMAL_COLOUR);
  // With false the selection moves without a click event; the call for 3 leaves the argument out
  // and does dispatch.
  group->changeClickBtnById(1, false);
  EXPECT_EQ(clicks.count("click"), 1);
  EXPECT_EQ(group->chickBtn->sname, "tab215");
  group->changeClickBtnById(3);
  EXPECT_EQ(clicks.count("click"), 2);
  // Only indices 0 to 3 exist. The selection stays on "tab501", and since the count goes from 2 to
  // 3 with the next change, this call raised no event either.
  group->changeClickBtnById(9);
  EXPECT_EQ(group->chickBtn->sname, "tab501");
  group->changeClickBtn(group->buttons()[0]);
  EXPECT_EQ(clicks.count("click"), 3);
  EXPECT_EQ(group->buttons()[0]->_bg->texture(), sharedTexture("navBtn1"));
  // After this the bar no longer reacts to taps, so the count stays at 3.
  group->distory();
  wait(400);
  tap(215, 150);
  EXPECT_EQ(clicks.count("click"), 3);
}

TEST_F(Tabs, CloseMarkSendsBackToHomeOnBeganAndKeepsTheSelection) {
  group->chickClick();
  BusLog bus;
  bus.listen(NavButtomGroup::BACK_TO_HOME);
  EXPECT_EQ(group->closeMark()->x(), 568);
  EXPECT_EQ(group->closeMark()->y(), -28);
  // The mark's place in stage coordinates is the group's y plus its own: (568, 150 - 28), touched
  // 10 pixels inside at (578, 132). The message is checked between began and ended, to show that
  // it does not wait for the release.
  st().touches().began(568 + 10, 150 - 28 + 10);
  EXPECT_EQ(bus.hits, 1);
  st().touches().ended(568 + 10, 150 - 28 + 10);
  EXPECT_EQ(group->chickBtn, group->buttons()[0]);
  EXPECT_EQ(clicks.count("click"), 0);
  // The mark belongs to style 1; a bar of style 0 has none.
  EXPECT_FALSE(NavButtomGroup(0).closeMark());
}

TEST_F(Kit1Test, ResourceBarWritesTheRoleRecord) {
  TopProBox bar;
  EXPECT_EQ(bar.nameText->text(), "");
  // Numbers and strings are both accepted. The zero vip_lv must be written as "0" and not left
  // blank, and the string "0100" must keep its leading zero.
  bar.setPro(testsupport::J(R"({"user_name":"令狐","level":"12","vip_lv":0,"vouchers":5,"yb":"0100","money":99999})"));
  EXPECT_EQ(bar.nameText->text(), "令狐");
  EXPECT_EQ(bar.vipText->text(), "0");
  EXPECT_EQ(bar.vipText->format().font, "vip");
  EXPECT_EQ(bar.levelText->text(), "12");
  EXPECT_EQ(bar.ybText->text(), "0100") << "written as it came";
  EXPECT_EQ(bar.moneyText->text(), "99999");
  EXPECT_EQ(bar.vipIco->x(), 120);
  EXPECT_EQ(bar.moneyText->x(), 530);
  // A field missing from the new record empties its text, so the level "12" of the previous record
  // does not linger.
  bar.setPro(testsupport::J(R"({"user_name":"x"})"));
  EXPECT_EQ(bar.levelText->text(), "");
}

namespace {
// Clears the static flags in TearDown, which also runs after a failed assertion, so that no flag
// reaches the next test.
class Badges : public Kit1Test {
 protected:
  void TearDown() override {
    PublicTimes::TIMES = platform::Value();
    Kit1Test::TearDown();
  }
  std::shared_ptr<platform::Sprite> host() {
    auto h = std::make_shared<platform::Sprite>();
    // The quad is the host's one child at first, so a count of 1 later means that no badge was
    // added.
    h->addChild(std::make_shared<platform::Quad>(600, 600));
    st().addChild(h);
    return h;
  }
};
}  // namespace

TEST_F(Badges, FlagsDecideWhereBadgesShowAndClearingRemovesListeningOnes) {
  BusLog bus;
  bus.listen(PublicTimes::PUBLIC_TIMES_CHANGE);
  PublicTimes::setTimeWidthPos(0);
  EXPECT_EQ(bus.hits, 0) << "no flags yet";
  EXPECT_FALSE(PublicTimes::addSign(host(), 0, 1, 1, true));
  // Any value other than 0 sets a flag: indices 0 and 2 give badges, index 1 gives none.
  PublicTimes::TIMES = testsupport::J("[1, 0, 2]");
  auto hud = host(), equip = host(), gem = host(), home = host();
  // The last argument makes a badge listen for flag changes. The home badge below is made without
  // it.
  auto hudBadge = PublicTimes::addSign(hud, 0, 465, 50, true);
  auto equipBadge = PublicTimes::addSign(equip, 0, 395, 122, true);
  EXPECT_FALSE(PublicTimes::addSign(gem, 1, 260, 122, true));
  auto homeBadge = PublicTimes::addSign(home, 2, 473, 367);
  ASSERT_TRUE(hudBadge);
  ASSERT_TRUE(equipBadge);
  ASSERT_TRUE(homeBadge);
  EXPECT_EQ(hud->getChildAt(hud->numChildren() - 1), hudBadge) << "above the host's children";
  EXPECT_EQ(hudBadge->x(), 465);
  EXPECT_FALSE(hudBadge->touchable());
  EXPECT_EQ(gem->numChildren(), 1);
  // Clears flag 0 and sends the change message. Both listening badges of index 0 leave their
  // hosts, while the one for index 2 stays.
  PublicTimes::setTimeWidthPos(0);  // the equipment-making screen opens
  EXPECT_EQ(bus.hits, 1);
  EXPECT_EQ(hudBadge->parent(), nullptr);
  EXPECT_EQ(equipBadge->parent(), nullptr);
  EXPECT_EQ(hud->parent(), &st()) << "the HUD stays";
  EXPECT_EQ(homeBadge->parent(), home.get());
  PublicTimes::setTimeWidthPos(0);
  EXPECT_EQ(bus.hits, 2) << "also when already 0";
}

TEST_F(Badges, ARebuiltHostShowsTheBadgeOnlyWhileTheFlagIsSet) {
  PublicTimes::TIMES = testsupport::J("[0, 3, 2]");
  auto home = host();
  auto gemBadge = PublicTimes::addSign(home, 1, 167, 392);
  ASSERT_TRUE(gemBadge);
  // The flag is now 0, but this badge was made without listening and therefore stays until its
  // host leaves the stage. The effect shows at the rebuilt host, where addSign for index 1 gives
  // nothing.
  PublicTimes::setTimeWidthPos(1);
  EXPECT_EQ(gemBadge->parent(), home.get()) << "a badge that does not listen stays";
  home->removeFromParent();
  EXPECT_EQ(gemBadge->parent(), nullptr) << "leaving the stage takes it away";
  EXPECT_FALSE(core::MessageManager::hasListener(PublicTimes::PUBLIC_TIMES_CHANGE));
  auto rebuilt = host();
  EXPECT_FALSE(PublicTimes::addSign(rebuilt, 1, 167, 392));
  EXPECT_TRUE(PublicTimes::addSign(rebuilt, 2, 473, 367));
}

TEST_F(Kit1Test, PlusMarkPlaysOnlyOnTheStageAndResumes) {
  auto sign = std::make_shared<AddSign>();
  auto& j = platform::Juggler::main();
  EXPECT_FALSE(j.contains(sign->clip().get()));
  EXPECT_EQ(sign->clip()->numFrames(), 4);
  EXPECT_DOUBLE_EQ(sign->clip()->fps(), 5);
  st().addChild(sign);
  EXPECT_TRUE(j.contains(sign->clip().get()));
  // At 5 frames per second each frame lasts 200 ms, so 450 ms falls into frame 2, which covers 400
  // to 600.
  runUntil(450);
  EXPECT_EQ(sign->clip()->currentFrame(), 2);
  sign->removeFromParent();
  EXPECT_FALSE(j.contains(sign->clip().get()));
  runUntil(2000);
  // The time spent off the stage does not count: the clip stays where it was at 450 ms.
  EXPECT_EQ(sign->clip()->currentFrame(), 2);
  st().addChild(sign);
  runUntil(2000 + 700);
  // 450 + 700 gives 1150 ms of play; less one loop of 800 that is 350 ms, which lies in frame 1.
  EXPECT_EQ(sign->clip()->currentFrame(), 1) << "the loop goes on and wraps";
  sign->destroy();
  EXPECT_FALSE(sign->clip());
  EXPECT_EQ(j.size(), 0u);
}

TEST_F(Kit1Test, RoundLightReleasedBeforeItsLoadLeavesNothingOnTheClock) {
  auto fetcher = testsupport::RecordingFetcher::install();
  {
    auto light = std::make_shared<RoundLight>();
    // Two requests, the picture and its atlas description, are opened by the constructor alone,
    // without the light being on a stage.
    ASSERT_EQ(fetcher->open().size(), 2u);
    EXPECT_EQ(fetcher->open()[0], core::Config::RES_PATH + "common/roundLight/roundLight.png");
    light->dispose();
    EXPECT_TRUE(fetcher->open().empty()) << "the load is abandoned";
  }
  EXPECT_EQ(platform::Juggler::main().size(), 0u);
  // Loaded: five frames on the clock at 12 per second, gone again on dispose.
  auto light = std::make_shared<RoundLight>();
  std::string xml = "<TextureAtlas imagePath=\"roundLight.png\">";
  // Five frames of 8 pixels at x 0, 8, 16, 24 and 32 match the 40 pixel wide picture.
  for (int i = 1; i <= 5; ++i)
    xml += "<SubTexture name=\"light" + std::to_string(i) + "\" x=\"" + std::to_string((i - 1) * 8) +
           "\" y=\"0\" width=\"8\" height=\"8\"/>";
  xml += "</TextureAtlas>";
  ASSERT_TRUE(fetcher->succeed(core::Config::RES_PATH + "common/roundLight/roundLight.png",
                               testsupport::makePng(40, 8, 0xffff00ffu)));
  ASSERT_TRUE(fetcher->succeed(core::Config::RES_PATH + "common/roundLight/roundLight.xml", xml));
  // Both answers are in; the frames up to 50 ms let the load finish before the clip is asked for.
  runUntil(50);
  ASSERT_TRUE(light->clip());
  EXPECT_EQ(light->clip()->numFrames(), 5);
  EXPECT_DOUBLE_EQ(light->clip()->fps(), 12);
  EXPECT_TRUE(platform::Juggler::main().contains(light->clip().get()));
  light->dispose();
  EXPECT_EQ(platform::Juggler::main().size(), 0u);
  platform::assets::Fetcher::install(nullptr);
}

TEST_F(Kit1Test, CloudSpeedsStayWithinTheirBounds) {
  auto fetcher = testsupport::RecordingFetcher::install();
  // The speeds are drawn at random, so a fixed seed makes the run repeatable.
  platform::Random::instance().seed(20261227);
  auto clouds = std::make_shared<CloudEffect>();
  EXPECT_FALSE(clouds->touchable());
  ASSERT_TRUE(fetcher->succeed(core::Config::RES_PATH + "common/cloud.png", testsupport::makePng(100, 40, 0xffffffffu)));
  runUntil(20);
  ASSERT_TRUE(clouds->cloudA());
  EXPECT_DOUBLE_EQ(clouds->cloudA()->scaleX(), 2);
  EXPECT_DOUBLE_EQ(clouds->cloudB()->scaleY(), 1.5);
  EXPECT_DOUBLE_EQ(clouds->speedB(), 0.5);
  // The picture is 100 wide and scaled by 2, which gives -200. The tolerance of 2 allows for the
  // drift in the frames already run.
  EXPECT_NEAR(clouds->cloudA()->x(), -200, 2);  // starts left of the screen, A's width out
  int restarts = 0;
  double lastA = clouds->cloudA()->x();
  for (int i = 0; i < 12000; ++i) {
    frame();
    const double a = clouds->cloudA()->x();
    // A cloud moves to the right, so an x smaller than in the frame before means that it was sent
    // back to the start.
    if (a < lastA) ++restarts;
    lastA = a;
    EXPECT_GE(clouds->speedA(), CloudEffect::MIN_SPEED);
    EXPECT_LE(clouds->speedA(), CloudEffect::MAX_SPEED);
    // B's first speed is a fixed value and is exempt from the bounds; the speeds that follow it
    // are held to them.
    if (clouds->speedB() != CloudEffect::FIRST_B_SPEED) {
      EXPECT_GE(clouds->speedB(), CloudEffect::MIN_SPEED);
      EXPECT_LE(clouds->speedB(), CloudEffect::MAX_SPEED);
    }
    EXPECT_DOUBLE_EQ(clouds->cloudB()->scaleY(), 1.5);
    // Stops at the first failure, which would otherwise be repeated for thousands of frames.
    if (::testing::Test::HasFailure()) break;
  }
  EXPECT_GE(restarts, 5);
  clouds->dispose();
  EXPECT_FALSE(clouds->cloudA());
  platform::assets::Fetcher::install(nullptr);
}
