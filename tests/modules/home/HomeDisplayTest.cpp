// The home screen's own display: the frame animations (frames, rates, taps) on the virtual clock
// and their end with the screen, the glows and clouds, the header, the badges and the stacking
// order of the screen's parts.
#include <gtest/gtest.h>

#include "HomeScreenFixture.h"
#include "core/Config.h"
#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "data/DataManager.h"
#include "modules/common/PublicTimes.h"
#include "modules/home/Home.h"
#include "modules/start/ui/StartUI.h"
#include "platform/anim/Juggler.h"
#include "platform/value/Json.h"
#include "support/assets/TempAppDir.h"
#include "support/home/StubModules.h"

using hometest::HomeScreenTest;
using hometest::role;
using modules::home::HomeUI;
using platform::Value;
using testsupport::StubModules;

namespace {

// A role with everything the animation and stacking tests need: eight buildings, 14 among the open
// entries, which brings the task button, and curr_ll equal to next_ll, which is enough for the
// breakthrough glow and arrow.
Value fullRole() {
  Value r = role("1,2,3,4,5,6,7,8", "21,14,20,22", Value(0));
  r.set("curr_ll", 100);
  r.set("next_ll", 100);
  return r;
}

class HomeDisplayTest : public HomeScreenTest {
 protected:
  // Answers every picture the screen's widgets load themselves: glows, clouds, waterfall.
  void serveWidgetPictures() {
    // Describes five 40 x 40 frames side by side, light1 at x = 0 to light5 at x = 160, which
    // exactly fill the 200 x 40 picture answered below. Call this after build(), as it is the
    // screen's widgets that ask for these files.
    std::string atlas = "<TextureAtlas imagePath=\"roundLight.png\">";
    for (int i = 1; i <= 5; ++i)
      atlas += "<SubTexture name=\"light" + std::to_string(i) + "\" x=\"" + std::to_string((i - 1) * 40) +
               "\" y=\"0\" width=\"40\" height=\"40\"/>";
    atlas += "</TextureAtlas>";
    // Two glows can wait for the same sheet, so its picture and its atlas are each answered until
    // no request for them is open. A glow needs both before it has a clip.
    const std::string light = core::Config::RES_PATH + "common/roundLight/roundLight";
    while (fetcher->isOpen(light + ".png")) fetcher->succeed(light + ".png", testsupport::makePng(200, 40, 0xc0ffff40u));
    while (fetcher->isOpen(light + ".xml")) fetcher->succeed(light + ".xml", atlas);
    fetcher->succeed(core::Config::RES_PATH + "common/cloud.png", testsupport::makePng(120, 50, 0xe0ffffffu));
    for (int i = 1; i <= 4; ++i)
      fetcher->succeed(core::Config::RES_PATH + "UIHome/pubu" + std::to_string(i) + ".png",
                       testsupport::makePng(60, 200, 0xff60a0ffu));
    // Lets the widgets turn the answered pictures into their clips.
    frames(2);
  }
  // Textures in playing order with repeats kept, so a picture held for several frames is compared
  // frame by frame.
  std::vector<platform::TexturePtr> frameTextures(const platform::MovieClip& c) {
    std::vector<platform::TexturePtr> out;
    for (int i = 0; i < c.numFrames(); ++i) out.push_back(c.getFrameTexture(i));
    return out;
  }
  // Looks the names up in the shared store. The comparison is by texture object, so it also shows
  // that the clips use the store's textures and not copies.
  std::vector<platform::TexturePtr> named(const std::vector<std::string>& names) {
    std::vector<platform::TexturePtr> out;
    for (const auto& n : names) out.push_back(core::Global::assetManager().getTexture(n));
    return out;
  }
};

}  // namespace

TEST_F(HomeDisplayTest, FrameAnimationsPlayTheirFramesAtTheirRates) {
  build(fullRole());
  auto card = ui->cardClip(), task = ui->taskClip(), arena = ui->arenaFigure();
  ASSERT_TRUE(card && task && arena);
  // Eleven frames at 8 per second: the resting picture is held for six frames, 0.75 s, before the
  // five moving ones. The hold is made by repeating the texture, so changing the rate changes the
  // pause too.
  EXPECT_EQ(frameTextures(*card), named({"monCard6", "monCard6", "monCard6", "monCard6", "monCard6", "monCard6",
                                         "monCard1", "monCard2", "monCard3", "monCard4", "monCard5"}));
  // The task button uses the same trick: 14 resting frames at 7 per second make a pause of 2 s
  // before three moving ones.
  std::vector<std::string> taskNames(14, "taskBtn_0");
  taskNames.insert(taskNames.end(), {"taskBtn_1", "taskBtn_2", "taskBtn_3"});
  EXPECT_EQ(frameTextures(*task), named(taskNames));
  EXPECT_EQ(frameTextures(*arena), named({"pk_role_1", "pk_role_2", "pk_role_3", "pk_role_4", "pk_role_5",
                                          "pk_role_6", "pk_role_7", "pk_role_8"}));
  EXPECT_DOUBLE_EQ(card->fps(), 8);
  EXPECT_DOUBLE_EQ(task->fps(), 7);
  EXPECT_DOUBLE_EQ(arena->fps(), 12);
  // The figure is only decoration and must let taps through to what lies under it.
  EXPECT_FALSE(arena->touchable());
  // Building the screen may already have moved the clips on, so all three are put back to a common
  // start before the frames are counted.
  for (auto* c : {card.get(), task.get(), arena.get()}) {
    EXPECT_TRUE(c->loop());
    c->setCurrentFrame(0);
  }
  // Each clip shows the whole part of these numbers: 3, 2 and 4. The durations keep all three away
  // from a frame change, where rounding could decide the result.
  frames(4, 100);  // 0.4 s: 3.2 card frames, 2.8 task frames, 4.8 arena frames
  EXPECT_EQ(card->currentFrame(), 3);
  EXPECT_EQ(task->currentFrame(), 2);
  EXPECT_EQ(arena->currentFrame(), 4);
  // The card button loops back after its eleven frames (1.375 s).
  frames(21, 50);  // 1.45 s
  // 1.45 s is 0.075 s into the second round, less than the 0.125 s of one frame, so the first
  // frame is showing again.
  EXPECT_EQ(card->currentFrame(), 0);
  // The arena figure stands right of the arena building.
  const auto figure = arena->getBounds(ui.get());
  // Both bounds are taken in the screen's own space, which makes them comparable although the
  // building sits inside another layer.
  const auto building = ui->buildings()[0].layer->getBounds(ui.get());
  EXPECT_GE(figure.x, building.x + 5);
}

TEST_F(HomeDisplayTest, AnimatedButtonsOpenTheirScreens) {
  struct Case {
    const char* tag;
    const char* module;
  } cases[] = {{"cardBtn", "card.Card"}, {"taskBtn", "task.Task"}};
  // The record of opened modules is cleared for each button, so the exact comparison also catches
  // a tap that opens two screens or the other button's screen.
  for (const auto& c : cases) {
    StubModules::reset();
    build(fullRole());
    tapControl(c.tag);
    EXPECT_EQ(StubModules::openedNames(), std::vector<std::string>{c.module}) << c.tag;
    destroyUi();
  }
}

TEST_F(HomeDisplayTest, AnimatedControlsFollowTheirConditions) {
  // The card button follows needCardBtn alone, the task button follows entry 14, and the glow is
  // absent when NEED_ACTIVE_MV is off. The last case separates them: the card shows while the
  // other two do not.
  struct Case {
    bool needCard;
    const char* open;
    bool activeMv;
    bool card, task, glow;
  } cases[] = {{true, "14", true, true, true, true},
               {false, "", false, false, false, false},
               {true, "140,4", false, true, false, false}};  // "140" is not "14"
  for (const auto& c : cases) {
    // Both flags are static and keep their value from case to case, so each case sets both, and
    // does so before build(), when the screen decides what to create.
    modules::start::StartUI::needCardBtn = c.needCard;
    HomeUI::NEED_ACTIVE_MV = c.activeMv;
    build(role("", c.open, Value(1)));
    EXPECT_EQ(ui->cardClip() != nullptr, c.card) << c.open;
    EXPECT_EQ(ui->taskClip() != nullptr, c.task) << c.open;
    EXPECT_EQ(ui->activeGlow() != nullptr, c.glow) << c.open;
    if (c.glow) {
      // The glow reaches over neighbouring buttons and must not take their taps.
      EXPECT_FALSE(ui->activeGlow()->touchable());
      const auto btn = ui->control("activeBtn");
      EXPECT_NEAR(ui->activeGlow()->x() + 87.5, btn->x(), 1) << "centred where it was with its 128-point frames";
    }
    destroyUi();
  }
}

TEST_F(HomeDisplayTest, EveryAnimationStopsWhenTheScreenIsDestroyed) {
  build(fullRole());
  // Without these answers the glows, the waterfall and the clouds would have nothing to animate,
  // and their checks after the destroy would pass for the wrong reason.
  serveWidgetPictures();
  auto& j = platform::Juggler::main();
  // These pointers keep the parts alive past destroyUi(), so their state can still be looked at
  // once the screen has let go of them.
  auto card = ui->cardClip(), task = ui->taskClip(), arena = ui->arenaFigure();
  auto activeGlow = ui->activeGlow(), breakGlow = ui->breakthroughGlow();
  auto pubu = ui->waterfall();
  auto clouds = ui->clouds();
  ASSERT_TRUE(activeGlow && activeGlow->clip());
  ASSERT_TRUE(breakGlow && breakGlow->clip());
  ASSERT_TRUE(pubu->clip());
  ASSERT_TRUE(clouds->cloudA());
  // Plain addresses, used only to ask the juggler. The glows and the waterfall drop their clips on
  // destroy, so do not read through this list afterwards.
  const std::vector<const platform::IAnimatable*> running = {card.get(), task.get(), arena.get(),
                                                             activeGlow->clip().get(), breakGlow->clip().get(),
                                                             pubu->clip().get()};
  // Shows that each one is really running first; otherwise a clip that was never added would also
  // count as stopped.
  for (const auto* a : running) EXPECT_TRUE(j.contains(a));
  const double cloudX = clouds->cloudA()->x();
  frames(5);
  EXPECT_GT(clouds->cloudA()->x(), cloudX) << "the clouds drift";
  savePng("home_full");

  destroyUi();
  for (const auto* a : running) EXPECT_FALSE(j.contains(a));
  // A second proof next to the juggler's list: the held clip stays on its frame while the clock
  // runs on for thirty more.
  const int cardFrame = card->currentFrame();
  frames(30);
  EXPECT_EQ(card->currentFrame(), cardFrame);
  EXPECT_FALSE(activeGlow->clip());
  EXPECT_FALSE(breakGlow->clip());
  EXPECT_FALSE(pubu->clip());
  EXPECT_FALSE(clouds->cloudA()) << "the clouds are released";
}

TEST_F(HomeDisplayTest, HeaderShowsPortraitMirroredDragonAndVipInItsFace) {
  // Role 2 gets the picture head2. Role 0 has none, but the box itself must still exist, only
  // empty.
  struct Case {
    int role;
    bool portrait;
  } cases[] = {{2, true}, {0, false}};
  for (const auto& c : cases) {
    Value r = role("", "", Value(1));
    r.set("role", c.role);
    build(r);
    ASSERT_TRUE(ui->headBox());
    EXPECT_EQ(ui->headBox()->numChildren(), c.portrait ? 1 : 0) << c.role;
    if (c.portrait) {
      EXPECT_EQ(ui->headBox()->portrait()->texture(), core::Global::assetManager().getTexture("head2"));
    }
    destroyUi();
  }
  build(role("", "", Value(1)));
  auto left = ui->getChildByName("dragon"), right = ui->getChildByName("dragonRight");
  ASSERT_TRUE(left && right);
  // Mirroring flips the picture to the left of its own x, so the right edge is checked through the
  // bounds and not through x().
  const auto l = left->getBounds(ui.get()), rb = right->getBounds(ui.get());
  EXPECT_DOUBLE_EQ(l.x, 0);
  EXPECT_DOUBLE_EQ(rb.x + rb.width, 640) << "against the right edge";
  EXPECT_DOUBLE_EQ(rb.width, l.width);
  EXPECT_DOUBLE_EQ(right->scaleX(), -1) << "mirrored";
  auto headBg = ui->getChildByName("headBg");
  ASSERT_TRUE(headBg);
  const auto hb = headBg->getBounds(ui.get());
  EXPECT_DOUBLE_EQ(hb.x + hb.width / 2, 320) << "centred";
  ASSERT_TRUE(ui->getChildByName("vip_ico"));
  auto vip = std::dynamic_pointer_cast<platform::TextField>(ui->getChildByName("vip_lv"));
  ASSERT_TRUE(vip);
  EXPECT_EQ(vip->text(), "3");
  EXPECT_EQ(vip->format().font, "vip");
  EXPECT_EQ(vip->format().size, 30);
  Value changed = role("", "", Value(1));
  changed.set("vip_lv", 5);
  // The text changes within this call: no frame runs and the screen is not rebuilt before the next
  // check.
  data::DataManager::setData("role_data", changed);
  EXPECT_EQ(vip->text(), "5");
}

TEST_F(HomeDisplayTest, BadgesStandOverTheGemAndBuddhistBuildingsAndStay) {
  // The second flag belongs to building 7 and the third to building 3, and badges are added in
  // that order. The first flag has no badge here: {1, 2, 1} still gives two. Numbers above one and
  // texts count as set.
  struct Case {
    Value times;
    std::vector<int> over;  // building ids with a badge
  } cases[] = {{Value::array({0, 0, 0}), {}},
               {Value::array({0, 1, 0}), {7}},
               {Value::array({0, 0, "1"}), {3}},
               {Value::array({1, 2, 1}), {7, 3}},
               {Value(), {}}};  // flags not there yet
  for (const auto& c : cases) {
    // The flags are static and get changed further down, so the case's own array is cloned.
    // Anything but an array leaves them unset, as before their arrival.
    modules::common::PublicTimes::TIMES = c.times.isArray() ? c.times.clone() : Value();
    build(role("1,2,3,4,5,6,7,8", "", Value(1)));
    ASSERT_EQ(ui->badges()->numChildren(), static_cast<int>(c.over.size())) << platform::json::stringify(c.times);
    for (std::size_t i = 0; i < c.over.size(); ++i) {
      const auto badge = ui->badges()->getChildAt(static_cast<int>(i))->getBounds(ui.get());
      // The anchor is the middle of the building. With 90 x 80 the top edge is 40 above it and the
      // right edge 45 to its right, so the badge has to start in the right half, level with the
      // top.
      const auto a = HomeUI::sceneAnchor(c.over[i]);
      // At the building's top right corner (the buildings are 90 x 80).
      EXPECT_GT(badge.x, a.x) << c.over[i];
      EXPECT_LT(badge.x, a.x + 45) << c.over[i];
      EXPECT_NEAR(badge.y, a.y - 40, 1) << c.over[i];
    }
    if (c.over.size() == 2) {
      // Placed once: neither a rebuild of the buildings nor a cleared flag takes them away.
      auto first = ui->badges()->getChildAt(0);
      // Leaving out building 8 forces the buildings to be rebuilt. Comparing the first badge by
      // pointer then shows that it was kept, not removed and added again.
      Value r = role("1,2,3,4,5,6,7", "", Value(1));
      data::DataManager::setData("role_data", r);
      modules::common::PublicTimes::setTimeWidthPos(1);
      EXPECT_EQ(ui->badges()->numChildren(), 2);
      EXPECT_EQ(ui->badges()->getChildAt(0), first);
    }
    destroyUi();
  }
}

TEST_F(HomeDisplayTest, PartsStackFromTheTownUpWithTheVeilOnTop) {
  build(fullRole());
  // A missing part is reported at once and gives -1, so the test goes on and can name the other
  // misplaced parts in the same run.
  auto at = [&](const platform::DisplayObjectPtr& o) {
    EXPECT_TRUE(o);
    return o ? ui->getChildIndex(o.get()) : -1;
  };
  // Plain children are found by name and buttons by their control tag, hence two helpers.
  auto byName = [&](const char* n) { return at(ui->getChildByName(n)); };
  auto control = [&](const char* t) { return at(ui->control(t)); };
  auto bg = std::dynamic_pointer_cast<platform::Image>(ui->getChildAt(0));
  ASSERT_TRUE(bg);
  EXPECT_EQ(bg->texture(), modules::home::Home::assetManager().getTexture("bg_main")) << "the town at the bottom";
  // Lists parts from bottom to top by child index. Other children may lie between two entries;
  // only the relative order is fixed.
  const std::vector<std::pair<const char*, int>> order = {
      {"clouds", at(ui->clouds())},          {"buildings", byName("buildings")},
      {"headBox", at(ui->headBox())},        {"headBg", byName("headBg")},
      {"dragon", byName("dragon")},          {"dragonRight", byName("dragonRight")},
      {"expBar", byName("expBar")},          {"mallBtn", control("mallBtn")},
      // The events ring lies under the lottery button, which it reaches into.
      {"ybBtn", control("ybBtn")},           {"activeGlow", at(ui->activeGlow())},
      {"lotteryBtn", control("lotteryBtn")}, {"activeBtn", control("activeBtn")},
      {"cardBtn", control("cardBtn")},       {"fristPayBtn", control("fristPayBtn")},
      {"taskBtn", control("taskBtn")},       {"wulinBtn", control("wulinBtn")},
      {"_shenbingBtn", control("_shenbingBtn")}, {"prizeBox", control("prizeBox")},
      {"gameSetBtn", control("gameSetBtn")}, {"user_name", byName("user_name")},
      {"level", byName("level")},            {"vip_ico", byName("vip_ico")},
      {"vip_lv", byName("vip_lv")},          {"arenaFigure", at(ui->arenaFigure())},
      {"herald", at(ui->heraldBox())},       {"waterfall", at(ui->waterfall())},
      {"chatBtn", control("chatBtn")},       {"badges", at(ui->badges())},
      {"breakthrough", at(ui->breakthroughGlow())}, {"tip", at(ui->breakthroughArrow())},
      {"veil", at(ui->veil())}};
  // Comparing neighbours is enough: if each index is below the next, the whole list is in order,
  // and a failure names the exact pair.
  for (std::size_t i = 1; i < order.size(); ++i)
    EXPECT_LT(order[i - 1].second, order[i].second) << order[i - 1].first << " below " << order[i].first;
  // Being above the listed parts is not enough for the veil: it must be the last child, so that
  // nothing on the screen stays uncovered when it locks.
  EXPECT_EQ(order.back().second, ui->numChildren() - 1);
  // The buildings' layer holds every building entry.
  EXPECT_EQ(std::dynamic_pointer_cast<platform::Sprite>(ui->getChildByName("buildings"))->numChildren(), 8);
}
