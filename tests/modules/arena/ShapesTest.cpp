// Replies of the wrong shape: each leaves the part it feeds as it was, skips entries that are not
// objects, and never crashes.
#include <gtest/gtest.h>

#include "ArenaFixture.h"
#include "core/Layer3DManager.h"
#include "modules/biwuchang/model/BiwuchangModel.h"
#include "modules/biwuchang/view/CaoLianSai.h"
#include "modules/biwuchang/view/JiangliPage.h"
#include "modules/biwuchang/view/ZhankuangPage.h"
#include "modules/biwuchang/view/ZhankuangSubItem.h"
#include "platform/value/Json.h"
#include "support/display/RenderFixture.h"
#include "support/screen/ScreenCheck.h"

namespace {

using platform::Value;

// Shared setup for the malformed replies. The usual pattern is to load a good state first, push a
// bad body and then check that the counts are what they were; without the good state an unchanged
// count would prove nothing.
class ArenaShapesTest : public testsupport::ArenaTest {
 protected:
  // The model is a singleton that outlives the test, so its reward field is put back to 0 or a
  // later test would start with this one's value.
  void TearDown() override {
    ArenaTest::TearDown();
    modules::biwuchang::BiwuchangModel::getInstance().caolianJiangli = 0;
  }
  // Uses the offscreen renderer's stage where there is one and a plain stage otherwise, so the
  // tests that only look at objects run either way and just the frame test is skipped.
  platform::StagePtr createStage() override {
    render = std::make_unique<testsupport::RenderFixture>();
    return render->ok() ? render->stagePtr() : std::make_shared<platform::Stage>();
  }
  // Null-safe while the UI is not up yet, so it can be polled inside waitFor straight after open.
  std::shared_ptr<modules::biwuchang::CaoLianSai> drill() { return ui() ? ui()->caolian : nullptr; }
  std::shared_ptr<modules::biwuchang::ZhankuangPage> reports() { return ui()->zhankuang; }
  // Gives null when the list has no renderer at that index or one of another type, so callers
  // assert on it first.
  std::shared_ptr<modules::biwuchang::ZhankuangSubItem> row(int i) {
    return std::dynamic_pointer_cast<modules::biwuchang::ZhankuangSubItem>(reports()->sub->list1->rendererAt(i));
  }
  // Waits for list1 only; a test that also needs list2 filled has to wait for that itself. The two
  // extra frames come before anything reads a row.
  void openReports() {
    tapOn(ui()->zhankuangBtn);
    ASSERT_TRUE(waitFor([&] { return reports() && reports()->sub->list1->length() == 3; }));
    frames(2);
  }
  // A drill card of the scenario with its status replaced.
  Value card(int i, const Value& status) {
    Value c = fixture("04015")["data"]["list"][static_cast<std::size_t>(i)];
    c.set("status", status);
    return c;
  }

  // Set by createStage. It may hold a fixture that is not ok, so the frame test checks both the
  // pointer and ok().
  std::unique_ptr<testsupport::RenderFixture> render;
};

TEST_F(ArenaShapesTest, DrillPayloadsOfTheWrongShapeKeepTheGrid) {
  open(Value::object({{"from", "caolian"}}));
  ASSERT_TRUE(waitFor([&] { return drill() && drill()->box->cards().size() == 6; }));
  // The wrong shapes in turn: a text list, an object as list, data that is a number, a refusal,
  // and a body that is no object. The refusal carries a well-formed empty list, so an unchanged
  // grid shows that err is honoured before the list is read.
  const Value bad[] = {
      Value::object({{"data", Value::object({{"list", "x"}})}}),
      Value::object({{"data", Value::object({{"list", Value::object({{"a", 1}})}})}}),
      Value::object({{"data", 5}}),
      Value::object({{"err", "失败"}, {"data", Value::object({{"list", Value::array({})}})}}),
      Value::array({1, 2}),
  };
  for (const Value& body : bad) {
    SCOPED_TRACE(platform::json::stringify(body));
    push("04015", body);
    EXPECT_EQ(drill()->box->cards().size(), 6u);
  }

  // Entries that are not objects are skipped; a status that is not a number counts as "0".
  Value list = Value::array({1, "x", Value(), card(0, "x"), Value::array({}), card(1, Value::object({})),
                             card(2, Value::array({2})), card(3, Value())});
  // Eight entries go in; the number, the text, the default Value and the empty array are dropped,
  // which leaves the four made by card().
  push("04015", Value::object({{"data", Value::object({{"need_time", 0}, {"list", list}})}}));
  const auto& cards = drill()->box->cards();
  ASSERT_EQ(cards.size(), 4u);
  // Each of the four had an unusable status: a text, an object, an array and a default Value. All
  // end as 0, which shows the back and hides the face.
  for (std::size_t i = 0; i < cards.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(cards[i]->status, 0);
    EXPECT_TRUE(cards[i]->back->visible());
    EXPECT_FALSE(cards[i]->face->visible());
  }
  EXPECT_DOUBLE_EQ(cards[3]->x(), 0) << "skipped entries leave no gap in the grid";
  // The fourth card is at x 0 and y 170, the start of the second row of three; had the dropped
  // entries kept their places it would sit further on.
  EXPECT_DOUBLE_EQ(cards[3]->y(), 170);
}

TEST_F(ArenaShapesTest, APackWithoutATableRowOpensNothing) {
  open(Value::object({{"from", "caolian"}}));
  ASSERT_TRUE(waitFor([&] { return drill() && drill()->box->cards().size() == 6; }));
  // The unknown id is sent through both messages that can name a pack, so neither route may open
  // the box or store the id.
  push("04024", Value::object({{"data", Value::object({{"item_id", "9999"}})}}));
  push("04015", Value::object({{"data", Value::object({{"item_id", "9999"}, {"need_time", 0}})}}));
  // The box may never have been created or may exist off the stage; either counts as not shown.
  EXPECT_FALSE(drill()->infoBox && drill()->infoBox->parent());
  EXPECT_EQ(modules::biwuchang::BiwuchangModel::getInstance().caolianJiangli, 0);
  EXPECT_EQ(drill()->box->cards().size(), 6u) << "a payload without a list keeps the grid";
  frames(25);
  // Tapping the picture must not open the box either, since no known pack has been stored.
  tapOn(drill()->packPic);
  frames(2);
  EXPECT_FALSE(drill()->infoBox && drill()->infoBox->parent());
}

TEST_F(ArenaShapesTest, RewardRepliesOfTheWrongShapeKeepTheRows) {
  open();
  tapOn(ui()->jiangliBtn);
  auto page = [&] { return ui()->jiangli; };
  ASSERT_TRUE(waitFor([&] { return page() && page()->rows.size() == 3; }));
  // The last body has a good list, but at the top level instead of under data, so it is not taken
  // as one.
  const Value bad[] = {
      Value::object({{"data", Value::object({{"list", "x"}})}}),
      Value::object({{"data", Value::object({{"list", Value::object({{"item_id", "3101"}})}})}}),
      Value::object({{"data", "x"}}),
      Value::object({{"list", Value::array({Value::object({{"item_id", "3101"}})})}}),
  };
  for (const Value& body : bad) {
    SCOPED_TRACE(platform::json::stringify(body));
    push("04014", body);
    EXPECT_EQ(page()->rows.size(), 3u);
  }
  // Only the object with item_id 3103 is usable, so one row of four entries remains. The list
  // itself is valid, so the three old rows are replaced and not kept.
  push("04014", Value::object({{"data", Value::object({{"list", Value::array({1, "x", Value::object({{"item_id", "3103"}}),
                                                                              Value::array({"3101"})})}})}}));
  ASSERT_EQ(page()->rows.size(), 1u);
  EXPECT_DOUBLE_EQ(page()->rows[0]->y(), 0) << "the only row heads the list";
}

TEST_F(ArenaShapesTest, ReportRepliesFeedOnlyTheListsThatAreLists) {
  open();
  openReports();
  // openReports does not wait for list2, and the cases below count on its two entries.
  ASSERT_TRUE(waitFor([&] { return reports()->sub->list2->length() == 2; }));
  const Value full = fixture("04023");
  const Value entry = full["list1"][0];
  // A bad body and the lengths both lists must have after it. A list that is missing or malformed
  // keeps its 3 or 2 entries, while an empty one is valid and clears to 0.
  struct Case {
    const char* what;
    Value body;
    int list1, list2;
  } cases[] = {
      {"list1 not a list", Value::object({{"list1", "x"}, {"list2", full["list2"]}}), 3, 2},
      {"both missing", Value::object({}), 3, 2},
      {"list2 an object", Value::object({{"list2", Value::object({{"a", entry}})}}), 3, 2},
      {"refusal", Value::object({{"err", "失败"}}), 3, 2},
      {"not an object", Value::array({entry}), 3, 2},
      {"list2 empty", Value::object({{"list1", full["list1"]}, {"list2", Value::array({})}}), 3, 0},
      {"entries not objects", Value::object({{"list1", Value::array({1, "x", entry, Value::array({entry})})}}), 1, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The full reply first brings the lists back to 3 and 2, so no case depends on what the one
    // before it left.
    push("04023", full);
    push("04023", c.body);
    EXPECT_EQ(reports()->sub->list1->length(), c.list1);
    EXPECT_EQ(reports()->sub->list2->length(), c.list2);
  }
}

TEST_F(ArenaShapesTest, AMsgThatIsNotAListOfPairsShowsAnEmptyLine) {
  open();
  openReports();
  const Value good = fixture("04023")["list1"][0];
  // Wrong at different depths: not a list at all, a list whose entries are not pairs, a pair with
  // its second part missing, and a good pair followed by a text. The last shows that one bad entry
  // empties the whole line.
  const Value bad[] = {Value(3),
                       Value("天下第一击败了次席剑客"),
                       Value::object({{"0", Value::array({"甲", 2})}}),
                       Value::array({1, 2}),
                       Value::array({Value::array({"甲"})}),
                       Value::array({Value::array({"甲", 2}), "乙"})};
  for (const Value& msg : bad) {
    SCOPED_TRACE(platform::json::stringify(msg));
    // The bad entry goes first and the good one second, so a failure in the first would also show
    // in the row after it.
    push("04023", Value::object({{"list1", Value::array({Value::object({{"battle_id", "601"}, {"msg", msg}}), good})}}));
    frames(2);
    // Both rows must exist: a bad msg empties the line but does not remove its entry.
    ASSERT_TRUE(row(0) && row(1));
    EXPECT_TRUE(row(0)->line->pieces().empty());
    EXPECT_EQ(row(1)->line->pieces().size(), 3u) << "the good entry beside it still shows";
  }
}

// The line's segments in red, dark brown and green for the codes 2, 0 and 1, read off the frame.
TEST_F(ArenaShapesTest, ReportSegmentColoursOnTheFrame) {
  // Colours can only be read from a rendered frame, so without a renderer there is nothing to
  // check.
  if (!render || !render->ok()) GTEST_SKIP() << "no offscreen renderer";
  open();
  openReports();
  frames(30);
  auto r = row(0);
  ASSERT_TRUE(r);
  const auto& pieces = r->line->pieces();
  ASSERT_EQ(pieces.size(), 3u);
  auto snap = render->snap();
  ASSERT_TRUE(snap && snap->ok());
  const std::uint32_t red = 0x830B0D, brown = 0x312109, green = 0x2B8128;
  struct Case {
    int piece;
    std::uint32_t colour;
  } cases[] = {{0, red}, {1, brown}, {2, green}};
  // Every pixel inside the segment's bounds is compared with all three colours, and the expected
  // one must be found more often than either of the others.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.piece);
    const auto b = testsupport::stageBounds(*pieces[static_cast<std::size_t>(c.piece)]);
    int counts[3] = {0, 0, 0};
    // The bounds are cut to the snapshot, so a segment reaching over an edge does not read pixels
    // outside it.
    for (int y = std::max(0, int(b.y)); y < std::min(snap->height(), int(b.y + b.height)); ++y)
      for (int x = std::max(0, int(b.x)); x < std::min(snap->width(), int(b.x + b.width)); ++x) {
        const auto px = snap->at(x, y);
        // near gives true or false, which adds 1 or 0; 12 is the tolerance, as drawn pixels need
        // not match the colour exactly.
        counts[0] += px.near(red, 12);
        counts[1] += px.near(brown, 12);
        counts[2] += px.near(green, 12);
      }
    // Turns the expected colour into its index in counts: red 0, brown 1, green 2.
    const int want = c.colour == red ? 0 : c.colour == brown ? 1 : 2;
    // More than three matching pixels are required, so a few stray ones cannot pass for text.
    EXPECT_GT(counts[want], 3) << counts[0] << " " << counts[1] << " " << counts[2];
    for (int k = 0; k < 3; ++k)
      if (k != want) { EXPECT_GT(counts[want], counts[k]) << counts[0] << " " << counts[1] << " " << counts[2]; }
  }
  EXPECT_TRUE(render->renderer().savePng(testsupport::outputPath("arena_report_line.png")));
}

}  // namespace
