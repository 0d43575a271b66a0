// The formation, move, wheel and comprehension widgets in a test host, drawn offscreen into one
// PNG each; every picture is checked by a pixel of one of its named textures first.
#include <gtest/gtest.h>

#include "TeamWidgetFixture.h"
#include "modules/actionSkill/ui/ActionSkillArea.h"
#include "modules/actionSkill/ui/ActionSkillScrollContent.h"
#include "modules/heroMind/ui/MindProBox.h"
#include "modules/mental/ui/MentalArea.h"
#include "modules/mental/ui/MentalInfo.h"
#include "modules/swapMind/ui/SwapMindChoseBox.h"
#include "modules/team/ui/TeamBuffArea.h"
#include "platform/display/Stage.h"
#include "platform/input/TouchProcessor.h"
#include "support/team/FormationHost.h"

using modules::common::SkillBox;
using platform::Value;
using teamtest::TeamWidgetTest;

// The textures are told apart by colour: a picture counts as right when the pixel at a known place
// has the colour of the expected texture.
class TeamGalleryTest : public TeamWidgetTest {
 protected:
  // The pixel at (x, y) of the stage shows the texture of that name; then the PNG is written.
  void snap(const std::string& file, const std::string& texture, double x, double y) {
    auto shot = render().snap();
    ASSERT_TRUE(shot && shot->ok());
    // The tolerance of 6 allows for small rounding in the drawing. A wrong pixel fails the test
    // but the PNG is still written, so the picture can be looked at.
    const auto px = shot->at(static_cast<int>(x), static_cast<int>(y));
    EXPECT_TRUE(px.near(colourOf(texture), 6)) << file << ": " << texture << " expected at " << x << "," << y
                                                << ", got " << px.text();
    EXPECT_TRUE(stage().savePng(testsupport::outputPath(file))) << file;
  }
};

TEST_F(TeamGalleryTest, FieldWithAHeadMidDragOverTheBench) {
  auto host = place(std::make_shared<testsupport::FormationHost>());
  Value heroes = Value::array({hero(1, 2, 22, true), hero(2, 1, 11), hero(3, 2, 21), hero(4, 3, 31), hero(5, 2, 0),
                               hero(6, 3, 0), hero(7, 3, 0)});
  storeHeroes(heroes);
  host->fill(heroes);
  auto head = host->onField(3);
  // The bounds are in stage coordinates, as touches are. Ten points in from the corner lies on the
  // head wherever the host places it.
  const auto b = head->getBounds(&stage());
  began(b.x + 10, b.y + 10);
  // The finger is not lifted before the picture, so the head hangs over the bench and the field is
  // in its drag state.
  stage().touches().moved(330, 760);
  // The free back-row slot 33 shows its empty mark.
  snap("team_field_drag.png", "heroNull", 405, 600);
  // Lifting the finger ends the drag before the fixture takes the stage down.
  ended(330, 760);
}

TEST_F(TeamGalleryTest, BonusPanel) {
  // Four bonuses in one text, among them a negative and a zero value, so the panel is drawn with
  // mixed signs.
  auto panel = place(std::make_shared<modules::team::TeamBuffArea>("1:93:0.05;2:1:0.1;1:3:0;3:4:-0.05"), 20, 300);
  snap("team_bonus_panel.png", "teamBuffBg", 20 + 590, 300 + 230);
}

TEST_F(TeamGalleryTest, MoveListWithItsPanel) {
  auto area = place(std::make_shared<modules::actionSkill::ActionSkillArea>(), 20, 200);
  for (int i = 0; i < 6; ++i) {
    const Value data = i < 4 ? Value::object({{"id", i + 1}, {"skill_ico", 11}, {"type", 1}}) : Value::object({{"type", 0}});
    area->addSkillBox(std::make_shared<SkillBox>(Value::null(), data, 100.0 * i, 0, 0));
  }
  // This takes an index, so 1 marks the second box, the move with id 2 that the panel below
  // describes.
  area->setChoseById(1);
  auto panel = place(std::make_shared<modules::actionSkill::ActionSkillScrollContent>(Value::object(
                         {{"id", 2}, {"skill_name", "降龙掌"}, {"simple_detail", "攻击+30、防御-10"},
                          {"skill_desc", "以掌力震敌，使敌人防御降低，持续两回合。"}, {"type", 1}})),
                     60, 400);
  frames(20);
  // The sixth box, a lock, stands at x 500 in the area, and 40 points further in lies on its
  // picture. The area itself is at (20, 200).
  snap("team_move_list.png", "skillLock", 20 + 500 + 40, 200 + 40);
  panel->destroy();
}

TEST_F(TeamGalleryTest, WheelMidSpin) {
  auto wheel = place(std::make_shared<modules::mental::MentalArea>());
  // Slots 2 and 3 are a lock and an empty place, so both pictures appear on the wheel next to the
  // skills.
  for (int v : {11, 12, 0, -1, 13, 14, 15, 16}) {
    const Value data = v > 0 ? Value::object({{"id", v}, {"skill_ico", 201}, {"level", 2}}) : Value::object({{"type", v}});
    wheel->addSkillBox(std::make_shared<SkillBox>(Value::null(), data, 0, 0, 1));
  }
  auto info = place(std::make_shared<modules::mental::MentalInfo>(), 190, 800);
  info->setText(Value::object({{"id", 11}, {"skill_name", "易筋经"}, {"skill_desc", "气血上限提高"}}));
  wheel->showMove(6);
  // 600 ms are three ticks of 200 ms. The way to slot 6 takes 8 + 6 ticks, so the wheel is still
  // turning in the picture.
  frames(6, 100);
  ASSERT_TRUE(wheel->spinning());
  // The clip stands at x 220 .. 420, from y 390.
  snap("team_wheel_spin.png", "mentalStudy" + std::to_string(wheel->_studyMv->currentFrame()), 320, 395);
  wheel->destroy();
}

TEST_F(TeamGalleryTest, ComprehensionBoxesAndSwapSlots) {
  // The list mixes plain numbers and objects, and the boxes have to read both. The popularity
  // needed (300) is above the role's (100), so that condition is not met.
  Value levels = Value::array({12, Value::object({{"level", 2}, {"val", 40}}), 0, 0, 0,
                               Value::object({{"level", 3}, {"need_popularity", 300}}), 0, 0, 0});
  const Value role = Value::object({{"curr_popularity", 100}});
  std::vector<std::shared_ptr<modules::heroMind::MindProBox>> boxes;
  for (int t = 0; t < 4; ++t) boxes.push_back(place(std::make_shared<modules::heroMind::MindProBox>(Value::null(), t, levels, role), 70 + 125.0 * t, 100));
  boxes[1]->setChose();
  Value h = hero(3, 2, 21);
  // Set before the slot is built from the hero. The second slot gets a hero without this field set
  // here, so the picture shows both kinds.
  h.set("lw", "lw_point:35;hp_lv:2");
  place(std::make_shared<modules::swapMind::SwapMindChoseBox>(1, h), 120, 500);
  place(std::make_shared<modules::swapMind::SwapMindChoseBox>(2, hero(4, 3, 31)), 360, 500);
  // The fourth box stands at x 70 + 3 * 125 = 445, and the point lies 110 to the right and 165
  // below its corner.
  snap("team_comprehension.png", "speedPro", 70 + 375 + 110, 100 + 165);
  snap("team_swap_slot.png", "nameBg", 120 + 155, 500 + 80 + 5 + 2);
}
