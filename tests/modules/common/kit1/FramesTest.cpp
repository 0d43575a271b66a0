// Frames and backgrounds: the column tables of both tiled frames, caches, title and content
// background, record lines.
#include <gtest/gtest.h>

#include "Kit1Fixture.h"
#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "modules/common/CommonBg.h"
#include "modules/common/Panel.h"
#include "modules/common/RecordBox.h"
#include "modules/common/RecordList.h"
#include "modules/common/StudentServices.h"
#include "support/data/Json.h"

using namespace modules::common;
using kit1::Kit1Test;

// L = 40 ("commonBg1"), so 2L = 80; middle columns 64 apart.
TEST_F(Kit1Test, CommonBgColumnsAroundTwiceTheSideWidth) {
  // w is the requested width, middles the number of middle columns, rightX the right column's
  // position and drawn the width really covered.
  struct Row {
    int w, middles, rightX, drawn;
  };
  // The middle columns are (w - 80) / 64 rounded up, and the right column stands at 80 + 64 for
  // each of them. For 145 that is 65 / 64, so 2 columns and 208; for 640 it is 8.75, so 9 columns
  // and 656.
  for (Row r : {Row{17, 0, 80, 80}, Row{50, 0, 80, 80}, Row{80, 0, 80, 80}, Row{81, 1, 144, 144}, Row{144, 1, 144, 144},
                Row{145, 2, 208, 208}, Row{640, 9, 656, 656}}) {
    CommonBg bg(r.w, 100);
    EXPECT_EQ(static_cast<int>(bg.middleColumns().size()), r.middles) << r.w;
    EXPECT_EQ(bg.rightColumn()->x(), r.rightX) << r.w;
    // The right column is a mirrored piece that draws to the left of its x, which is why rightX
    // and the drawn width agree.
    EXPECT_EQ(bg.rightColumn()->scaleX(), -1);
    for (std::size_t i = 0; i < bg.middleColumns().size(); ++i) EXPECT_EQ(bg.middleColumns()[i]->x(), 40 + 64 * i);
    EXPECT_EQ(bg.drawnWidth(), r.drawn);
    EXPECT_EQ(bg.bgWidth(), r.w) << "reports the requested width";
    EXPECT_FALSE(bg.touchable());
  }
  CommonBg under(16, 10);  // below 2L - 63 the right column moves over the left one
  // Here (16 - 80) / 64 is -1, and the count is not held at 0 for the position, so the column
  // moves 64 to the left.
  EXPECT_EQ(under.rightColumn()->x(), 80 - 64);
}

// Tiles are 64 high and the count rounds up: 129 needs 3 tiles, 636 needs 10, which cover 640. The
// reported height stays the requested one.
TEST_F(Kit1Test, CommonBgTilesReachTheHeightWithLessThanOneTileOver) {
  for (auto [h, tiles] : std::vector<std::pair<int, int>>{{128, 2}, {129, 3}, {1, 1}, {636, 10}}) {
    CommonBg bg(200, h);
    EXPECT_EQ(bg.leftColumn()->tileCount(), tiles) << h;
    for (const auto& c : bg.middleColumns()) EXPECT_EQ(c->tileCount(), tiles) << h;
    EXPECT_EQ(bg.bgHeight(), h);
  }
}

// L = 40, middles 90 apart; pieces 60 + tiles of 50 + 60.
TEST_F(Kit1Test, PanelReportsItsDrawnSize) {
  // The width has (500 - 80) / 90 = 4.67, so 5 middle columns, and the height (400 - 120) / 50 =
  // 5.6, so 6 tiles. Unlike CommonBg, the panel reports what it draws, 530 by 420, and callers
  // that centre things must use these values.
  Panel p(500, 400);
  EXPECT_EQ(p.middleColumns().size(), 5u);
  EXPECT_EQ(p.panelWidth(), 80 + 450);
  EXPECT_EQ(p.leftColumn()->tileCount(), 6);
  EXPECT_EQ(p.panelHeight(), 60 + 300 + 60);
  EXPECT_DOUBLE_EQ(p.width(), 530);
  EXPECT_DOUBLE_EQ(p.height(), 420);
  EXPECT_EQ(p.rightColumn()->x(), 530);
  // Child 0 is the top piece, so child 1 is the first tile.
  auto* img = dynamic_cast<platform::Image*>(p.middleColumns()[0]->getChildAt(1).get());
  ASSERT_NE(img, nullptr);
  EXPECT_FALSE(img->smoothing()) << "tiles meet without seams";
}

// The two end pieces already take 120, more than the 100 asked for, so the tile count stops at 0
// and 120 is the smallest height.
TEST_F(Kit1Test, PanelWithoutRoomForTilesPutsTheBottomUnderTheTop) {
  Panel p(200, 100);
  EXPECT_EQ(p.leftColumn()->tileCount(), 0);
  auto bottom = p.leftColumn()->getChildAt(p.leftColumn()->numChildren() - 1);
  EXPECT_EQ(bottom->y(), 60);
  EXPECT_EQ(p.panelHeight(), 120);
}

TEST_F(Kit1Test, ShrinkThenWidenReusesCachedColumnsBuiltForTheCurrentHeight) {
  Panel p(500, 400);
  auto firstFive = p.middleColumns();
  // 120 / 90 rounds up to 2 columns, and the other three go to the cache.
  p.setWidth(200);  // m = 2
  EXPECT_EQ(p.middleColumns().size(), 2u);
  EXPECT_EQ(p.cachedColumns(), 3);
  // The height changes while three columns are cached, so they must be brought to 10 tiles when
  // they come back, or they would end short of the others.
  p.setHeight(600);
  p.setWidth(500);
  ASSERT_EQ(p.middleColumns().size(), 5u);
  EXPECT_EQ(p.cachedColumns(), 0);
  for (const auto& c : p.middleColumns()) {
    // Comparing pointers shows that the same column objects returned.
    EXPECT_NE(std::find(firstFive.begin(), firstFive.end(), c), firstFive.end()) << "a new column was made";
    EXPECT_EQ(c->tileCount(), 10) << "built for 600";
  }
  EXPECT_EQ(p.panelHeight(), 620);
}

TEST_F(Kit1Test, PanelTitleAndContentBackgroundAreMadeOnFirstUse) {
  Panel p(500, 430);
  // An empty title, and a size or position for a content background that does not exist yet, must
  // create nothing.
  p.setTitle("");
  EXPECT_FALSE(p.titlePlate());
  EXPECT_FALSE(p.titleLabel());
  p.setContentBgWH(10, 10);
  p.setContentBgXY(1, 1);
  EXPECT_FALSE(p.contentBg());
  p.setTitle("提示");
  ASSERT_TRUE(p.titlePlate());
  // Plate and label are centred on the drawn width of 530, not on the requested 500.
  EXPECT_EQ(p.titlePlate()->x(), (530 - 260) / 2);
  EXPECT_EQ(p.titlePlate()->y(), 18);
  EXPECT_EQ(p.titleLabel()->text(), "提示");
  EXPECT_EQ(p.titleLabel()->x(), (530 - 200) / 2);
  EXPECT_EQ(p.titleLabel()->format().size, 38);
  EXPECT_EQ(p.titleLabel()->format().color, 0xBFAF83u);
  p.setTitle("");
  // Clearing the title hides the plate but keeps the object.
  EXPECT_FALSE(p.titlePlate()->visible());
  p.setContentBg(true);
  ASSERT_TRUE(p.contentBg());
  EXPECT_EQ(p.contentBg()->x(), 55);
  EXPECT_EQ(p.contentBg()->y(), 95);
  EXPECT_EQ(p.contentBg()->sliceWidth(), 400);
  EXPECT_EQ(p.contentBg()->sliceHeight(), 310);
  p.setContentBgWH(409, 234);
  EXPECT_EQ(p.contentBg()->sliceWidth(), 409);
  // A second dispose must do no harm, and a later setTitle must not add children to a disposed
  // panel.
  p.dispose();
  p.dispose();
  p.setTitle("again");  // nothing after dispose
  EXPECT_EQ(p.numChildren(), 0);
}

TEST_F(Kit1Test, GreenInsetSetIsANewNineSliceOfGreenGrid) {
  auto a = CommonBg::greenScale9Bg();
  EXPECT_EQ(a.texture, core::Global::assetManager().getTexture("greenGridBg"));
  // The grid is the single pixel at (50, 50), so only that row and column stretch and the 50-pixel
  // borders above and to the left keep their size.
  EXPECT_EQ(a.grid.x, 50);
  EXPECT_EQ(a.grid.y, 50);
  EXPECT_EQ(a.grid.width, 1);
  EXPECT_EQ(a.grid.height, 1);
}

TEST_F(Kit1Test, RecordLineColoursDifferBetweenConstructorAndSetData) {
  // The second value of each pair picks the colour. The constructor gives 1 and 2 the same colour,
  // while setData gives 2 one of its own.
  const auto pieces = testsupport::J(R"([["甲", 0], ["乙", 1], ["丙", 2]])");
  RecordList line(pieces, 0);
  ASSERT_TRUE(line.separator());
  EXPECT_EQ(line.separator()->y(), 22);
  ASSERT_EQ(line.pieces().size(), 3u);
  EXPECT_EQ(line.pieces()[0]->format().color, 0x312109u);
  EXPECT_EQ(line.pieces()[1]->format().color, 0x2B8128u);
  EXPECT_EQ(line.pieces()[2]->format().color, 0x2B8128u);
  // Pieces follow each other without a gap, each starting at the summed width of those before it.
  EXPECT_EQ(line.pieces()[1]->x(), line.pieces()[0]->width());
  EXPECT_EQ(line.pieces()[2]->x(), line.pieces()[0]->width() + line.pieces()[1]->width());
  // setData replaces the whole content: the separator goes, and the three new pieces start again
  // at x 0.
  line.setData(pieces);
  EXPECT_FALSE(line.separator());
  EXPECT_EQ(line.numChildren(), 3);
  EXPECT_EQ(line.pieces()[2]->format().color, 0x830B0Du);
  EXPECT_EQ(line.pieces()[0]->x(), 0);
  RecordList typeOne(pieces, 1);
  EXPECT_FALSE(typeOne.separator());
}

TEST_F(Kit1Test, RecordBoxWithAndWithoutTheDiscipleManager) {
  RecordBox box;
  EXPECT_EQ(box.bg->texture(), studentAssets->getTexture("recordBg"));
  EXPECT_EQ(box.bg->sliceWidth(), 543);
  EXPECT_EQ(box.bg->sliceHeight(), 126);
  EXPECT_EQ(box.scroller->y(), 5);
  EXPECT_EQ(box.scroller->viewWidth(), 640);
  EXPECT_EQ(box.scroller->viewHeight(), 116);
  auto line = std::make_shared<RecordList>(testsupport::J(R"([["记录", 0]])"));
  box.addToBox(line);
  // Lines go into the scroller's content, not into the box itself, so that they scroll.
  EXPECT_EQ(line->parent(), box.scroller->content().get());
  // With the manager gone, box and separator are still built, only with a null texture, so both
  // constructors must cope with its absence.
  services::studentAssets = nullptr;  // the disciple module is not loaded
  RecordBox bare;
  EXPECT_FALSE(bare.bg->texture());
  RecordList noLine(testsupport::J(R"([["x", 0]])"));
  EXPECT_FALSE(noLine.separator()->texture());
}
