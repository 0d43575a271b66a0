// The formation bonus panel's columns and the percent figure it writes.
#include <gtest/gtest.h>

#include "TeamWidgetFixture.h"
#include "modules/common/PercentText.h"
#include "modules/team/ui/TeamBuffArea.h"
#include "platform/text/TextField.h"

using modules::team::TeamBuffArea;
using teamtest::TeamWidgetTest;

namespace {
// A copied snapshot of one text field, so the test can sort lines freely without touching the
// panel's children.
struct Line {
  std::string text;
  double x, y;
};
// The lines under the headings, in display order.
std::vector<Line> lines(TeamBuffArea& panel) {
  std::vector<Line> out;
  // The headings stand at y 10 and the first line at y 50, so a y above 10 is what tells a line
  // from a heading.
  for (auto* t : kit2test::ofType<platform::TextField>(panel))
    if (t->y() > 10) out.push_back({t->text(), t->x(), t->y()});
  return out;
}
}  // namespace

class BonusPanelTest : public TeamWidgetTest {};

TEST_F(BonusPanelTest, HeadingsAndBackground) {
  TeamBuffArea panel("");
  EXPECT_EQ(kit2test::texts(panel), (std::vector<std::string>{"前排效果", "中排效果", "后排效果"}));
  const double xs[] = {30, 220, 410};
  int i = 0;
  // Headings are paired with xs by child order, which relies on the panel holding exactly three
  // text fields, as the text check above expects.
  for (auto* t : kit2test::ofType<platform::TextField>(panel)) {
    EXPECT_EQ(t->x(), xs[i++]);
    EXPECT_EQ(t->y(), 10);
    EXPECT_EQ(t->format().size, 25);
  }
  ASSERT_TRUE(panel._bg->texture());
  EXPECT_EQ(panel._bg->name(), "teamBuffBg");
  EXPECT_EQ(panel._bg->width(), 600);
  EXPECT_TRUE(lines(panel).empty());
}

TEST_F(BonusPanelTest, LinesGoIntoTheirRowsColumnInTextOrder) {
  struct Case {
    const char* lineup;
    std::vector<std::tuple<std::string, double, double>> lines;
  };
  // A piece reads column:attribute:fraction. "1:93:0.05;2:1:0.1;1:3:0" puts two lines in column 1
  // at y 50 and 80, while column 2 starts again at y 50. Of the seven pieces in the fourth lineup,
  // six are dropped without using up a row and 2:2:0.007 still lands at y 50.
  const Case cases[] = {
      {"1:93:0.05;2:1:0.1;1:3:0", {{"攻击+5%", 10, 50}, {"气血+10%", 200, 50}, {"攻击0%", 10, 80}}},
      {"3:4:-0.05", {{"防御-5%", 390, 50}}},
      {"1:3:0.29", {{"攻击+29%", 10, 50}}},
      {"1:3;4:3:0.1;1:3:x;0:3:0.1;1:3:0.1:9;;2:2:0.007", {{"身法+0.7%", 200, 50}}},
      {"3:92:0.005;3:1:0.5", {{"身法+0.5%", 390, 50}, {"气血+50%", 390, 80}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lineup);
    TeamBuffArea panel(c.lineup);
    auto got = lines(panel);
    // Both lists get the same order, by y and then x, so the order in which the panel adds its
    // children does not matter.
    std::sort(got.begin(), got.end(), [](const Line& a, const Line& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    auto want = c.lines;
    std::sort(want.begin(), want.end(), [](const auto& a, const auto& b) {
      return std::get<2>(a) != std::get<2>(b) ? std::get<2>(a) < std::get<2>(b) : std::get<1>(a) < std::get<1>(b);
    });
    // A fatal check, because the loop below indexes both lists with the same i.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].text, std::get<0>(want[i]));
      EXPECT_EQ(got[i].x, std::get<1>(want[i]));
      EXPECT_EQ(got[i].y, std::get<2>(want[i]));
    }
    for (auto* t : kit2test::ofType<platform::TextField>(panel))
      if (t->y() > 10) {
        EXPECT_EQ(t->format().size, 20);
        EXPECT_EQ(t->format().color, 0xFFFFFFu);
      }
  }
}

TEST(PercentText, RoundsAwayTheBinaryNeighbours) {
  // In binary 0.29 * 100 comes to 28.999999999999996 and 0.57 * 100 to 56.99999999999999, so the
  // figure has to be rounded before it is written. The long fraction shows six decimals being
  // kept, and -0.0 must lose its sign.
  const std::pair<double, const char*> cases[] = {{0.05, "5"},   {0.005, "0.5"}, {0.29, "29"},   {0.007, "0.7"},
                                                  {0, "0"},      {-0.05, "-5"},  {1.5, "150"},   {0.123456789, "12.345679"},
                                                  {-0.0, "0"},   {0.57, "57"}};
  for (const auto& [f, text] : cases) EXPECT_EQ(modules::common::percentText(f), text) << f;
}
