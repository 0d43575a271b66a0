// The chapter map on the dungeon bench: pages and buildings from the progress, the strip kept on
// the pages' page, touches and hover on buildings, and the place the tutorial points at.
#include <gtest/gtest.h>

#include "core/Layer3DManager.h"
#include "core/MessageManager.h"
#include "modules/fuben/model/FubenModel.h"
#include "modules/fuben/view/bigmap/FubenBigMap.h"
#include "modules/guide/Guide02.h"
#include "platform/input/TouchProcessor.h"
#include "platform/text/TextField.h"
#include "platform/util/Trace.h"
#include "support/data/BusRecorder.h"
#include "support/fuben/FubenBench.h"
#include "support/fuben/FubenReplies.h"
#include "support/net/Loopback.h"
#include "support/screen/ScreenCheck.h"

using modules::fuben::BigMapItem;
using modules::fuben::BigMapRender;
using modules::fuben::FubenBigMap;
using modules::fuben::FubenModel;
using platform::Value;
using testsupport::BusRecorder;
namespace fb = testsupport::fuben;

namespace {

// Each test opens the map through open(), which queues the progress reply first and then visits
// the dungeon. It gives null if the visit fails, so tests assert the map before using it.
class FubenBigMapTest : public fb::FubenBench {
 protected:
  // Opens the dungeon on the chapter map with these maps opened, scrolled to the map's chapter.
  std::shared_ptr<FubenBigMap> open(const std::vector<int>& maps, int mapId = 0) {
    // Must come before the visit, which is what asks for the progress.
    queue("04030", fb::progress(maps));
    if (!visit()) return nullptr;
    // With 0 the map stays on the page it opens on by itself.
    if (mapId) module()->openBigMap(mapId);
    frames(40);
    return ui()->bigMap();
  }
  std::shared_ptr<BigMapRender> page(const std::shared_ptr<FubenBigMap>& map, int i) { return map->pageView(i); }
  // A horizontal drag on the stage, over a few frames.
  void swipe(double fromX, double toX, double y) {
    auto& t = stage->touches();
    t.began(fromX, y);
    frame();
    // Six equal steps with a frame after each make the movement a drag and not a jump. From 500 to
    // 150 the first stop is about 441.7 and the sixth exactly 150.
    for (int i = 1; i <= 6; ++i) {
      t.moved(fromX + (toX - fromX) * i / 6, y);
      frame();
    }
    t.ended(toX, y);
    // Leaves time for the page to finish its slide before a test reads the index.
    frames(60);
  }
};

// A single opened map brings in its whole chapter, 101 to 105. The four closed ones are drawn grey
// through a filter, without plates and deaf to touches.
TEST_F(FubenBigMapTest, OneOpenedMapShowsItsWholeChapterWithOnlyItInColour) {
  auto map = open({101});
  ASSERT_TRUE(map);
  EXPECT_EQ(map->pages()->length(), 1);
  EXPECT_EQ(map->strip()->dots()->pageCount(), 1);
  auto p = page(map, 0);
  ASSERT_TRUE(p);
  ASSERT_EQ(p->items().size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    const auto& item = p->items()[i];
    EXPECT_EQ(item->mapVo->id, 101 + static_cast<int>(i));
    EXPECT_EQ(item->opened(), i == 0) << i;
    EXPECT_EQ(item->touchable(), i == 0) << i;
    EXPECT_EQ(item->plate()->visible(), i == 0) << "grey plates hidden " << i;
    EXPECT_EQ(item->filter() != nullptr, i != 0) << "grey through the filter " << i;
  }
  // Slots 1 to 5: lines start at slots 1 to 4.
  EXPECT_EQ(p->lines().size(), 4u);
  // The name is set upright by a line break between its characters.
  EXPECT_EQ(p->items()[0]->nameLabel()->text(), "山\n道");
  const auto b = p->items()[0];
  EXPECT_EQ(b->x(), 149);
  EXPECT_EQ(b->y(), 537);
}

// One opened map in each of three chapters gives three pages. Map 301 belongs to the third, so the
// pages, the strip and the dots must all stand at index 2.
TEST_F(FubenBigMapTest, OpeningOnAMapOfTheThirdChapterShowsItsPageNameAndDot) {
  auto map = open({101, 201, 301}, 301);
  ASSERT_TRUE(map);
  EXPECT_EQ(map->pages()->length(), 3);
  EXPECT_EQ(map->pages()->horizontalPageIndex(), 2);
  EXPECT_EQ(map->strip()->page(), 2);
  EXPECT_EQ(map->strip()->dots()->selectedIndex(), 2);
  auto name = std::dynamic_pointer_cast<platform::ui::ItemRenderer>(map->strip()->names()->rendererAt(2));
  ASSERT_TRUE(name);
  EXPECT_EQ(name->data().toText(), "威震武林");
}

TEST_F(FubenBigMapTest, TheArrowsStopAtTheEndsAndStillSendThePage) {
  // No map of the second chapter is opened, so there are two pages and the last index is 1.
  auto map = open({101, 301});
  ASSERT_TRUE(map);
  BusRecorder rec({"30610"});
  // The three taps send 0, 1 and 1: an arrow at either end still reports the page it stays on.
  tapOn(map->strip()->leftArrow());
  frames(40);
  ASSERT_EQ(rec.count("30610"), 1);
  EXPECT_EQ(rec.events.back().second.toInt(), 0);
  EXPECT_EQ(map->pages()->horizontalPageIndex(), 0);
  tapOn(map->strip()->rightArrow());
  frames(40);
  EXPECT_EQ(rec.events.back().second.toInt(), 1);
  EXPECT_EQ(map->pages()->horizontalPageIndex(), 1);
  tapOn(map->strip()->rightArrow());
  frames(40);
  EXPECT_EQ(rec.count("30610"), 3);
  EXPECT_EQ(rec.events.back().second.toInt(), 1);
  EXPECT_EQ(map->pages()->horizontalPageIndex(), 1);
}

// Pages and strip each follow the other through messages. The upper limit of two per message shows
// that a swipe settles and does not send them answering each other back and forth.
TEST_F(FubenBigMapTest, SwipesKeepPagesAndStripTogetherInOneExchange) {
  auto map = open({101, 201, 301});
  ASSERT_TRUE(map);
  {
    BusRecorder rec({"30616", "30610"});
    swipe(500, 150, 600);  // the pages
    EXPECT_EQ(map->pages()->horizontalPageIndex(), 1);
    EXPECT_EQ(map->strip()->page(), 1);
    EXPECT_EQ(map->strip()->dots()->selectedIndex(), 1);
    EXPECT_GE(rec.count("30616"), 1);
    EXPECT_LE(rec.count("30616"), 2);
    EXPECT_LE(rec.count("30610"), 2);
  }
  {
    BusRecorder rec({"30616", "30610"});
    const auto names = testsupport::stageBounds(*map->strip()->names());
    // Starts 20 inside the right edge of the names and ends 20 inside the left one, at half their
    // height, so the whole drag stays on the strip.
    swipe(names.x + names.width - 20, names.x + 20, names.y + names.height / 2);  // the strip
    EXPECT_EQ(map->strip()->page(), 2);
    EXPECT_EQ(map->pages()->horizontalPageIndex(), 2);
    EXPECT_LE(rec.count("30616"), 2);
    EXPECT_GE(rec.count("30610"), 1);
    EXPECT_LE(rec.count("30610"), 2);
  }
}

TEST_F(FubenBigMapTest, HoverGlowsOnlyOpenedBuildings) {
  auto map = open({101});
  ASSERT_TRUE(map);
  auto p = page(map, 0);
  auto opened = p->items()[0], grey = p->items()[1];
  // Aims at the middle of the building itself, not of the whole item.
  auto centre = [](const std::shared_ptr<BigMapItem>& i) {
    const auto b = testsupport::stageBounds(*i->building());
    return std::pair{b.x + b.width / 2, b.y + b.height / 2};
  };
  auto [ox, oy] = centre(opened);
  stage->touches().hover(ox, oy);
  frame();
  EXPECT_TRUE(opened->filter() != nullptr);
  EXPECT_TRUE(std::dynamic_pointer_cast<platform::ui::GlowFilter>(opened->filter()));
  // A closed building already has its grey filter, so the check is that this same object remains,
  // not that there is none.
  auto greyFilter = grey->filter();
  auto [gx, gy] = centre(grey);
  stage->touches().hover(gx, gy);
  frame();
  EXPECT_FALSE(opened->filter()) << "the glow goes with the pointer";
  EXPECT_EQ(grey->filter(), greyFilter) << "a grey building does not glow";
}

TEST_F(FubenBigMapTest, ATapOnAnOpenedBuildingAsksForItsNodesAndGreyOnesIgnoreTouches) {
  auto map = open({101, 102});
  ASSERT_TRUE(map);
  auto p = page(map, 0);
  // Index 2 is map 103, which is not opened. The short pump after it gives a wrong request time to
  // arrive before the log is checked.
  tapOn(p->items()[2]->building());  // grey
  testnet::pumpFor(20);
  EXPECT_TRUE(requests("04029").empty());
  tapOn(p->items()[1]->building());
  ASSERT_TRUE(heard("04029", 1));
  EXPECT_EQ(requests("04029")[0]["map_id"].toInt(), 102);
  ASSERT_TRUE(until([&] { return enter() == "npcmap"; }));
}

TEST_F(FubenBigMapTest, AMapOutsideTheTenSlotsIsLeftOffItsPage) {
  auto& m = FubenModel::getInstance();
  auto vo = std::make_shared<modules::fuben::FubenMapVo>(*m.MapDB.at(105));
  // Works on a copy of the entry and puts that into MapDB, so the object other holders may share
  // is not changed.
  vo->mapIco = "11";
  m.MapDB[105] = vo;
  std::vector<std::string> traces;
  // setSink hands back the former sink. It is restored together with the enabled flag before the
  // first ASSERT, because an early return would leave a sink that refers to the local vector.
  auto old = platform::Trace::setSink([&](std::string_view ch, std::string_view msg) {
    if (ch == "fuben") traces.emplace_back(msg);
  });
  const bool was = platform::Trace::enabled();
  platform::Trace::setEnabled(true);
  auto map = open({101});
  platform::Trace::setSink(old);
  platform::Trace::setEnabled(was);
  ASSERT_TRUE(map);
  // Five maps in the chapter less the one without a slot leaves four. The trace must name 105, so
  // that the gap can be found.
  EXPECT_EQ(page(map, 0)->items().size(), 4u);
  bool traced = false;
  for (const auto& t : traces) traced |= t.find("105") != std::string::npos;
  EXPECT_TRUE(traced);
}

TEST_F(FubenBigMapTest, TheTutorialsBuildingStandsWhereItPointsAndWorksWhenLifted) {
  auto map = open({101});
  ASSERT_TRUE(map);
  BusRecorder rec({"80004"});
  // The answer 80004 is expected within the dispatch itself, with no frame in between.
  core::MessageManager::dispatch("80003");
  ASSERT_EQ(rec.count("80004"), 1);
  auto obj = modules::guide::Guide02::take(rec.events[0].second);
  auto item = std::dynamic_pointer_cast<BigMapItem>(obj);
  ASSERT_TRUE(item);
  EXPECT_EQ(item, page(map, 0)->items()[0]);
  const auto inPage = item->getBounds(page(map, 0).get());
  const auto onStage = testsupport::stageBounds(*item);
  EXPECT_DOUBLE_EQ(onStage.x, inPage.x);
  // The page starts 117 below the top of the stage and at its left edge, so x is the same in both
  // spaces and y differs by 117.
  EXPECT_DOUBLE_EQ(onStage.y, inPage.y + 117);
  EXPECT_DOUBLE_EQ(onStage.width, inPage.width);

  // Lifted onto a layer of its own at the same stage place, as the walk-through does.
  auto lift = std::make_shared<platform::Sprite>();
  core::Layer3DManager::getInstance().windowLayer->addChild(lift);
  item->removeFromParent();
  // The item's own bounds need not start at its origin, so that offset is taken off. If the
  // drawing began at -10 and should appear at 100, the position would be 110.
  item->setPosition(inPage.x - (item->getBounds(item.get()).x), inPage.y + 117 - item->getBounds(item.get()).y);
  lift->addChild(item);
  const auto lifted = testsupport::stageBounds(*item);
  EXPECT_DOUBLE_EQ(lifted.x, onStage.x);
  EXPECT_DOUBLE_EQ(lifted.y, onStage.y);
  // Away from its page the building must still ask for its nodes when touched.
  tapOn(item->building());
  ASSERT_TRUE(heard("04029", 1));
  EXPECT_EQ(requests("04029")[0]["map_id"].toInt(), 101);
  // The window layer is shared, so the lifted sprite is taken off it again.
  lift->removeFromParent();
}

}  // namespace
