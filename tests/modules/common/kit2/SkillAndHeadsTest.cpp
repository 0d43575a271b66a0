/*
 * Checks skill slots, hero heads, the team row, star grades and the experience bar against
 * expected child names, positions and flags. Children carry the names of their textures or marks,
 * so a list of names in display order states both what is drawn and how it is stacked. Most
 * widgets are built from small handwritten records and inspected without a stage; those that are
 * tapped or rendered are placed on it first. The expected positions follow from the texture sizes
 * in the fixture's table, so changing a size there changes results here.
 */
#include <gtest/gtest.h>

#include "Kit2Fixture.h"
#include "modules/common/ExpBox.h"
#include "modules/common/SkillBox.h"
#include "modules/common/StarBox.h"
#include "modules/common/TeamArea.h"
#include "modules/common/TeamHeadBox.h"
#include "platform/display/Stage.h"
#include "platform/value/Json.h"

using namespace modules::common;
using namespace kit2test;
using platform::Value;

class SkillBoxTest : public Kit2Test {};
class HeadsTest : public Kit2Test {};

namespace {
// Looks at direct children only, from back to front. It returns copies of the names and takes a
// const reference, so it also works on a widget that lives for just one expression.
std::vector<std::string> childNames(const platform::DisplayObjectContainer& c) {
  std::vector<std::string> out;
  for (const auto& ch : c.children()) out.push_back(ch->name());
  return out;
}
using Names = std::vector<std::string>;
// Shared by several tests, which expect its icon number 201 as "bsk201" and its level 2 as
// "skillBorder2".
const Value kPassive = Value::object({{"type", -2}, {"skill_ico", 201}, {"level", 2}});
}  // namespace

TEST_F(SkillBoxTest, SlotsByRecord) {
  struct Case {
    int type;
    Value skill;
    bool bg;
    Names parts;
  };
  // The first number is the box type, which decides how the icon is named: type 0 turns icon 11
  // into "sk11", type 1 turns 201 into "bsk201" and adds a border. A null record shows the lock.
  // With the background flag set, "skillNull2" comes first, and a type -2 record without an icon
  // leaves it alone in the slot.
  const Case cases[] = {
      {0, Value::null(), false, {"skillLock"}},
      {0, Value::object({{"type", 0}}), true, {"skillNull2", "skillLock"}},
      {0, Value::object({{"type", -1}}), false, {"skillNull"}},
      {0, Value::object({{"type", 1}, {"skill_ico", 11}}), true, {"skillNull2", "sk11"}},
      {1, Value::null(), false, {"skillLock"}},
      {1, Value::object({{"type", -1}}), false, {"skillNull"}},
      {1, kPassive, true, {"skillNull2", "bsk201", "skillBorder2"}},
      {1, Value::object({{"type", -2}}), true, {"skillNull2"}},
  };
  for (const auto& c : cases) {
    SkillBox box(Value::null(), c.skill, 3, 4, c.type, c.bg);
    EXPECT_EQ(childNames(box), c.parts) << c.type << " " << platform::json::stringify(c.skill);
    EXPECT_EQ(box.x(), 3);
  }
  // The icon is centred on the background.
  SkillBox move(Value::null(), Value::object({{"type", 1}, {"skill_ico", 11}}), 0, 0, 0, true);
  // The background is 100 points wide and the icon 80, so the offset is (100 - 80) / 2 = 10.
  EXPECT_EQ(move._skillImg->x(), 10);
  EXPECT_EQ(move._skillImg->y(), 10);
}

TEST_F(SkillBoxTest, ChoiceMarkOnceAndCleared) {
  SkillBox box(Value::null(), kPassive, 0, 0, 1, true);
  // Clearing a box that was never chosen must change nothing.
  box.unChose();
  EXPECT_FALSE(box._choseStatus);
  box.setChose();
  // Choosing twice must not stack a second mark, hence the count of 1 below.
  box.setChose();
  EXPECT_TRUE(box._choseStatus);
  EXPECT_EQ(countNamed(box, "skill_chose_status"), 1);
  // The mark is wider than the 100-point background, so its offset is -2 and it stands out by 2
  // points on each side.
  EXPECT_EQ(box._choseMark->x(), (100 - 104) / 2);
  box.unChose();
  EXPECT_FALSE(box._choseStatus);
  EXPECT_EQ(countNamed(box, "skill_chose_status"), 0);
}

TEST_F(SkillBoxTest, PassiveRefreshTogglesPlusMarkAndIcon) {
  SkillBox box(Value::object({{"passive_skill", 201}}), kPassive, 0, 0, 1, true);
  // A passive_skill of 0 takes away icon and border and puts the plus mark in their place. The
  // same refresh again must not add a second mark, and going back to 201 must remove it and
  // restore both images.
  box.changeData(Value::object({{"passive_skill", 0}}), Value::null());
  EXPECT_EQ(childNames(box), (Names{"skillNull2", "AddSign"}));
  box.changeData(Value::object({{"passive_skill", 0}}), Value::null());
  EXPECT_EQ(countNamed(box, "AddSign"), 1);
  box.changeData(Value::object({{"passive_skill", 201}}), kPassive);
  EXPECT_EQ(childNames(box), (Names{"skillNull2", "bsk201", "skillBorder2"}));
  EXPECT_NE(box._border->texture(), nullptr);

  SkillBox bare(Value::null(), kPassive, 0, 0, 1, true);
  // Cleared before the refresh, because that is when the mark would be added. The emptied slot
  // then shows its background alone.
  bare.needAddSign = false;
  bare.changeData(Value::object({{"passive_skill", 0}}), Value::null());
  EXPECT_EQ(childNames(bare), (Names{"skillNull2"}));
}

TEST_F(SkillBoxTest, MoveRefreshAndMissingGradeTextures) {
  SkillBox move(Value::null(), Value::object({{"type", 1}, {"skill_ico", 11}}), 0, 0, 0, true);
  const double x = move._skillImg->x();
  // A refresh with null swaps the picture for "skillNull" but keeps its place. Both textures are
  // 80 points wide, so the icon stays centred.
  move.changeData(Value::null(), Value::null());
  EXPECT_EQ(move._skillImg->name(), "skillNull");
  EXPECT_NE(move._skillImg->texture(), nullptr);
  EXPECT_EQ(move._skillImg->x(), x);
  // A grade the pack has no border for shows no border, and drawing does not fail.
  auto odd = place(std::make_shared<SkillBox>(Value::null(), Value::object({{"type", -2}, {"skill_ico", 201}, {"level", 9}}),
                                              0, 0, 1, true));
  EXPECT_EQ(odd->_border->texture(), nullptr);
  EXPECT_EQ(odd->_border->width(), 0);
  render().snap();
}

TEST_F(HeadsTest, SelectionAndShadow) {
  TeamHeadBox empty(Value::null(), 1);
  // A head built from null refuses selection, so the flag stays false.
  empty.setChose();
  EXPECT_FALSE(empty.choseStatus);

  TeamHeadBox head(Value::object({{"id", 9001}, {"hero_id", 101}, {"rank", 3}, {"hero_lv", 12}, {"position", 1}}), 2);
  head.setUnChose();
  EXPECT_FALSE(head.choseStatus);
  head.setChose();
  head.setChose();
  EXPECT_EQ(countNamed(head, "choseBorder3"), 1);
  EXPECT_EQ(head._choseBorder->x(), -2);  // centred on the 100-point background
  head.setUnChose();
  EXPECT_EQ(countNamed(head, "choseBorder3"), 0);

  // Type 0 is remembered but draws nothing. Type 1 adds one dark layer however often it is set,
  // and type 2 removes that layer while the new type is kept.
  head.shadow(0);
  EXPECT_EQ(head._shadowType, 0);
  EXPECT_EQ(head._shadow, nullptr);
  head.shadow(1);
  head.shadow(1);
  // Images are found among the quads as well, so the difference leaves the plain quads, which here
  // is the single shadow.
  EXPECT_EQ(ofType<platform::Quad>(head).size() - ofType<platform::Image>(head).size(), 1u);
  EXPECT_EQ(head._shadow->alpha(), 0.7);
  EXPECT_FALSE(head._shadow->touchable());
  // The shadow has to cover the full width of the head, including parts that reach past its
  // background.
  EXPECT_EQ(head._shadow->width(), head.getBounds(&head).width);
  head.shadow(2);
  EXPECT_EQ(head._shadow, nullptr);
  EXPECT_EQ(head._shadowType, 2);
  // A rebuild drops selection and shadow.
  head.setChose();
  head.shadow(1);
  // This record has none of the hero fields used above: for type 7, the head, border and level
  // come from role, quality and level.
  head.resetData(Value::object({{"role", 2}, {"quality", 2}, {"level", 40}}), 7);
  EXPECT_FALSE(head.choseStatus);
  EXPECT_EQ(head._shadow, nullptr);
  EXPECT_EQ(head._head->name(), "h2");
  EXPECT_EQ(head._border->name(), "smBorder2");
  EXPECT_TRUE(hasText(head, "40"));
}

TEST_F(HeadsTest, PartsByType) {
  const Value hero = Value::object({{"id", 9001}, {"hero_id", 101}, {"rank", 3}, {"hero_lv", 12}, {"position", 1},
                                    {"hero_ico", 103}, {"faction", 2}});
  // Type 5: the row icon of `pos`, whatever the record says.
  TeamHeadBox five(hero, 5, 2);
  EXPECT_EQ(five._posIcon->name(), "icon_pos_2");
  // The 36-point icon ends flush with the right edge of the 90-point head, at x 54.
  EXPECT_EQ(five._posIcon->x(), 90 - 36);
  EXPECT_EQ(five._levelBg->x(), -6);
  // The level plate is 24 points high and hangs 4 points below the head: 90 - 24 + 4 = 70.
  EXPECT_EQ(five._levelBg->y(), 90 - 24 + 4);
  // A pos of 0 leaves the choice to the record, whose position is 1.
  TeamHeadBox fiveOwn(hero, 5, 0);
  EXPECT_EQ(fiveOwn._posIcon->name(), "icon_pos_1");
  // Types 6 and 8: the camp mark only for a camp.
  TeamHeadBox six(hero, 6);
  ASSERT_NE(six._campMark, nullptr);
  EXPECT_EQ(six._campMark->name(), "side2");
  // The 30-point mark stands out 5 points past the right edge: 90 - 30 + 5 = 65.
  EXPECT_EQ(six._campMark->x(), 90 - 30 + 5);
  // Works on a copy, because hero must keep its faction of 2 for the type 8 head below.
  Value noCamp = hero.clone();
  noCamp.set("faction", 0);
  EXPECT_EQ(TeamHeadBox(noCamp, 6)._campMark, nullptr);
  EXPECT_EQ(TeamHeadBox(noCamp, 8)._campMark, nullptr);
  TeamHeadBox eight(hero, 8);
  // Type 8 takes its picture from hero_ico 103, not from hero_id 101.
  EXPECT_EQ(eight._head->name(), "h103");
  // Placeholders.
  EXPECT_EQ(childNames(TeamHeadBox()), (Names{"heroNo"}));
  // The last argument asks for the plus mark on an empty head. In the next case, type 3 shows the
  // team icon numbered by pos instead.
  EXPECT_EQ(childNames(TeamHeadBox(Value::null(), 1, 0, true)), (Names{"heroNull", "AddSign"}));
  EXPECT_EQ(childNames(TeamHeadBox(Value::null(), 3, 2)), (Names{"heroNull", "icon_team_2"}));
  // An uncapped border: rank 7 names a texture the pack lacks.
  Value high = hero.clone();
  high.set("rank", 7);
  TeamHeadBox seven(high, 4);
  EXPECT_EQ(seven._border->name(), "smBorder7");
  EXPECT_EQ(seven._border->texture(), nullptr);
}

TEST_F(HeadsTest, TeamRowPicksOneHeadPerPress) {
  auto row = place(std::make_shared<TeamArea>(), 0, 100);
  for (int i = 0; i < 4; ++i) {
    auto h = std::make_shared<TeamHeadBox>(
        Value::object({{"id", 100 + i}, {"hero_id", 101}, {"rank", 3}, {"hero_lv", 1}, {"position", 1}}), 2);
    h->setX(5 + 109 * i);
    row->addHeadBox(h);
  }
  int events = 0;
  row->addEventListener(TeamArea::HERO_CHANGE, platform::EventListener::anonymous([&](platform::Event&) { ++events; }));
  // The first head shows as chosen although nothing was pressed, while clickBox is still null. A
  // marked head therefore doesn't imply a clickBox.
  EXPECT_TRUE(row->_headBoxArr[0]->choseStatus);
  EXPECT_EQ(row->clickBox, nullptr);
  EXPECT_EQ(events, 0);

  // Heads start at 5 + 109 * i, so x 273 lies 50 points inside the third head, index 2. The row
  // starts at y 100, which puts 150 inside it too.
  tap(5 + 109 * 2 + 50, 150);
  EXPECT_EQ(events, 1);
  EXPECT_EQ(row->boxId, 2);
  EXPECT_EQ(row->clickBox, row->_headBoxArr[2].get());
  EXPECT_FALSE(row->_headBoxArr[0]->choseStatus);
  EXPECT_TRUE(row->_headBoxArr[2]->choseStatus);
  // Pressing the head that is already chosen sends the event again.
  tap(5 + 109 * 2 + 50, 150);
  EXPECT_EQ(events, 2);

  // An index of -1 clears the choice and still sends an event, so listeners must cope with a null
  // clickBox.
  row->setClickBox(-1);
  EXPECT_EQ(events, 3);
  EXPECT_EQ(row->boxId, -1);
  EXPECT_EQ(row->clickBox, nullptr);
  for (auto& h : row->_headBoxArr) EXPECT_FALSE(h->choseStatus);

  row->setClickBox(1);
  EXPECT_EQ(events, 4);
  // An index past the four heads also clears marks and clickBox but, unlike -1, sends no event.
  row->setClickBox(9);
  EXPECT_EQ(events, 4);
  EXPECT_EQ(row->clickBox, nullptr);
  for (auto& h : row->_headBoxArr) EXPECT_FALSE(h->choseStatus);

  // Matched against the record's id: 103 is the fourth head, while hero_id is 101 on all of them.
  row->setClickBoxByHeroId(103);
  EXPECT_EQ(events, 5);
  EXPECT_EQ(row->clickBox, row->_headBoxArr[3].get());
  // An unknown id sends no event and keeps the old clickBox, yet all marks are cleared, so
  // clickBox can point at a head that doesn't show as chosen.
  row->setClickBoxByHeroId(555);
  EXPECT_EQ(events, 5);
  EXPECT_EQ(row->clickBox, row->_headBoxArr[3].get());
  for (auto& h : row->_headBoxArr) EXPECT_FALSE(h->choseStatus);
}

TEST_F(HeadsTest, PlaceholderHeadsCanBeChosen) {
  TeamArea row;
  row.addHeadBox(std::make_shared<TeamHeadBox>(Value::null(), 1));
  int events = 0;
  row.addEventListener(TeamArea::HERO_CHANGE, platform::EventListener::anonymous([&](platform::Event&) { ++events; }));
  row.setClickBox(0);
  EXPECT_EQ(events, 1);
  EXPECT_EQ(row.clickBox, row._headBoxArr[0].get());
  // The row accepts the placeholder and reports it, but the head itself refuses the mark because
  // its record is null.
  EXPECT_FALSE(row._headBoxArr[0]->choseStatus);
}

TEST_F(HeadsTest, StarGrades) {
  struct Case {
    int lv;
    Names parts;
    std::vector<double> xs;
  };
  // After the "star2" background, each two levels give one "star1" and an odd level adds "star0":
  // 5 gives two and one, 1 gives just "star0". At zero or below nothing is drawn, not even the
  // background.
  const Case cases[] = {{5, {"star2", "star1", "star1", "star0"}, {0, 0, 28, 28}},
                        {4, {"star2", "star1", "star1"}, {0, 0, 28}},
                        {1, {"star2", "star0"}, {0, 0}},
                        {0, {}, {}},
                        {-2, {}, {}}};
  for (const auto& c : cases) {
    StarBox box(c.lv);
    EXPECT_EQ(childNames(box), c.parts) << c.lv;
    // Also bounded by the real child count, so a box with too few parts fails on the names above
    // instead of reading past its children.
    for (std::size_t i = 0; i < c.xs.size() && i < static_cast<std::size_t>(box.numChildren()); ++i)
      EXPECT_EQ(box.getChildAt(static_cast<int>(i))->x(), c.xs[i]) << c.lv << " part " << i;
  }
  // The second argument leaves out the background, and 3 gives one "star1" and one "star0".
  EXPECT_EQ(childNames(StarBox(3, false)), (Names{"star1", "star0"}));
}

TEST_F(HeadsTest, ExpBarShowsTheShareFromTheLeft) {
  auto bar = place(std::make_shared<ExpBox>(), 0, 400);
  // The full fill is 340 points, so 30 of 120 shows 340 * 0.25 = 85. More than the maximum stays
  // at 340 and a negative value at 0. A maximum of 0 counts as full, so no division by zero
  // reaches the width.
  const std::pair<std::pair<double, double>, double> cases[] = {
      {{30, 120}, 85}, {{150, 120}, 340}, {{0, 120}, 0}, {{-5, 120}, 0}, {{7, 0}, 340}, {{1, 1}, 340}};
  for (const auto& [in, shown] : cases) {
    bar->setVal(in.first, in.second);
    EXPECT_DOUBLE_EQ(bar->shownWidth(), shown) << in.first << "/" << in.second;
  }
  // Through the renderer: the fill ends at 85 points.
  bar->setVal(30, 120);
  auto snap = render().snap();
  // The fill starts 20 points from the left and is 85 wide, so it ends at x 105. The samples at
  // 100 and 110 lie 5 points on either side of that edge.
  const auto inside = snap->at(20 + 80, 400 + 7 + 10);
  const auto outside = snap->at(20 + 90, 400 + 7 + 10);
  EXPECT_NE(inside.text(), outside.text());
  // The mirrored half closes the frame on the right.
  EXPECT_EQ(bar->getBounds(bar.get()).width, 380);
}
