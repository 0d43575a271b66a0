// The comprehension window's attribute boxes and the swap window's hero slots.
#include <gtest/gtest.h>

#include "TeamWidgetFixture.h"
#include "modules/heroMind/ui/MindProBox.h"
#include "modules/swapMind/ui/SwapMindChoseBox.h"

using modules::heroMind::MindProBox;
using modules::swapMind::SwapMindChoseBox;
using platform::Value;
using teamtest::TeamWidgetTest;

namespace {
// The need is passed as a Value rather than a number because one case below supplies it as text.
Value row(int level, int attr, const char* val, Value need) {
  return Value::object({{"level", level}, {"attr", attr}, {"val", val}, {"need_popularity", need}});
}
// The nine-entry table: points, four current rows, four next rows (0 for none).
Value table(std::vector<Value> current, std::vector<Value> next) {
  // The points take index 0, so the current rows fill 1 to 4 and the next rows 5 to 8. A box of
  // type 1 therefore finds its current row at 2 and its next row at 6.
  Value t = Value::array({Value(12)});
  for (auto& r : current) t.push(r);
  for (auto& r : next) t.push(r);
  return t;
}
Value popularity(double p) { return Value::object({{"curr_popularity", p}, {"level", 30}}); }
}  // namespace

class ComprehensionBoxTest : public TeamWidgetTest {};

TEST_F(ComprehensionBoxTest, NothingComprehendedShowsLevelZeroAndTheFirstNeed) {
  // With 0 in all current places, level and value fall back to zero while the need comes from the
  // next row. Type 2 shows 120, for example.
  const Value levels = table({0, 0, 0, 0}, {row(1, 1, "50", 100), row(1, 3, "20", 110), row(1, 4, "15", 120),
                                            row(1, 2, "5", 130)});
  const char* bgs[] = {"hpPro", "ackPro", "defPro", "speedPro"};
  // The attribute is not type + 1: types 1, 2 and 3 stand for attributes 3, 4 and 2, in the same
  // order as the rows of the table.
  const int attri[] = {1, 3, 4, 2};
  const char* needs[] = {"100", "110", "120", "130"};
  for (int type = 0; type < 4; ++type) {
    // A popularity of 500 is above the highest need, 130, so all four boxes must report that they
    // can level up.
    MindProBox box(Value::null(), type, levels, popularity(500));
    EXPECT_EQ(box._bg->name(), bgs[type]);
    ASSERT_TRUE(box._bg->texture());
    EXPECT_EQ(box.attri(), attri[type]);
    EXPECT_EQ(box._levelText->text(), "0级");
    EXPECT_EQ(box._valText->text(), "+0");
    EXPECT_EQ(box._needText->text(), needs[type]);
    EXPECT_EQ(box._proLevel, 0);
    EXPECT_TRUE(box._canLevelUp);
    EXPECT_TRUE(kit2test::hasText(box, "声望"));
  }
}

TEST_F(ComprehensionBoxTest, PopularityAgainstTheNextLevelsNeed) {
  struct Case {
    const char* what;
    Value next;
    double popularity;
    const char* need;
    std::uint32_t colour;
    bool can;
  };
  // The comparison includes the need itself: 300 against 300 passes, 299 fails and turns the need
  // text 0x7C0101. At the last level there is no next row, the need reads 0, and even a popularity
  // of 0 meets it.
  const Case cases[] = {
      {"exactly the need", row(4, 1, "80", 300), 300, "300", 0x000000, true},
      {"one short", row(4, 1, "80", 300), 299, "300", 0x7C0101, false},
      {"need written as text", row(4, 1, "80", Value("300")), 300, "300", 0x000000, true},
      {"last level", Value(0), 0, "0", 0x000000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Type 0 reads the first place of each half, so the other places can stay 0.
    const Value levels = table({row(3, 1, "60", 200), 0, 0, 0}, {c.next, 0, 0, 0});
    MindProBox box(Value::null(), 0, levels, popularity(c.popularity));
    EXPECT_EQ(box._levelText->text(), "3级");
    EXPECT_EQ(box._valText->text(), "+60");
    EXPECT_EQ(box._proLevel, 3);
    EXPECT_EQ(box._needText->text(), c.need);
    EXPECT_EQ(box._needText->format().color, c.colour);
    EXPECT_EQ(box._canLevelUp, c.can);
  }
}

TEST_F(ComprehensionBoxTest, ReSetRedrawsAndTheChoiceFrameComesOnce) {
  MindProBox box(Value::null(), 1, table({0, 0, 0, 0}, {0, row(1, 3, "20", 110), 0, 0}), popularity(10));
  EXPECT_FALSE(box._canLevelUp);
  // Popularity stays at 10 while the need drops from 110 to 5, so the flag turns true only if
  // reSet works it out again along with the texts.
  box.reSet(Value::null(), 1, table({0, row(1, 3, "20", 110), 0, 0}, {0, row(2, 3, "40", 5), 0, 0}), popularity(10));
  EXPECT_EQ(box._levelText->text(), "1级");
  EXPECT_EQ(box._valText->text(), "+20");
  EXPECT_TRUE(box._canLevelUp);
  box.setChose();
  // The repeated call must leave a single frame, or one setUnChose could not clear the choice.
  box.setChose();
  EXPECT_TRUE(box._choseStat);
  EXPECT_EQ(kit2test::countNamed(box, "chose"), 1);
  // Taken before setUnChose, so that the removed frame can still be asked whether it was disposed.
  const auto chose = box._chose;
  EXPECT_DOUBLE_EQ(chose->x() + chose->width() / 2, box._bg->width() / 2);
  box.setUnChose();
  EXPECT_FALSE(box._choseStat);
  EXPECT_EQ(kit2test::countNamed(box, "chose"), 0);
  EXPECT_TRUE(chose->isDisposed());
}

TEST_F(ComprehensionBoxTest, SwapSlotsLayOutFrameAndPlateByTheirSide) {
  SwapMindChoseBox one(1), two(2);
  // Slot 1: frame on top, the plate 5 below; slot 2 the other way round.
  EXPECT_EQ(one._bg->y(), 0);
  EXPECT_EQ(one._nameBg->y(), one._bg->height() + 5);
  EXPECT_EQ(two._nameBg->y(), 0);
  EXPECT_EQ(two._bg->y(), two._nameBg->height() + 5);
  for (auto* b : {&one, &two}) {
    // The frame's centre is compared with half the plate's width, so the plate's own left edge
    // counts as 0 in both slots.
    EXPECT_DOUBLE_EQ(b->_bg->x() + b->_bg->width() / 2, b->_nameBg->width() / 2);
    EXPECT_EQ(b->_nameText->y(), b->_nameBg->y() + 5);
    EXPECT_EQ(b->_nameText->format().size, 22);
    EXPECT_EQ(b->_lwText->format().size, 26);
    EXPECT_EQ(b->_lwText->format().font, "outline");
    EXPECT_EQ(b->_lwText->format().color, 0xFF0000u);
    EXPECT_FALSE(b->_nameText->touchable());
    EXPECT_FALSE(b->_lwText->touchable());
  }
  // The figure hangs on the plate's y with a different offset per side. Slot 2 has its plate at 0,
  // so the text stands at -28, above the box's own origin.
  EXPECT_EQ(one._lwText->y(), one._nameBg->y() + 37);
  EXPECT_EQ(two._lwText->y(), two._nameBg->y() - 28);
}

TEST_F(ComprehensionBoxTest, ASwapSlotShowsOnlyItsLastHero) {
  SwapMindChoseBox box(1);
  Value first = hero(3, 2, 21), second = hero(4, 3, 31);
  // The comprehension is a list of key:value pairs parted by semicolons, and the box shows the
  // lw_point figure from it, here 35.
  second.set("lw", "lw_point:35;hp_lv:2;attk_lv:1;df_lv:0;agile_lv:0");
  box.setHeroBox(first);
  EXPECT_EQ(box._lwText->text(), "领悟:0");
  // Kept so the test can see that a second setHeroBox disposes the earlier head instead of
  // stacking a new one over it.
  const auto firstHead = box._headBox;
  box.setHeroBox(second);
  EXPECT_TRUE(firstHead->isDisposed());
  EXPECT_EQ(kit2test::ofType<modules::common::TeamHeadBox>(box).size(), 1u);
  EXPECT_EQ(box._headBox->_type, 5);
  EXPECT_TRUE(box._headBox->myData.strictEquals(second));
  EXPECT_TRUE(box._heroData.strictEquals(second));
  EXPECT_EQ(box._nameText->text(), "侠客4");
  EXPECT_EQ(box._lwText->text(), "领悟:35");
  // The head is centred as if it were 90 by 96, using these fixed figures rather than its measured
  // size.
  EXPECT_DOUBLE_EQ(box._headBox->x(), box._bg->x() + (box._bg->width() - 90) / 2);
  EXPECT_DOUBLE_EQ(box._headBox->y(), box._bg->y() + (box._bg->height() - 96) / 2);
  // An empty slot shows no text at all, unlike a hero without points, who shows a zero.
  box.clearBox();
  EXPECT_TRUE(box._heroData.isNull());
  EXPECT_EQ(box._nameText->text(), "");
  EXPECT_EQ(box._lwText->text(), "");
  EXPECT_EQ(box._headBox, nullptr);
}

TEST_F(ComprehensionBoxTest, MalformedComprehensionReadsZero) {
  // A value that cannot be read gives "0" instead of failing, and an incomplete pair after
  // lw_point does not spoil the 7 already found.
  const std::pair<const char*, const char*> cases[] = {
      {"0", "0"}, {"", "0"}, {"garbage", "0"}, {"lw_point:", "0"}, {"lw_point:7", "7"}, {"lw_point:7;hp_lv", "7"}};
  for (const auto& [lw, shown] : cases) {
    Value h = hero(3, 2, 21);
    h.set("lw", lw);
    EXPECT_EQ(SwapMindChoseBox::comprehension(h), shown) << lw;
  }
}
