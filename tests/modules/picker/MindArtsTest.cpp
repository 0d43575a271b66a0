// The attribute comprehension page through its host, on the stand-in's scenario "mind_arts": the
// hero row, the levels of each box, the raise checks and request, the pushes, the way to the swap
// and the place the tutorial points at.
#include <gtest/gtest.h>

#include "PickerFixture.h"
#include "core/MessageManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "modules/heroMind/HeroMind.h"
#include "modules/swapMind/SwapMind.h"
#include "platform/input/TouchProcessor.h"
#include "support/home/StubModules.h"
#include "support/net/Loopback.h"
#include "support/screen/ScreenCheck.h"

using core::ModuleManager;
using core::ModuleName;
using modules::heroMind::HeroMindUI;
using platform::Value;

namespace {

// Enters the page through ModuleManager, so that opening the swap, hiding the page and showing it
// again run through the real host. `ui` is the host's own view and has to be fetched again after
// each open().
class MindArtsTest : public testsupport::picker::PickerTest {
 protected:
  // The test's reference is dropped before the module is destroyed. The lookup may find nothing,
  // hence the check.
  void TearDown() override {
    ui.reset();
    if (auto m = ModuleManager::getModule(ModuleName::HERO_MIND, false)) m->destroy();
    PickerTest::TearDown();
  }
  // Textures are filled before the module is entered, because entering builds the view. Store
  // changes meant for the first drawing belong before this call.
  void open() {
    fillModuleTextures();
    ModuleManager::enterModule(ModuleName::HERO_MIND);
    auto h = host<modules::heroMind::HeroMind>(ModuleName::HERO_MIND);
    ASSERT_TRUE(h && h->view());
    ui = h->view();
  }
  // Lays the given fields over fixtureRole(). Before open() it sets the starting state; afterwards
  // it acts as a role push.
  void storeRole(std::initializer_list<std::pair<const char*, Value>> fields) {
    Value role = fixtureRole();
    for (const auto& [k, v] : fields) role.set(k, v);
    data::DataManager::setData("role_data", role);
  }
  // The order is level, bonus, need, for example {"1级", "+50", "41"}.
  std::vector<std::string> boxTexts(int i) {
    auto& b = *ui->_boxes[i];
    return {b._levelText->text(), b._valText->text(), b._needText->text()};
  }
  // The index follows the formation: 0 is 9001, 1 is 9002, 2 is 9003. Empty heads are not in
  // _headBoxArr and cannot be selected this way.
  void selectHead(int i) { press(*ui->_teamArea->_headBoxArr[i]); }
  std::shared_ptr<HeroMindUI> ui;
};

}  // namespace

TEST_F(MindArtsTest, TheRowShowsTheFormationInOrderThenEmptyHeadsUpToFive) {
  open();
  ASSERT_EQ(ui->_heroes.size(), 3u);
  EXPECT_EQ(ui->_heroes[0]["id"].toText(), "9001") << "the main hero first";
  EXPECT_EQ(ui->_heroes[1]["id"].toText(), "9002");
  EXPECT_EQ(ui->_heroes[2]["id"].toText(), "9003");
  ASSERT_EQ(ui->_teamArea->numChildren(), HeroMindUI::HEADS);
  for (int i = 0; i < HeroMindUI::HEADS; ++i) {
    auto head = ui->_teamArea->getChildAt(i);
    EXPECT_DOUBLE_EQ(head->x(), HeroMindUI::HEAD_STEP * i) << i;
    EXPECT_EQ(head->touchable(), i < 3) << i;
  }
}

TEST_F(MindArtsTest, AOneHeroFormationShowsTheMainHeroAndFourEmptyHeads) {
  for (const char* id : {"9002", "9003"}) {
    Value h = data::DataManager::getHeroDataById(Value(id)).clone();
    // Position "0" takes a hero out of the formation, which leaves 9001 alone. The change is made
    // on a clone and then stored.
    h.set("f_position", "0");
    data::DataManager::setHeroDataById(Value(id), h, false);
  }
  open();
  ASSERT_EQ(ui->_heroes.size(), 1u);
  EXPECT_EQ(ui->_teamArea->_headBoxArr.size(), 1u);
  for (int i = 1; i < HeroMindUI::HEADS; ++i) EXPECT_FALSE(ui->_teamArea->getChildAt(i)->touchable()) << i;
}

TEST_F(MindArtsTest, BoxesFollowTheSelectedHerosLevels) {
  open();
  // lw "0": level 0, no bonus, the level-1 need of each attribute (1, 3, 4, 2), no points.
  const char* needs[] = {"11", "13", "14", "12"};
  // The needs are listed in box order, not by attribute id: the last box is agility, id 2, so its
  // need of 12 comes after 14.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(boxTexts(i), (std::vector<std::string>{"0级", "+0", needs[i]})) << i;
    EXPECT_TRUE(ui->_boxes[i]->_canLevelUp) << "50 reaches " << needs[i];
  }
  EXPECT_EQ(ui->_pointText->text(), "0");
  EXPECT_TRUE(ui->_boxes[0]->_choseStat);

  selectHead(1);  // 9002: hp 1, attack 2, defence 0, agility 1, 30 points
  EXPECT_EQ(ui->_pointText->text(), "30");
  EXPECT_EQ(boxTexts(0), (std::vector<std::string>{"1级", "+50", "41"}));
  EXPECT_EQ(boxTexts(1), (std::vector<std::string>{"2级", "+12", "103"}));
  // The need of 103 is above the popularity of 50, while box 0 of the same hero needs only 41.
  EXPECT_FALSE(ui->_boxes[1]->_canLevelUp) << "the need in red";
  EXPECT_EQ(boxTexts(2), (std::vector<std::string>{"0级", "+0", "14"}));

  selectHead(2);  // 9003: every attribute at the table's last level
  // With no further level to pay for, the need reads 0 and counts as reached. The refusal for such
  // a box comes from the level check when the button is pressed.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(ui->_boxes[i]->_needText->text(), "0") << i;
    EXPECT_TRUE(ui->_boxes[i]->_canLevelUp) << i;
  }
}

TEST_F(MindArtsTest, RaisingSendsTheSelectedBoxAndTheHeroInstance) {
  open();
  selectHead(1);
  press(*ui->_boxes[3]->_bg);  // agility: attribute id 2
  EXPECT_TRUE(ui->_boxes[3]->_choseStat);
  EXPECT_FALSE(ui->_boxes[0]->_choseStat);
  (*server)->queueReply("03012", R"({"data":true})");
  press(*ui->_studyBtn);
  EXPECT_TRUE(barShown());
  ASSERT_TRUE(pumpUntil([&] { return !barShown(); })) << "the reply hides the bar";
  ASSERT_EQ(sent("03012").size(), 1u);
  const Value req = sent("03012")[0];
  // The message number splits into these two fields: 03012 is mod 3, act 12.
  EXPECT_EQ(req["mod"].toInt(), 3);
  EXPECT_EQ(req["act"].toInt(), 12);
  // The attribute's id is sent, not the box index, which is 3 here.
  EXPECT_EQ(req["attri"].toInt(), 2);
  EXPECT_EQ(req["hero_id"].toText(), "9002");
  EXPECT_TRUE(toasts().empty());
  // The lesson's event acts as the button.
  core::MessageManager::dispatch(HeroMindUI::GUIDE_STUDY);
  ASSERT_TRUE(pumpUntil([&] { return sent("03012").size() == 2; }));
}

TEST_F(MindArtsTest, RefusalsComeInTheirOrder) {
  struct Case {
    const char* what;
    Value popularity, level;
    int head;
    const char* toast;
  };
  // Case one has 10 against a need of 11. In case two 10 is below 41 and role level 1 is not above
  // the box's level 1, so both checks fail and the toast shows which runs first. In case three the
  // need is 0, so popularity passes and only the level can refuse.
  const Case cases[] = {
      {"popularity just below the need", Value("10"), Value("10"), 0, "声望不足，比武场可获得声望"},
      {"both short: popularity first", Value("10"), Value("1"), 1, "声望不足，比武场可获得声望"},
      {"level not above the box", Value("50"), Value("3"), 2, "领悟等级不能超过人物等级"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    storeRole({{"curr_popularity", c.popularity}, {"level", c.level}});
    open();
    selectHead(c.head);
    press(*ui->_studyBtn);
    EXPECT_EQ(toasts().back(), c.toast);
    EXPECT_FALSE(barShown());
    ui.reset();
    // The page is destroyed on each pass so that the next open() builds it afresh from the new
    // role.
    ModuleManager::getModule(ModuleName::HERO_MIND, false)->destroy();
  }
  // One wait after the loop covers all three passes, since any request they sent would still be in
  // the record.
  testnet::pumpFor(30);
  EXPECT_TRUE(sent("03012").empty());
}

TEST_F(MindArtsTest, ARolePushChangesThePopularityButNotTheBoxesColours) {
  open();
  storeRole({{"curr_popularity", "5"}});
  EXPECT_EQ(ui->_popularityText->text(), "5");
  // Popularity 5 is below the need of 11, yet the box keeps the state it was drawn with at 50.
  // Storing the hero again, even with the same data, is what makes it compare anew.
  EXPECT_TRUE(ui->_boxes[0]->_canLevelUp) << "colour and raise state kept";
  // The next hero push recolours.
  data::DataManager::setHeroDataById(Value("9001"), data::DataManager::getHeroDataById(Value("9001")));
  EXPECT_FALSE(ui->_boxes[0]->_canLevelUp);
}

TEST_F(MindArtsTest, TheSwapOpensFromLevelTenAndHidesThePageUntilItCloses) {
  storeRole({{"level", "9"}});
  open();
  press(*ui->_swapBtn);
  EXPECT_EQ(toasts(), (std::vector<std::string>{"转换功能10级开启"}));
  EXPECT_FALSE(ModuleManager::getModule(ModuleName::SWAP_MIND, false));
  ui.reset();
  // The page opened at level 9 must be gone before the level 10 part enters the module again.
  ModuleManager::getModule(ModuleName::HERO_MIND, false)->destroy();

  storeRole({{"level", "10"}});
  open();
  auto self = ModuleManager::getModule(ModuleName::HERO_MIND, false);
  press(*ui->_swapBtn);
  auto swap = host<modules::swapMind::SwapMind>(ModuleName::SWAP_MIND);
  ASSERT_TRUE(swap && swap->view());
  EXPECT_EQ(ui->_enterModName, ModuleName::SWAP_MIND);
  EXPECT_FALSE(self->isShow()) << "hidden once the swap showed";
  // Closing goes through the swap's own button, so the test covers the whole way back: the swap
  // module is gone, the page shows and takes touches, and _enterModName is cleared.
  press(*swap->view()->_closeBtn);
  EXPECT_FALSE(ModuleManager::getModule(ModuleName::SWAP_MIND, false));
  EXPECT_TRUE(self->isShow());
  EXPECT_TRUE(ui->touchable());
  EXPECT_TRUE(ui->_enterModName.empty());
}

TEST_F(MindArtsTest, ThePlusLeavesForTheArena) {
  open();
  press(*ui->_addBtn);
  EXPECT_EQ(ModuleManager::getCurrentModule()->Name(), "biwuchang.BiWuChang");
}

TEST_F(MindArtsTest, TheStudyButtonLiesWhereTheLessonPoints) {
  open();
  const platform::Rectangle quad{398, 728, 150, 60};
  EXPECT_TRUE(testsupport::expectInside(ui->_studyBtn, quad));
  for (const auto& other : {ui->_swapBtn, ui->_addBtn}) {
    const auto b = testsupport::stageBounds(*other);
    // Two rectangles overlap when, on both axes, each begins before the other ends. Neither the
    // swap button nor the plus may overlap the pointed area, or a tap there could hit the wrong
    // one.
    EXPECT_FALSE(b.x < quad.x + quad.width && quad.x < b.x + b.width && b.y < quad.y + quad.height && quad.y < b.y + b.height);
  }
  // This is the centre of the area: 398 + 150 / 2 = 473 and 728 + 60 / 2 = 758.
  stage->touches().tap(473, 758);
  ASSERT_TRUE(pumpUntil([&] { return sent("03012").size() == 1; }));
}
