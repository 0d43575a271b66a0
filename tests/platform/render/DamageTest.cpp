// A changed frame redraws only the part of the output that changed, over the frame kept from
// before, and the result is the frame a whole redraw gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/render/FrameDamage.h"
#include "support/display/KeptFrameRoute.h"

using platform::Painter;
using platform::Rectangle;

namespace {

// In these tests an equal hash stands for a quad that looks the same.
Painter::Item item(std::uint64_t hash, Rectangle box) { return {hash, box}; }

using Rects = std::vector<Rectangle>;

// Used for failure messages; fractions are cut off, so 9.5 prints as 9.
std::string text(const Rects& rs) {
  std::string out;
  for (const auto& r : rs)
    out += "(" + std::to_string(int(r.x)) + "," + std::to_string(int(r.y)) + " " + std::to_string(int(r.width)) +
           "x" + std::to_string(int(r.height)) + ")";
  return out.empty() ? "none" : out;
}

TEST(FrameDamage, CoversWhatChangedInBothFramesAndNothingElse) {
  const std::vector<Painter::Item> before = {item(1, {0, 0, 640, 960}), item(2, {10, 10, 20, 20}),
                                             item(3, {100, 100, 50, 50}), item(4, {500, 800, 20, 20})};
  // Boxes grow by a pixel on each side: 20 x 20 at (10,10) becomes 9..31, so {9,9,22,22}. Moved to
  // x 20 it covers 19..41, and the two together give 9..41, so {9,9,32,22}.
  struct Case {
    const char* what;
    std::vector<Painter::Item> after;
    Rects want;  // whole pixels, a pixel of margin
  } cases[] = {
      {"the same", before, {}},
      {"one moved: where it was and is, as one", {before[0], item(9, {20, 10, 20, 20}), before[2], before[3]},
       {{9, 9, 32, 22}}},
      {"two far apart: each a part, and nothing of what lies between them in the list",
       {before[0], item(9, {10, 10, 20, 20}), before[2], item(8, {500, 800, 20, 20})},
       {{9, 9, 22, 22}, {499, 799, 22, 22}}},
      {"one added and one changed far apart: what lies between them stays",
       {before[0], item(7, {300, 300, 10, 10}), before[1], before[2], item(8, {500, 800, 20, 20})},
       {{299, 299, 12, 12}, {499, 799, 22, 22}}},
      {"one removed and one changed far apart", {before[0], before[2], item(8, {500, 800, 20, 20})},
       {{9, 9, 22, 22}, {499, 799, 22, 22}}},
      {"one moved from under the others to on top: where it lies, and only there",
       {before[0], before[2], before[3], before[1]}, {{9, 9, 22, 22}}},
      {"one added on top", {before[0], before[1], before[2], before[3], item(7, {300, 300, 10, 10})},
       {{299, 299, 12, 12}}},
      {"one added under", {before[0], item(7, {5, 5, 5, 5}), before[1], before[2], before[3]}, {{4, 4, 7, 7}}},
      {"one removed", {before[0], before[2], before[3]}, {{9, 9, 22, 22}}},
      {"a change clipped away", {before[0], item(9, {50, 50, 0, 0}), before[2], before[3]}, {{9, 9, 22, 22}}},
      {"all gone", {}, {{0, 0, 640, 960}}},
  };
  for (const auto& c : cases) {
    // The lists must match exactly, order included. In the last case the background's grown box is
    // cut back to the output, hence 640 x 960 and not 642 x 962.
    const Rects got = platform::damageBetween(before, c.after, 640, 960);
    EXPECT_EQ(got, c.want) << c.what << ": " << text(got);
  }
}

// On a small output, each pixel's quads in paint order before and after: wherever they differ,
// some damage covers it, whatever was added, removed, changed or moved (names repeat, as equal
// quads do in a scene).
TEST(FrameDamage, EveryPixelWhoseQuadsChangedIsDamaged) {
  constexpr int kSide = 48;
  // A fixed seed, so that a failing round can be repeated with the same C library.
  std::srand(7);
  // Positions go up to 39 and sizes up to 9, so a quad ends at 48 at the furthest and stays on the
  // output.
  auto quad = [] {
    const double x = std::rand() % 40, y = std::rand() % 40;
    return item(std::uint64_t(std::rand() % 12), {x, y, double(2 + std::rand() % 8), double(2 + std::rand() % 8)});
  };
  // The same name always means the same quad.
  std::vector<Painter::Item> looks;
  // The random hash is replaced by the index; otherwise two different boxes could share one hash.
  for (int i = 0; i < 12; ++i) looks.push_back(quad()), looks.back().hash = std::uint64_t(i);
  auto named = [&](int i) { return looks[std::size_t(i)]; };
  // The hashes of the quads over a pixel's centre, in paint order. Order matters in the
  // comparison: {1,2} and {2,1} count as a change, since what is on top differs.
  auto covering = [](const std::vector<Painter::Item>& list, int x, int y) {
    std::vector<std::uint64_t> out;
    for (const auto& q : list)
      if (q.bounds.contains(x + 0.5, y + 0.5)) out.push_back(q.hash);
    return out;
  };
  for (int round = 0; round < 300; ++round) {
    std::vector<Painter::Item> before;
    for (int i = 0, n = 3 + std::rand() % 40; i < n; ++i) before.push_back(named(std::rand() % 12));
    std::vector<Painter::Item> after = before;
    // Rounds 0, 3, 6 and so on make up to 199 edits, the others up to 5, so that both nearly equal
    // and thoroughly reshuffled lists are compared.
    for (int e = 0, edits = std::rand() % (round % 3 == 0 ? 200 : 6); e < edits; ++e) {
      // An empty list gives position 0, which avoids a remainder by zero; insertion is then the
      // one edit that does anything.
      const std::size_t at = after.empty() ? 0 : std::size_t(std::rand()) % after.size();
      switch (std::rand() % 4) {
        case 0: after.insert(after.begin() + std::ptrdiff_t(std::min(at, after.size())), named(std::rand() % 12)); break;
        case 1: if (!after.empty()) after.erase(after.begin() + std::ptrdiff_t(at)); break;
        case 2: if (!after.empty()) after[at] = named(std::rand() % 12); break;
        // Takes a quad out and puts it at the end, which moves it on top of the others without
        // changing its look.
        default:
          if (!after.empty()) {
            const auto q = after[at];
            after.erase(after.begin() + std::ptrdiff_t(at));
            after.push_back(q);
          }
      }
    }
    const Rects damage = platform::damageBetween(before, after, kSide, kSide);
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        // The check goes one way: damage over an unchanged pixel is allowed here, a changed pixel
        // without damage is not.
        if (covering(before, x, y) == covering(after, x, y)) continue;
        const bool covered = std::any_of(damage.begin(), damage.end(), [&](const Rectangle& r) {
          return r.contains(x + 0.5, y + 0.5);
        });
        ASSERT_TRUE(covered) << "round " << round << ", pixel " << x << "," << y << ": " << text(damage);
      }
  }
}

// Every rectangle given lies inside one of those that come out.
bool covers(const Rects& out, const Rects& in) {
  // One single output rectangle has to hold the whole input; being covered by two of them together
  // does not count.
  return std::all_of(in.begin(), in.end(), [&](const Rectangle& r) {
    return std::any_of(out.begin(), out.end(), [&](const Rectangle& o) { return o.intersection(r) == r; });
  });
}

TEST(FrameDamage, MergesOnlyWhatCostsLittleMoreThanItsParts) {
  // Joining pays when the common box is hardly larger than its parts. The thin row and column
  // cover 2560 and 3200 pixels, but their common box is 640 x 900 = 576000, so they stay two. In
  // the bridging case the outer two are apart until the third, spanning 50..310, overlaps both;
  // one merge has to lead to the next.
  struct Case {
    const char* what;
    Rects in;
    std::size_t want;
  } cases[] = {
      {"overlapping", {{0, 0, 100, 100}, {50, 50, 100, 100}}, 1},
      {"side by side", {{0, 0, 100, 100}, {100, 0, 100, 100}}, 1},
      {"a corner of the screen and the opposite one", {{0, 0, 100, 100}, {540, 860, 100, 100}}, 2},
      {"a thin row and a thin column far apart", {{0, 0, 640, 4}, {600, 100, 4, 800}}, 2},
      {"apart, then a third that bridges them", {{0, 0, 60, 60}, {300, 0, 60, 60}, {50, 0, 260, 60}}, 1},
      {"empty ones dropped", {{0, 0, 0, 10}, {10, 10, 10, 0}}, 0},
  };
  for (const auto& c : cases) {
    const Rects got = platform::mergeDamage(c.in);
    EXPECT_EQ(got.size(), c.want) << c.what << ": " << text(got);
    // Empty inputs are left out because they are dropped and so have nothing to lie inside.
    Rects nonEmpty;
    for (const auto& r : c.in)
      if (!r.isEmpty()) nonEmpty.push_back(r);
    EXPECT_TRUE(covers(got, nonEmpty)) << c.what << ": " << text(got);
  }
  // Many far apart: the cheapest merge until few are left, every one still covered.
  Rects scattered;
  // Five columns 150 apart and four rows 240 apart; i / 5 is an integer division that gives the
  // row.
  for (int i = 0; i < 20; ++i) scattered.push_back({double(i % 5) * 150, double(i / 5) * 240, 40, 40});
  // With room for 100 all 20 stay, which shows that the merging below comes from the limit of 6
  // and not from cost.
  ASSERT_EQ(platform::mergeDamage(scattered, 100).size(), 20u);
  const Rects got = platform::mergeDamage(scattered, 6);
  EXPECT_LE(got.size(), 6u) << text(got);
  EXPECT_TRUE(covers(got, scattered)) << text(got);
  // One box around all the squares would be 640 x 760, more than half the output, so this bound
  // demands merges between near neighbours.
  EXPECT_LT(platform::areaOf(got), 640.0 * 960 / 2) << text(got);
}

TEST(FrameDamage, RoundsOutToWholePixelsInsideTheOutput) {
  // Across: 10.5 rounds down to 10 and the margin makes it 9; the right edge 15.6 rounds up to 16
  // and becomes 17, so the width is 8.
  EXPECT_EQ(platform::wholePixels({10.5, 20.2, 5.1, 5.0}, 640, 960), (Rectangle{9, 19, 8, 8}));
  // The grown box 629..671 by -6..6 is cut to the output, leaving 11 x 6.
  EXPECT_EQ(platform::wholePixels({630, -5, 40, 10}, 640, 960), (Rectangle{629, 0, 11, 6}));
  // An empty rectangle gains no margin, or nothing changed would turn into something to redraw.
  // One wholly outside the output ends up empty too.
  EXPECT_TRUE(platform::wholePixels({}, 640, 960).isEmpty());
  EXPECT_TRUE(platform::wholePixels({700, 10, 5, 5}, 640, 960).isEmpty());
}

// Runs each test once per KeptRoute value. SetUp builds a scene and draws it, and the tests then
// change an object, draw a frame and compare the kept result with a whole redraw.
class PartialFrames : public ::testing::TestWithParam<testsupport::KeptRoute> {
 protected:
  void SetUp() override {
    route_ = std::make_unique<testsupport::KeptFrameRoute>(GetParam());
    // Skipping returns before the scene is built. TearDown still runs, and its resets do nothing
    // on null pointers.
    if (route_->skipped()) GTEST_SKIP() << "no display";
    ASSERT_TRUE(route_->ok());
    // The colour changes with both x and y, so a part redrawn from the wrong place does not match
    // its surroundings. The largest value is 63 * 4 = 252, which still fits a channel.
    auto bg = testsupport::patternTexture(64, 64, [](int x, int y) {
      return 0xFF000000u | (std::uint32_t(x * 4) << 16) | (std::uint32_t(y * 4) << 8) | 0x40u;
    });
    back = std::make_shared<platform::Image>(bg);
    back->setScale(10);
    stage().addChild(back);
    // Half transparent and larger than the button, which lies within its box. Redrawing around the
    // button has to start again from the background: blending the glass over kept pixels that
    // already contain it would tint them twice.
    glass = std::make_shared<platform::Quad>(200, 120, 0xFFFFFF);
    glass->setAlpha(0.5);
    glass->setPosition(100, 300);
    stage().addChild(glass);
    button = std::make_shared<platform::Quad>(120, 60, 0xCC3333);
    // With the pivot at its centre the button grows evenly: at scale 1.1 it is 132 x 66 around the
    // same point.
    button->setPivotX(60);
    button->setPivotY(30);
    button->setPosition(200, 340);
    stage().addChild(button);
    list = std::make_shared<platform::Sprite>();
    // The clip is 200 x 100 and the row 60 high, so with the row at y 70 just 30 of its points
    // remain visible. Damage has to follow the clipped box.
    list->setClipRect(Rectangle{0, 0, 200, 100});
    list->setPosition(380, 600);
    row = std::make_shared<platform::Quad>(200, 60, 0x33AA55);
    row->setAlpha(0.7);
    list->addChild(row);
    stage().addChild(list);
    // Leaves a kept frame behind, so that the first frame a test draws has something to be drawn
    // over.
    renderer().frame(stage());
  }

  // The kept frame against the same stage redrawn whole: channels that differ by more than 1.
  int differences() { return route_->differences(1); }

  // The objects held here are let go before the route that provides the renderer and the stage.
  void TearDown() override {
    back.reset();
    glass.reset();
    button.reset();
    row.reset();
    list.reset();
    route_.reset();
  }
  platform::Renderer& renderer() { return route_->renderer(); }
  platform::Stage& stage() { return route_->stage(); }

  std::unique_ptr<testsupport::KeptFrameRoute> route_;
  std::shared_ptr<platform::Image> back;
  std::shared_ptr<platform::Quad> glass, button, row;
  std::shared_ptr<platform::Sprite> list;
};

}  // namespace

TEST_P(PartialFrames, EveryChangeDrawnInPartGivesTheWholeFrame) {
  // The changes build on one another and nothing is undone between them, so the order matters: the
  // glass is moved before it is removed, and the button is recoloured before it is hidden.
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"pulsed larger", [&] { button->setScale(1.1); }},
      {"pulsed back", [&] { button->setScale(1.0); }},
      {"under a glass, recoloured", [&] { button->setColor(0x3333CC); }},
      {"the glass moved", [&] { glass->setX(130); }},
      {"rotated", [&] { button->setRotation(0.4); }},
      {"a row scrolled in its clip", [&] { row->setY(70); }},
      {"the clip moved", [&] { list->setY(560); }},
      {"hidden", [&] { button->setVisible(false); }},
      {"added", [&] { stage().addChildAt(std::make_shared<platform::Quad>(50, 50, 0x222222), 1); }},
      {"removed", [&] { glass->removeFromParent(); }},
  };
  for (const auto& [what, change] : changes) {
    change();
    const auto before = renderer().framesDrawn();
    renderer().frame(stage());
    // The count proves that a frame was really drawn; a skipped one would leave the damage figures
    // of an earlier frame.
    ASSERT_EQ(renderer().framesDrawn(), before + 1) << what;
    // Read before differences(), whose whole drawing comes after it. A quarter of the output is
    // 153600; moving the glass by 30 damages about 230 x 120 = 27600.
    EXPECT_LT(renderer().lastDamagedArea(), 640.0 * 960 / 4) << what << ": only a part is redrawn";
    EXPECT_EQ(differences(), 0) << what;
    // The whole drawing of the check replaced a kept output: a frame draws it whole again.
    renderer().frame(stage());
  }
}

TEST_P(PartialFrames, APulsingButtonRedrawsLittleMoreThanItself) {
  for (int i = 1; i <= 10; ++i) {
    button->setScale(1 + i * 0.01);
    renderer().frame(stage());
    // The bound is the largest size, reached at scale 1.1, plus two pixels on each side: 136 x 70
    // = 9520. The 0.5 absorbs rounding.
    EXPECT_LE(renderer().lastDamagedArea(), (132 + 4) * (66 + 4) + 0.5) << i;
  }
  // Compared once, after the loop, because the check replaces the kept output and would make the
  // next frame a whole one. This way errors from ten partial redraws can add up and be seen.
  EXPECT_EQ(differences(), 0);
}

TEST_P(PartialFrames, TwoChangesFarApartRedrawTwoPartsAndNothingBetween) {
  button->setScale(1.1);
  row->setY(20);
  renderer().frame(stage());
  // One box around both would be about 446 x 393, or 175000 pixels, against roughly 29000 for the
  // two parts.
  ASSERT_EQ(renderer().lastDamage().size(), 2u);
  // The button (132 x 66) and the clip the row moves in (200 x 100), each with a little margin.
  EXPECT_LE(renderer().lastDamagedArea(), (132 + 4) * (66 + 4) + (200 + 4) * (100 + 4) + 0.5);
  EXPECT_EQ(differences(), 0);
}

TEST_P(PartialFrames, ANewOutputSizeOrRedrawAllDrawsTheWholeFrame) {
  // On its own this change would damage a small part; redrawAll() has to override that for the
  // next frame.
  button->setScale(1.05);
  renderer().redrawAll();
  renderer().frame(stage());
  EXPECT_DOUBLE_EQ(renderer().lastDamagedArea(), 640.0 * 960);
  // A new clear colour has the same effect without a call to redrawAll().
  renderer().setClearColor(0x102030);
  button->setScale(1.0);
  renderer().frame(stage());
  EXPECT_DOUBLE_EQ(renderer().lastDamagedArea(), 640.0 * 960) << "the bars' colour is everywhere";
  EXPECT_EQ(differences(), 0);
}

TEST_P(PartialFrames, AWholeDrawingBetweenFramesIsNotLeftOnTheOutput) {
  // A picture of a passing state, then the stage as the last frame drew it.
  button->setColor(0x00FF00);
  // Draws the green button outside the frame() sequence. Once the colour is back, the stage equals
  // what frame() drew last, so comparing quads alone would find no change and leave the green on
  // the output.
  renderer().renderFrame(stage());
  button->setColor(0xCC3333);
  renderer().frame(stage());
  EXPECT_EQ(differences(), 0);
}

// Covers the four combinations of the route's two flags, with the test names taken from the route
// itself.
INSTANTIATE_TEST_SUITE_P(KeptFrame, PartialFrames,
                         ::testing::Values(testsupport::KeptRoute{false, false}, testsupport::KeptRoute{true, false},
                                           testsupport::KeptRoute{false, true}, testsupport::KeptRoute{true, true}),
                         [](const auto& info) { return info.param.name(); });
