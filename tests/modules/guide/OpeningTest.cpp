// The opening: the home dialogue against the real HUD, the dungeon walk against screens that answer
// as the dungeon's do, and the floor tips; every report read from the stand-in's log.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/Layer3DManager.h"
#include "core/MessageManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/common/guide/GuideAtlas.h"
#include "modules/guide/Guide01.h"
#include "modules/guide/Guide02.h"
#include "modules/guide/Guide03.h"
#include "modules/guide/GuideLines.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/input/TouchProcessor.h"
#include "support/display/RenderFixture.h"
#include "support/hud/HudFixture.h"

namespace guidetest {

using events::ModuleMsgEvent;
using modules::guide::Guide01;
using modules::guide::Guide02;
using modules::guide::Guide03;
using modules::guide::GuideLines;
using platform::Value;

class OpeningTest : public testsupport::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    modules::common::guide::GuideAtlas::reset();
    // Slots 0 to 3 start pending, so a test can tell which of them its step has cleared.
    core::Global::setGuide("1,1,1,1,5,0,0,0");
    core::MessageManager::addListener(ModuleMsgEvent::GUIDE_REQUEST_FUBEN_GRID_LIGHT,
                                      core::MsgFunc::bound(this, "light", [this](const platform::Args&) { ++gridLights; }));
  }
  void TearDown() override {
    // Removal is given a new, empty function, so the owner and the name "light" have to match
    // those used when adding.
    core::MessageManager::removeListener(ModuleMsgEvent::GUIDE_REQUEST_FUBEN_GRID_LIGHT, core::MsgFunc::bound(this, "light", [](const platform::Args&) {}));
    layers.removeAlertAllChild();
    if (layers.windowLayer) layers.windowLayer->removeChildren(0, -1, true);
    core::Global::guide.clear();
    modules::common::guide::GuideAtlas::reset();
    HudTest::TearDown();
  }
  // The reports the stand-in has received, waiting until it has `n` of them.
  std::vector<int> reports(std::size_t n) {
    // The list is rebuilt on every poll, so nothing is counted twice. If the wait runs out, the
    // shorter list is returned and the caller's comparison fails.
    std::vector<int> steps;
    pumpUntil([&] {
      steps.clear();
      for (const auto& e : (*server)->log().requests("03040")) steps.push_back(e.request["step"].toInt());
      return steps.size() >= n;
    });
    return steps;
  }
  // The first line is set up before the dialogue is put on the window layer, as the tests expect
  // it to be there at once.
  std::shared_ptr<Guide01> homeDialogue() {
    auto g = std::make_shared<Guide01>();
    g->stepOne();
    layers.windowLayer->addChild(g);
    return g;
  }
  int gridLights = 0;
};

TEST_F(OpeningTest, TheHomeDialogueGoesOnOnlyForTouchesOnItsBox) {
  showHud();
  auto g = homeDialogue();
  EXPECT_EQ(g->talk()->x(), 2.5);
  EXPECT_EQ(g->talk()->y(), 500);
  // The hand keeps a fixed offset of 489 and 193 from the box's corner; the walk and the floor
  // tips are checked against the same offset.
  EXPECT_EQ(g->hand()->x(), 2.5 + 489);
  EXPECT_EQ(g->hand()->y(), 500 + 193);
  EXPECT_EQ(g->talk()->label()->text(), GuideLines::home()[0].text);
  EXPECT_EQ(g->talk()->speaker(), 1);
  const char* states[] = {"two", "twoOne", "twoTwo", "twoTHree", "twoTHour", "three"};
  // Each round taps above the box, which starts at y 500, and then on it. Six taps lead from the
  // first line to the seventh, and the speakers alternate: 1 opens, 2 answers, and the seventh
  // line is 1's again.
  for (int i = 0; i < 6; ++i) {
    tap(320, 100);
    EXPECT_EQ(g->state(), i == 0 ? "one" : states[i - 1]) << "the dim beside the box does nothing";
    tap(320, 620);
    EXPECT_EQ(g->state(), states[i]);
    EXPECT_EQ(g->talk()->label()->text(), GuideLines::home()[i + 1].text);
    EXPECT_EQ(g->talk()->speaker(), i % 2 == 0 ? 2 : 1);
  }
}

TEST_F(OpeningTest, TheLastLineLiftsTheEntryWhereItStoodAndOnlyItsQuadEndsTheDialogue) {
  showHud();
  auto group = ui().fightGroup;
  // Measured before the dialogue exists, so it is the place the entry must still have after it has
  // been lifted.
  const auto before = ui().fightArea->getBounds(stage.get());
  auto g = homeDialogue();
  for (int i = 0; i < 6; ++i) tap(320, 620);
  ASSERT_EQ(g->state(), "three");
  // Answered inside the request's own dispatch: lifted as soon as line 7 shows.
  EXPECT_EQ(group->parent(), g.get());
  // The entry's group is at y 0 inside the HUD and at 817 inside the dialogue; the new y makes up
  // for the change of parent.
  EXPECT_EQ(group->y(), 817);
  const auto after = ui().fightArea->getBounds(stage.get());
  EXPECT_EQ(after.x, before.x);
  EXPECT_EQ(after.y, before.y) << "the entry does not move";
  // Angles a full turn apart look the same, so the remainder is compared: -230 degrees and 130
  // degrees both pass.
  EXPECT_NEAR(std::remainder(g->hand()->rotation() + 230 * std::numbers::pi / 180, 2 * std::numbers::pi), 0, 1e-9);
  EXPECT_EQ(g->hand()->x(), 310);
  EXPECT_EQ(g->hand()->y(), 850);
  // The order matters for touches: the lifted entry is third, and only the hand and the strip lie
  // above it.
  ASSERT_EQ(g->numChildren(), 5);
  EXPECT_EQ(g->getChildAt(2), group);
  EXPECT_EQ(g->getChildAt(3), g->hand());
  EXPECT_EQ(g->getChildAt(4), g->strip());
  EXPECT_EQ(g->strip()->getBounds(stage.get()), (platform::Rectangle{215, 945, 200, 15}));
  // The first tap falls inside the strip, which covers x 215 to 415 and y 945 to 960; the second
  // falls on the dim.
  tap(315, 952);
  tap(320, 100);
  EXPECT_EQ(g->state(), "three") << "neither the strip nor the dim";
  // Counted while the entry is away. Going back in at this number less 2 leaves exactly two
  // children above it.
  const int hudChildren = ui().numChildren();
  tap(320, 892);
  EXPECT_TRUE(g->ended());
  EXPECT_FALSE(g->parent()) << "nothing of it is left on the window layer";
  EXPECT_EQ(group->parent(), &ui());
  EXPECT_EQ(group->y(), 0);
  EXPECT_EQ(ui().getChildIndex(group.get()), hudChildren - 2 + 0) << "under the HUD's two topmost children";
}

TEST_F(OpeningTest, DisposingTheDialogueWhileTheEntryIsLiftedGivesItBackToTheHud) {
  showHud();
  auto group = ui().fightGroup;
  auto g = homeDialogue();
  for (int i = 0; i < 6; ++i) tap(320, 620);
  ASSERT_EQ(group->parent(), g.get());
  // The dialogue is cut short on its last line, so dispose has to give the entry back in place of
  // the tap that normally does.
  g->dispose();
  EXPECT_EQ(group->parent(), &ui());
  EXPECT_EQ(group->y(), 0);
  tap(320, 892);
  EXPECT_TRUE(ui().fightArea->stage()) << "the entry is on the screen and takes its touch";
}

TEST_F(OpeningTest, RequestsAreAnsweredWithNoStepListeningAndChangeNothing) {
  showHud();
  auto group = ui().fightGroup;
  int answers = 0;
  core::MessageManager::addListener(ModuleMsgEvent::GUIDE_RESPONSE_FIGHT_BTN,
                                    core::MsgFunc::bound(this, "answer", [&](const platform::Args& a) {
                                      ++answers;
                                      EXPECT_EQ(a[0]["name"].toText(), "fightGroup");
                                    }));
  // The answer must have come by the time dispatch returns, as no frame runs before the count is
  // checked.
  core::MessageManager::dispatch(ModuleMsgEvent::GUIDE_REQUEST_FIGHT_BTN);
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(group->parent(), &ui());
  EXPECT_EQ(group->y(), 0);
  // The listener refers to the local answers, so it must be removed before this test returns.
  core::MessageManager::removeListener(ModuleMsgEvent::GUIDE_RESPONSE_FIGHT_BTN, core::MsgFunc::bound(this, "answer", [](const platform::Args&) {}));
}

// Screens that answer as the chapter map and the node map do: in the request's own dispatch.
class WalkTest : public OpeningTest {
 protected:
  void SetUp() override {
    OpeningTest::SetUp();
    mapPage = std::make_shared<platform::Sprite>();
    // The chapter map's page stands 117 lower on the screen than the walk's overlay.
    mapPage->setY(117);
    mapItem = std::make_shared<platform::Sprite>();
    mapItem->setPosition(100, 400);
    // On the stage the picture covers x 100 to 220 and y 517 to 597, so the tests' tap at (160,
    // 557) is its centre.
    mapItem->addChild(std::make_shared<platform::Image>(testsupport::solidTexture(120, 80, 0xA06030)));
    mapPage->addChild(mapItem);
    // A second child above the item, so that being returned on top (index 1) differs from being
    // returned to its old place (index 0).
    mapPage->addChild(std::make_shared<platform::Quad>(10, 10));
    npcList = std::make_shared<platform::Sprite>();
    npcList->setY(300);
    npcSlot = std::make_shared<platform::Sprite>();
    npcSlot->setX(40);
    // A name plate above the touch quad.
    auto plate = std::make_shared<platform::Image>(testsupport::solidTexture(96, 30, 0x308030));
    // The plate covers the 30 points above the slot's origin and the quad the 109 below it, so a
    // tap can hit the slot's picture without hitting its quad.
    plate->setY(-30);
    npcSlot->addChild(plate);
    npcArea = std::make_shared<platform::Quad>(96, 109);
    npcArea->setAlpha(0);
    npcSlot->addChild(npcArea);
    npcList->addChild(npcSlot);
    layers.sceneLayer->addChild(mapPage);
    layers.sceneLayer->addChild(npcList);
    core::MessageManager::addListener(ModuleMsgEvent::GUIDE_REQUEST_FUBEN_MAPBTN, core::MsgFunc::bound(this, "map", [this](const platform::Args&) {
      core::MessageManager::dispatch(ModuleMsgEvent::GUIDE_RESPONSE_FUBEN_MAPBTN, Guide02::offer(mapItem));
    }));
    core::MessageManager::addListener(ModuleMsgEvent::GUIDE_REQUEST_FUBEN_SMALLMAP, core::MsgFunc::bound(this, "npc", [this](const platform::Args&) {
      core::MessageManager::dispatch(ModuleMsgEvent::GUIDE_RESPONSE_FUBEN_SMALLMAP, Guide02::offer(npcSlot));
    }));
    walk = std::make_shared<Guide02>();
    layers.windowLayer->addChild(walk);
  }
  void TearDown() override {
    // Both listeners reach the map item and the slot through this, so they are removed before
    // those members go.
    core::MessageManager::removeListener(ModuleMsgEvent::GUIDE_REQUEST_FUBEN_MAPBTN, core::MsgFunc::bound(this, "map", [](const platform::Args&) {}));
    core::MessageManager::removeListener(ModuleMsgEvent::GUIDE_REQUEST_FUBEN_SMALLMAP, core::MsgFunc::bound(this, "npc", [](const platform::Args&) {}));
    walk.reset();
    OpeningTest::TearDown();
  }
  platform::SpritePtr mapPage, mapItem, npcList, npcSlot;
  platform::QuadPtr npcArea;
  std::shared_ptr<Guide02> walk;
};

TEST_F(WalkTest, TheWalkLiftsTheMapItemThenTheNpcSlotAndEndsOnTheFloor) {
  walk->stepOne();
  // The two frames stop on either side of the 100 ms delay, at 90 and at 110.
  frame(90);
  EXPECT_EQ(walk->state(), "") << "100 ms first";
  frame(20);
  ASSERT_EQ(walk->state(), "one");
  EXPECT_EQ(walk->talk()->y(), 350);
  EXPECT_EQ(walk->talk()->label()->text(), GuideLines::walk()[0].text);
  EXPECT_EQ(mapItem->parent(), walk.get());
  EXPECT_EQ(mapItem->getBounds(stage.get()).y, 400 + 117) << "it keeps its place";
  // The hand stands 80 right of and 100 below the item's corner at (100, 517).
  EXPECT_EQ(walk->hand()->x(), 180);
  EXPECT_EQ(walk->hand()->y(), 617);
  tap(50, 50);
  EXPECT_EQ(walk->state(), "one") << "the dim swallows it";
  // Touching the item does not release it. The walk waits for stepThreeOne, which the test calls
  // in place of the node map.
  tap(160, 557);
  EXPECT_EQ(mapItem->parent(), walk.get()) << "held until the node map opens";
  // The item's touch opened the node map.
  walk->stepThreeOne();
  EXPECT_EQ(mapItem->parent(), mapPage.get());
  EXPECT_EQ(mapPage->getChildIndex(mapItem.get()), 1) << "back on top of its parent";
  EXPECT_EQ(mapItem->y(), 400);
  EXPECT_FALSE(walk->talk()->visible());
  EXPECT_FALSE(walk->hand()->visible());

  // The second lift has a delay of its own, again over by 110 ms.
  frame(110);
  ASSERT_EQ(walk->state(), "three");
  EXPECT_EQ(walk->talk()->y(), 220);
  EXPECT_EQ(walk->dim()->alpha(), 0);
  EXPECT_EQ(stage->hitTest({600, 50}), walk->dim().get()) << "clear, but it takes touches";
  EXPECT_EQ(npcSlot->parent(), walk->holder().get());
  // The lifted slot shows at y 501, although its list was placed at 300, so the taps below are
  // aimed from 501.
  EXPECT_EQ(npcSlot->localToGlobal({0, 0}).y, 501);
  EXPECT_EQ(walk->hand()->x(), 140);
  EXPECT_EQ(walk->hand()->y(), 601);
  // At y 485 this is on the name plate, which covers 471 to 501; only the quad under it moves the
  // walk on.
  tap(60, 485);
  EXPECT_EQ(walk->state(), "three") << "a touch on the slot's picture is not its quad's";
  ASSERT_EQ(npcSlot->parent(), walk->holder().get());
  // The centre of the 96 x 109 quad, whose corner is now at (40, 501).
  tap(88, 555);
  EXPECT_EQ(npcSlot->parent(), npcList.get());
  EXPECT_EQ(npcSlot->y(), 0);
  EXPECT_EQ(walk->dim()->alpha(), 0.5);

  walk->five();
  EXPECT_EQ(walk->state(), "five");
  EXPECT_EQ(walk->talk()->y(), 450);
  EXPECT_EQ(walk->hand()->x(), 2.5 + 489);
  EXPECT_EQ(walk->hand()->y(), 450 + 193);
  EXPECT_EQ(gridLights, 0);
  // This is well above the box at 450, so on the last line a touch beside the box ends the walk,
  // unlike in the home dialogue.
  tap(320, 100);
  EXPECT_TRUE(walk->ended());
  EXPECT_FALSE(walk->parent());
  // Ending the walk clears slot 0, asks once for the grid light and reports step 1.
  EXPECT_EQ(core::Global::guideSlot(0), "0");
  EXPECT_EQ(gridLights, 1);
  EXPECT_EQ(reports(1), std::vector<int>{1});
}

TEST_F(WalkTest, ATouchThatSlidesOffTheLiftedMapItemLeavesTheWalkWhereItWas) {
  walk->stepOne();
  frame(110);
  ASSERT_EQ(walk->state(), "one");
  // Down on the item's picture, up beside it: the item opens nothing.
  stage->touches().began(160, 557);
  // A frame after each part of the touch lets it be handled as a real slide and not as one jump.
  frame();
  stage->touches().moved(400, 800);
  frame();
  stage->touches().ended(400, 800);
  frame();
  EXPECT_EQ(walk->state(), "one");
  EXPECT_EQ(mapItem->parent(), walk.get());
  EXPECT_EQ(mapItem->getBounds(stage.get()).y, 400 + 117);
  EXPECT_TRUE(walk->talk()->visible());
  EXPECT_TRUE(walk->hand()->visible());
  // The target is the picture inside the item, so its parent is what gets compared.
  EXPECT_EQ(stage->hitTest({160, 557})->parent(), mapItem.get()) << "the item can still be touched";
  // The abandoned touch must not have used anything up: the walk goes on normally when the map
  // does open.
  walk->stepThreeOne();
  EXPECT_EQ(mapItem->parent(), mapPage.get());
  frame(110);
  EXPECT_EQ(walk->state(), "three");
}

TEST_F(WalkTest, LeavingTheDungeonWhileTheMapItemIsLiftedEndsTheWalkOnceWithTheItemBack) {
  walk->stepOne();
  frame(110);
  ASSERT_EQ(mapItem->parent(), walk.get());
  // Disposed, removed and disposed again, as overlapping clean-ups may do; the slot, the grid
  // light and the report must still come from one ending.
  walk->dispose();
  walk->removeFromParent();
  walk->dispose();
  EXPECT_EQ(mapItem->parent(), mapPage.get());
  EXPECT_EQ(mapItem->y(), 400);
  EXPECT_EQ(core::Global::guideSlot(0), "0");
  EXPECT_EQ(gridLights, 1);
  // Leaves time for a second report to arrive; the comparison covers the whole list, so a repeated
  // step 1 would fail it.
  frames(30);
  EXPECT_EQ(reports(1), std::vector<int>{1});
  // A later answer finds nobody listening.
  core::MessageManager::dispatch(ModuleMsgEvent::GUIDE_REQUEST_FUBEN_MAPBTN);
  // The request was answered again, but the ended walk no longer listens, so the item is not
  // lifted a second time.
  EXPECT_EQ(mapItem->parent(), mapPage.get());
}

// Where the tip goes below, the rows agree with cellY + 400 held to 960 - height: 280 gives 680,
// cut to 641, and 10 with a height of 600 gives 410, cut to 360. Rows 280 and 281 sit on either
// side of the switch to the other placement, which for a height of 319 gives cellY - 20.
TEST_F(OpeningTest, AFloorTipStandsBelowATopCellAndAboveALowOneAlwaysOnTheScreen) {
  struct Case {
    double cellY, height, y;
  } cases[] = {
      {0, 319, 400},        {280, 319, 641},   // 480 > 479: below, no lower than 960 - h
      {281, 319, 261},      {600, 319, 580},   // else above
      {700, 319, 680},      {10, 600, 360},    // a tall box is raised to stay on the screen
      {300, 600, 0},                             // and never above the top
  };
  for (const auto& c : cases) EXPECT_EQ(Guide03::boxY(c.cellY, c.height), c.y) << c.cellY << " " << c.height;
}

TEST_F(OpeningTest, EachFloorTipClearsItsSlotAndReportsEvenWhenTheAlertLayerRefusesIt) {
  auto first = std::make_shared<Guide03>();
  first->stepOne(0);
  layers.addToAlertLayer(first, true);
  EXPECT_EQ(first->talk()->label()->text(), GuideLines::floorTips()[0].text);
  EXPECT_EQ(first->talk()->x(), 2.5);
  EXPECT_EQ(first->hand()->x(), 2.5 + 489);
  EXPECT_EQ(first->hand()->y(), first->talk()->y() + 193);
  auto second = std::make_shared<Guide03>();
  // The slot is cleared and the report sent by the step call itself, so both happen although the
  // layer then turns the tip away.
  second->stepThree(500);
  layers.addToAlertLayer(second, true);
  EXPECT_FALSE(second->parent()) << "one tip at a time";
  EXPECT_EQ(core::Global::guideSlot(1), "0");
  EXPECT_EQ(core::Global::guideSlot(3), "0");
  EXPECT_EQ(core::Global::guideSlot(2), "1");
  // Each report is the slot number plus one: slots 1 and 3 give 2 and 4, and slot 2, whose tip was
  // not shown, stays pending.
  EXPECT_EQ(reports(2), (std::vector<int>{2, 4}));
  // Touches beside the box fall on the veil; one on the box ends it.
  tap(320, 50);
  EXPECT_TRUE(layers.hasAlertName("guide03"));
  // Aimed from the box's actual y, 100 points below its top, since that y depends on the cell the
  // tip was given.
  tap(320, first->talk()->y() + 100);
  EXPECT_TRUE(first->ended());
  EXPECT_FALSE(layers.hasAlertName("guide03"));
  EXPECT_EQ(layers.getAlertLayerChildNums(), 0);
}

}  // namespace guidetest
