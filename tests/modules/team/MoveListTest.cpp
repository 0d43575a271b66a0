// The move row's single choice and the move panel with its blinking effect lines.
#include <gtest/gtest.h>

#include "TeamWidgetFixture.h"
#include "modules/actionSkill/ui/ActionSkillArea.h"
#include "modules/actionSkill/ui/ActionSkillScrollContent.h"
#include "platform/anim/Juggler.h"

using modules::actionSkill::ActionSkillArea;
using modules::actionSkill::ActionSkillScrollContent;
using modules::common::SkillBox;
using platform::Value;
using teamtest::TeamWidgetTest;

namespace {
// The default effect holds two parts split by "、", so a test that passes none gets two effect
// lines. Type 1 makes a real move; row() uses type 0 for a lock.
Value move(int id, const std::string& effect = "攻击、防御") {
  return Value::object({{"id", id},
                        {"skill_name", "招式" + std::to_string(id)},
                        {"simple_detail", effect},
                        {"skill_desc", "一段很长的描述"},
                        {"skill_ico", 11},
                        {"type", 1}});
}
}  // namespace

// The boxes vector keeps every box of the row, locks included, while the area lists the choosable
// ones. Tests can therefore compare a choice with a box by its position.
class MoveListTest : public TeamWidgetTest {
 protected:
  // The move window's row: the role's moves, then lock placeholders up to six.
  void row(const std::vector<int>& ids) {
    // With ids {7, 8, 9, 10}, positions 0 to 3 become moves and 4 and 5 become locks, 100 apart
    // from x 0 to 500. Passing more than six ids drops the rest.
    for (int i = 0; i < 6; ++i) {
      const Value data = i < static_cast<int>(ids.size()) ? move(ids[i]) : Value::object({{"type", 0}});
      auto box = std::make_shared<SkillBox>(Value::null(), data, 100.0 * i, 0, 0);
      if (i >= static_cast<int>(ids.size())) box->setTouchable(false);
      boxes.push_back(box);
      area.addSkillBox(box);
    }
  }
  int marked() {
    int n = 0;
    for (auto& b : boxes) n += b->_choseStatus;
    return n;
  }
  ActionSkillArea area;
  std::vector<std::shared_ptr<SkillBox>> boxes;
};

TEST_F(MoveListTest, LockPlaceholdersAreShownButNeverChoosable) {
  row({7, 8, 9, 10});
  EXPECT_EQ(area.numChildren(), 6);
  ASSERT_EQ(area._skillBoxArr.size(), 4u);
  EXPECT_EQ(boxes[4]->_skillImg->name(), "skillLock");
  EXPECT_EQ(boxes[5]->_skillImg->name(), "skillLock");
  // An index past the end falls back to the last real move: four are listed, so 99 becomes 3 and
  // not one of the locks at 4 and 5.
  area.setChoseById(99);
  EXPECT_EQ(area.choseBox, boxes[3]);
  EXPECT_EQ(area.choseBoxId, 3);
  area.setChoseBox(boxes[5]);  // the window's press on a lock: marked, but not in the list
  EXPECT_EQ(area.choseBoxId, -1);
}

TEST_F(MoveListTest, ChoosingByIndexAndByMove) {
  row({7, 8, 9});
  // The lower end is held as well: -1 chooses index 0.
  area.setChoseById(-1);
  EXPECT_EQ(area.choseBox, boxes[0]);
  EXPECT_EQ(area.choseBoxId, 0);
  // The id is given as text while the move holds the number 9, so the match has to work across
  // both kinds.
  area.setChoseBySkillId(Value("9"));
  EXPECT_EQ(area.choseBox, boxes[2]);
  EXPECT_EQ(area.choseBoxId, 2);
  EXPECT_EQ(marked(), 1);
  area.setChoseBox(boxes[1]);
  EXPECT_TRUE(boxes[1]->_choseStatus);
  EXPECT_EQ(marked(), 1);
  EXPECT_EQ(area.choseBoxId, 1);
  // An unknown move clears the marks but leaves choseBox on the earlier box. Code that wants to
  // know whether something is marked cannot go by choseBox alone.
  area.setChoseBySkillId(Value(42));  // not the role's move
  EXPECT_EQ(marked(), 0);
  EXPECT_EQ(area.choseBox, boxes[1]);
}

TEST_F(MoveListTest, AMoveThatIsNotOwnedMarksNothing) {
  row({7, 8});
  area.setChoseBySkillId(Value(42));
  EXPECT_EQ(area.choseBox, nullptr);
  EXPECT_EQ(area.choseBoxId, -1);
  EXPECT_EQ(marked(), 0);
  ActionSkillArea empty;
  empty.setChoseById(3);
  EXPECT_EQ(empty.choseBox, nullptr);
}

TEST_F(MoveListTest, EffectPartsMakeAtMostTwoLines) {
  auto panel = place(std::make_shared<ActionSkillScrollContent>(move(7, "攻击、防御、身法")));
  EXPECT_EQ(panel->_nameText->text(), "招式7");
  EXPECT_EQ(panel->_nameText->format().size, 35);
  EXPECT_EQ(panel->_nameText->format().color, ActionSkillScrollContent::kNameRed);
  EXPECT_EQ(panel->_effectText->text(), "攻击");
  ASSERT_TRUE(panel->_effectText2);
  EXPECT_EQ(panel->_effectText2->text(), "防御");
  EXPECT_EQ(panel->_effectText2->x() - panel->_effectText->x(), 50);
  EXPECT_EQ(panel->_effectText2->y() - panel->_effectText->y(), 30);
  EXPECT_EQ(panel->_effectText->format().color, 0xFFFFFFu);
  EXPECT_FALSE(kit2test::hasText(*panel, "身法"));
  EXPECT_EQ(panel->_descText->format().size, 20);
  EXPECT_TRUE(panel->_descText->wordWrap());
  EXPECT_EQ(panel->_descText->boxWidth(), 500);

  panel->changeData(move(8, "气血"));
  EXPECT_EQ(panel->_effectText->text(), "气血");
  EXPECT_EQ(panel->_effectText2, nullptr);
  EXPECT_EQ(panel->_nameText->text(), "招式8");
  // Each effect line owns two tweens, so one line gives 2 and two lines give 4. changeData has to
  // drop the former ones first, or the count here would be 6.
  EXPECT_EQ(panel->_tweens.size(), 2u);

  panel->changeData(move(9, "暴击、格挡"));
  ASSERT_TRUE(panel->_effectText2);
  EXPECT_EQ(panel->_effectText2->text(), "格挡");
  EXPECT_EQ(panel->_tweens.size(), 4u);
  // Fifteen frames at 60 a second are 250 ms, the first low point of the blink, so the new second
  // line must have started with the panel's change.
  frames(15, 1000.0 / 60);
  EXPECT_NEAR(panel->_effectText2->alpha(), 0.5, 1e-6);
}

TEST_F(MoveListTest, TheBlinkSwingsBetweenHalfAndFullForEverAndDestroyStopsIt) {
  auto panel = place(std::make_shared<ActionSkillScrollContent>(move(7)));
  const double step = 1000.0 / 60;
  // Frame numbers are counted from the start. The low at 15 and the high at 45 make a swing of 60
  // frames; 615 is 15 plus ten swings, which shows that the blink neither ends nor drifts.
  const std::pair<int, double> samples[] = {{15, 0.5}, {45, 1.0}, {75, 0.5}, {105, 1.0}, {615, 0.5}, {645, 1.0}};
  int at = 0;
  for (const auto& [frame, alpha] : samples) {
    frames(frame - at, step);
    at = frame;
    EXPECT_NEAR(panel->_effectText->alpha(), alpha, 1e-6) << frame;
    EXPECT_NEAR(panel->_effectText2->alpha(), alpha, 1e-6) << frame;
  }
  // The first step of each blink is over; the swings run on.
  int running = 0;
  for (auto& t : panel->_tweens) running += platform::Juggler::main().contains(t.get());
  EXPECT_EQ(running, 2);
  // The copy keeps the tweens alive and listed whatever destroy does to the panel's own vector, so
  // each can still be looked up in the juggler.
  auto tweens = panel->_tweens;
  panel->destroy();
  for (auto& t : tweens) EXPECT_FALSE(platform::Juggler::main().contains(t.get()));
  EXPECT_EQ(panel->parent(), nullptr);
  frames(30, step);
}

TEST_F(MoveListTest, AnEmptyPanelShowsNothingUntilAMoveArrives) {
  auto panel = place(std::make_shared<ActionSkillScrollContent>());
  EXPECT_EQ(panel->numChildren(), 0);
  panel->changeData(move(7, "攻击"));
  EXPECT_EQ(panel->_effectText->text(), "攻击");
  EXPECT_EQ(panel->_tweens.size(), 2u);
  panel->destroy();
}
