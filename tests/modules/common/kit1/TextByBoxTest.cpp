// A text that keeps its box: drawn centred or right-aligned on the width it was made with, while
// its bounds stay the text's own; every other text keeps the kit's auto-size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Kit1Fixture.h"
#include "modules/common/GameText.h"
#include "modules/common/TitleBox.h"
#include "platform/display/DisplayObjectContainer.h"
#include "support/display/RenderFixture.h"

using namespace modules::common;
using kit1::Kit1Test;

namespace {

struct BoxCase {
  const char* what;
  const char* align;
  bool autoSize;
  bool keep;
  // Where the text's stage bounds must stand: "centre", "right" or "left" of the box [x, x + 200].
  const char* expect;
};

constexpr double BOX_X = 100, BOX_W = 200;

// The ink of the first line in stage space, as the renderer lays it: the line's offset in the
// drawn field (for a field wider than its text) added to the field's stage bounds.
platform::Rectangle inkOf(GameText& t, platform::Stage& stage) {
  const auto& r = t.rendered();
  const auto& line = r.layout.lines.at(0);
  const int inner = r.width - 2 * r.textX;
  double off = 0;
  if (line.align == platform::text::HAlign::Center) off = (inner - line.width) / 2;
  else if (line.align == platform::text::HAlign::Right) off = inner - line.width;
  const auto b = t.getBounds(&stage);
  return {b.x + r.textX + off, b.y, static_cast<double>(line.width), b.height};
}

}  // namespace

TEST_F(Kit1Test, TextKeepsItsBoxForCentreAndRightOnlyWhenAsked) {
  const std::vector<BoxCase> cases = {
      {"kept, centre", "center", false, true, "centre"},
      {"kept, right", "right", false, true, "right"},
      {"kept, left", "left", false, true, "left"},
      {"not kept, centre: the kit's auto-size draws it from the box's left", "center", false, false, "left"},
      {"not kept, right", "right", false, false, "left"},
      {"auto-size on keeps the width anyway", "center", true, false, "centre"},
      {"auto-size on and kept", "right", true, true, "right"},
  };
  for (const auto& c : cases) {
    auto holder = std::make_shared<platform::Sprite>();
    holder->setPosition(20, 30);
    st().addChild(holder);
    auto t = std::make_shared<GameText>(BOX_W, 30, "120/500", BOX_X - 20, 10, false, c.align, 20, c.autoSize);
    if (c.keep) t->keepBox();
    holder->addChild(t);
    if (!c.autoSize) { EXPECT_LT(t->getBounds(&st()).width, BOX_W - 40) << c.what << ": the bounds are the text's own"; }
    // A gutter of a few points stands between the box's edge and the ink.
    const auto ink = inkOf(*t, st());
    if (std::string(c.expect) == "centre") EXPECT_NEAR(ink.x + ink.width / 2, BOX_X + BOX_W / 2, 2) << c.what;
    else if (std::string(c.expect) == "right") EXPECT_NEAR(ink.right(), BOX_X + BOX_W, 4) << c.what;
    else EXPECT_NEAR(ink.x, BOX_X, 4) << c.what;
    EXPECT_NEAR(t->getBounds(&st()).y, 40, 1e-9) << c.what;
    holder->removeFromParent(true);
  }
}

TEST_F(Kit1Test, AKeptBoxFollowsNewTextMovesAndTouches) {
  auto t = std::make_shared<GameText>(BOX_W, 30, "5", BOX_X, 0, false, "right", 20, false, 0xFFFFFF, true);
  t->keepBox();
  st().addChild(t);
  EXPECT_NEAR(t->getBounds(&st()).right(), BOX_X + BOX_W, 1e-9) << "a short number";
  t->setText("123456789");
  EXPECT_NEAR(t->getBounds(&st()).right(), BOX_X + BOX_W, 1e-9) << "a longer number set later";
  t->setX(BOX_X + 50);
  EXPECT_NEAR(t->getBounds(&st()).right(), BOX_X + 50 + BOX_W, 1e-9) << "moving the text moves its box";

  // Touches land where it is drawn, not on the empty left of the box.
  const auto b = t->getBounds(&st());
  EXPECT_EQ(st().hitTest({b.x + b.width / 2, b.y + b.height / 2}), t.get());
  EXPECT_NE(st().hitTest({BOX_X + 55, b.y + b.height / 2}), t.get());

  // Drawn there too: the frame has ink only inside the reported bounds.
  testsupport::RenderFixture render;
  ASSERT_TRUE(render.ok());
  st().setColor(0x000000);
  render.renderer().renderFrame(st());
  testsupport::Snapshot shot(render.renderer().readPixels());
  ASSERT_TRUE(shot.ok());
  int inside = 0, outside = 0;
  for (int y = static_cast<int>(b.y); y < static_cast<int>(b.bottom()); ++y)
    for (int x = 0; x < 640; ++x) {
      if (shot.at(x, y).near(0x000000, 40)) continue;
      if (x >= b.x - 1 && x <= b.right() + 1) ++inside;
      else ++outside;
    }
  EXPECT_GT(inside, 0);
  EXPECT_EQ(outside, 0);
  t->removeFromParent(true);
}

TEST_F(Kit1Test, TitleBoxCaptionStandsOnThePlatesCentre) {
  for (const char* title : {"背包", "每日必做", "装备信息"}) {
    auto box = std::make_shared<TitleBox>(title);
    box->setPosition(40, 100);
    st().addChild(box);
    const auto plate = box->bg->getBounds(&st());
    const auto ink = inkOf(*box->caption, st());
    EXPECT_NEAR(ink.x + ink.width / 2, plate.x + plate.width / 2, 2) << title;
    box->removeFromParent(true);
  }
}
