// The defeat page: buttons at once, the sounds by their switches, the reward line, the move block,
// the level-banded shortcuts and their routes, and the deep links' waits.
#include <algorithm>

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/RouteWait.h"
#include "core/SoundName.h"
#include "data/SkillDB.h"
#include "events/ModuleMsgEvent.h"
#include "core/MessageManager.h"
#include "modules/fight/model/FightModel.h"
#include "modules/fight/view/victory/FightFailure.h"
#include "modules/fuben/model/FubenModel.h"
#include "modules/home/FeatureHooks.h"
#include "support/fight/ResultFixture.h"

namespace {

using core::ModuleManager;
using core::ModuleName;
using events::ModuleMsgEvent;
using modules::fight::FightFailure;
using modules::fight::FightModel;
using platform::Value;
using testsupport::ResultTest;
using M = FightModel;

// Each test sets a role level or dungeon node, sets a battle result, and only then shows the
// panel, because the page is filled from that state. After that it reads the page's controls or
// taps one and checks what was sent, opened or left waiting in RouteWait. The models, hooks and
// modules are reached through static accessors, so whatever a test puts in them lasts beyond a
// single page.
class DefeatPageTest : public ResultTest {
 protected:
  std::shared_ptr<FightFailure> page() const { return panel->failure(); }
  // Unless told otherwise, a loss is result value 4 from FROM_XIURU, an origin for which the tests
  // expect no move block.
  void showLost(const Value& a, const std::string& from = M::FROM_XIURU, int victory = 4) {
    setBattle(from, victory, a);
    showPanel();
  }
  std::vector<std::string> shownShortcuts() const {
    // Sorting by x gives the captions from left to right, whatever order the page keeps its
    // shortcuts in, so the result can be compared with the expected slots directly.
    std::vector<std::pair<double, std::string>> shown;
    for (const auto& s : page()->shortcuts())
      if (s.button->visible()) {
        EXPECT_TRUE(s.text->visible());
        shown.emplace_back(s.button->x(), s.caption);
      }
    std::sort(shown.begin(), shown.end());
    std::vector<std::string> out;
    for (auto& [x, c] : shown) out.push_back(c);
    return out;
  }
  // Searches hidden shortcuts too, so a caller has to choose a level that shows the one it taps.
  // An unknown caption throws, which fails the test at the cause.
  const FightFailure::Shortcut& shortcut(const std::string& caption) const {
    for (const auto& s : page()->shortcuts())
      if (s.caption == caption) return s;
    throw std::runtime_error("no shortcut " + caption);
  }
  // A dungeon node with a recommended move, its floor's third cell the final one.
  void dungeonNode(int tjSkill) {
    auto& fb = modules::fuben::FubenModel::getInstance();
    auto npc = std::make_shared<modules::fuben::FubenNpcVo>();
    npc->tjSkillId = tjSkill;
    // Replaces any earlier node 101, so a test may call this again to change only the move; 0
    // stands for a node without one.
    fb.NpcDB[101] = npc;
    fb.gridList = Value::array({Value::object({{"index", 1}, {"gridType", 1}}), Value::object({{"index", 2}, {"gridType", 2}}),
                                Value::object({{"index", 3}, {"gridType", 3}})});
  }
  void TearDown() override {
    auto& fb = modules::fuben::FubenModel::getInstance();
    // The dungeon model is shared by the process, so the node and cells are taken out before the
    // next test.
    fb.NpcDB.clear();
    fb.gridList = Value::array();
    ResultTest::TearDown();
  }
};

TEST_F(DefeatPageTest, ButtonsAtOnceAndTheDefeatSoundFollowsTheMusicSwitch) {
  core::SoundName::MusicVolume = 0;  // music off, sounds on
  showLost(award(0));
  EXPECT_TRUE(panel->replayButton()->visible());
  EXPECT_TRUE(panel->closeButton()->visible());
  EXPECT_DOUBLE_EQ(page()->y(), -30);
  runFor(1.5);
  // The sound is still started with the music off: one voice exists, but at volume 0. Checking the
  // count first tells a muted sound from one that was never played.
  const auto lost = audio->voicesOf(std::string(core::SoundName::Failure));
  ASSERT_EQ(lost.size(), 1u);
  EXPECT_NEAR(lost[0]->volume, 0, 1e-9);

  // The same panel is shown again for a win, so this also checks that the defeat page left on it
  // before is taken off.
  setBattle(M::FROM_XIURU, 1, award(1));
  showPanel();
  EXPECT_EQ(page()->parent(), nullptr);
  runFor(1.5);
  const auto won = audio->voicesOf(std::string(core::SoundName::Victory));
  ASSERT_EQ(won.size(), 1u);
  // MusicVolume is still 0 here, so a loud voice shows that the victory sound does not follow the
  // music switch as the defeat sound does.
  EXPECT_GT(won[0]->volume, 0.9);
  // A defeat never sends the award's notices.
  setBattle(M::FROM_XIURU, 5, award(0));
  // Drops whatever the win above sent, so that only messages from this defeat are counted.
  bus.clear();
  showPanel();
  runFor(2);
  EXPECT_TRUE(heard(ModuleMsgEvent::PUBLIC_MSG).empty());
}

TEST_F(DefeatPageTest, PictureByResultValue) {
  for (int v : {4, 5, 6}) {
    showLost(award(0), M::FROM_XIURU, v);
    ASSERT_TRUE(page()->picture()->texture());
    EXPECT_TRUE(page()->picture()->visible());
    EXPECT_DOUBLE_EQ(page()->picture()->width(), 300);
  }
  // Follows directly on value 6, so the picture shown for that value has to be hidden again, not
  // just left unset.
  showLost(award(0), M::FROM_XIURU, 9);
  EXPECT_FALSE(page()->picture()->visible());
}

TEST_F(DefeatPageTest, LevelBandsFillTheSlots) {
  // The levels are the two sides of each boundary: 9 and 10, 15 and 16, 20 and 21, 39 and 40. The
  // captions stand in their order from left to right.
  const std::vector<std::pair<int, std::vector<std::string>>> bands = {
      {9, {"装备强化"}},
      {10, {"侠客上阵", "装备强化", "属性领悟"}},
      {15, {"侠客上阵", "装备强化", "属性领悟"}},
      {16, {"侠客上阵", "装备强化", "英雄录升级"}},
      {20, {"侠客上阵", "装备强化", "英雄录升级"}},
      {21, {"侠客上阵", "装备强化", "宝石镶嵌"}},
      {39, {"侠客上阵", "装备强化", "宝石镶嵌"}},
      {40, {"装备强化", "属性领悟", "英雄录升级"}},
  };
  // One page serves all the levels in turn, so a shortcut left visible from the band before would
  // show up as an extra caption.
  for (const auto& [level, want] : bands) {
    SCOPED_TRACE(level);
    setRole(level);
    showLost(award(0));
    EXPECT_EQ(shownShortcuts(), want);
    // The first visible shortcut must sit in the first slot. At level 9 "装备强化" stands alone there,
    // while at level 10 it moves behind "侠客上阵", so positions can't be fixed per shortcut.
    EXPECT_DOUBLE_EQ(shortcut(want[0]).button->x(), FightFailure::kSlotX);
  }
}

TEST_F(DefeatPageTest, MoveBlockOnlyForALostDungeonFinalCellWithAMove) {
  data::SkillDB::getInstance().parse(FightTest::fixture("tables/t01_hero_skill.json"));
  dungeonNode(11);
  struct Case {
    const char* name;
    const char* from;
    int cell, tj;
    bool shown;
  };
  // Only the first case meets every condition; each other case breaks just one of them: the cell,
  // the move or the origin. Cell 9 is not in the three-cell list and must hide the block without
  // failing.
  const std::vector<Case> cases = {{"final cell", M::FROM_FUBEN_MONSTER, 3, 11, true},
                                   {"another cell", M::FROM_FUBEN_MONSTER, 2, 11, false},
                                   {"no move", M::FROM_FUBEN_MONSTER, 3, 0, false},
                                   {"a stage", M::FROM_NORMAL, 3, 11, false},
                                   {"the tower", M::FROM_SHILIANTA, 3, 11, false},
                                   {"no such cell", M::FROM_FUBEN_MONSTER, 9, 11, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dungeonNode(c.tj);
    setBattle(c.from, 4, award(0));
    // Set after setBattle and before showPanel, as the cell has to be in the model when the page
    // decides on the block.
    FightModel::getInstance().fubenGridIndex = c.cell;
    showPanel();
    EXPECT_EQ(page()->moveBlock()->visible(), c.shown);
    // The improve block moves up into the place of the move block when that is hidden, so no gap
    // is left.
    EXPECT_DOUBLE_EQ(page()->improveBlock()->y(), c.shown ? FightFailure::kImproveBelowMove : FightFailure::kMoveTop);
    if (c.shown) {
      const auto skill = data::SkillDB::getInstance().get(11);
      ASSERT_TRUE(skill);
      EXPECT_EQ(page()->moveIcon()->sourcePath(), "./Images/fightSkill/" + skill->ico + ".png");
    }
  }
}

TEST_F(DefeatPageTest, PrestigeReplacesExperienceWhenPresent) {
  struct Case {
    Value fame;
    bool prestige;
  };
  // Missing, "0" and 0 all count as no prestige; only "12" swaps the captions. Text and number
  // forms are both tried for zero.
  for (const auto& c : std::vector<Case>{{Value(), false}, {Value("0"), false}, {Value(0), false}, {Value("12"), true}}) {
    SCOPED_TRACE(c.fame.toText());
    Value a = award(0);
    // Setting an undefined value might still leave the key in place, so the missing case removes
    // it.
    if (c.fame.isUndefined()) a.remove("popularity");
    else a.set("popularity", c.fame);
    showLost(a);
    EXPECT_EQ(page()->fameCaption()->visible(), c.prestige);
    EXPECT_EQ(page()->expCaption()->visible(), !c.prestige);
    EXPECT_EQ(page()->expValue()->visible(), !c.prestige);
    if (c.prestige) {
      EXPECT_EQ(page()->fameValue()->text(), "12");
    }
    EXPECT_EQ(page()->silverValue()->text(), "100");
    // The experience text is filled in even in the prestige case, where only its visibility is
    // turned off.
    EXPECT_EQ(page()->expValue()->text(), "50");
  }
  // Closing empties the values.
  tap(*panel->closeButton());
  // The panel has just been closed, and both values fall back to "0", so the next page can't
  // briefly show the old reward.
  EXPECT_EQ(page()->expValue()->text(), "0");
  EXPECT_EQ(page()->silverValue()->text(), "0");
}

TEST_F(DefeatPageTest, PlainShortcutsLeaveSwitchAndShowTheHud) {
  // Makes sure the bottom menu is available before the taps, since its show is the last step
  // expected in the order below.
  ASSERT_TRUE(ModuleManager::getModule(ModuleName::BOTTOMMENU));
  struct Case {
    int level;
    const char* caption;
    std::string target;
    Value args;
  };
  // The levels are ones whose band offers the caption: 9, 30 and 12. An undefined args value means
  // the target must receive no keys at all.
  const std::vector<Case> cases = {
      {9, "装备强化", ModuleName::EQUIP, Value::object({{"page", 0}})},
      {30, "宝石镶嵌", ModuleName::GEM, Value::object({{"page", 0}, {"heroId", nullptr}, {"itemId", 0}})},
      {12, "属性领悟", ModuleName::BUDDHIST, Value()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    setRole(c.level);
    showLost(award(0));
    // Both records are emptied after the page is up, so the order compared below holds only what
    // the tap causes.
    log_->clear();
    bus.clear();
    tap(*shortcut(c.caption).button);
    // The battle is left first, then the target is shown and switched to, and the bottom menu
    // comes back last. The whole list is compared, so an extra step fails as well.
    const std::vector<std::string> want = {ModuleMsgEvent::FIGHT_EXIT, "show:" + c.target, "switch:" + c.target,
                                           "show:bottommenu.BottomMenu"};
    EXPECT_EQ(order(), want);
    auto target = testsupport::recording(c.target);
    ASSERT_TRUE(target);
    // The framework adds its own "switchModule" mark to what it hands over.
    std::vector<std::string> keys;
    const Value got = target->opens.back();
    if (got.isObject())
      for (const auto& k : got.keys())
        if (k != "switchModule") keys.push_back(k);
    // Compares the full key list, so a surplus argument fails and not only a missing one.
    EXPECT_EQ(keys, c.args.isObject() ? c.args.keys() : std::vector<std::string>{});
    if (c.args.isObject()) {
      for (const auto& k : c.args.keys()) {
        // A strict comparison keeps types apart: a page of "0" would not pass for 0, nor a missing
        // heroId for null.
        EXPECT_TRUE(got[k].strictEquals(c.args[k])) << k;
      }
    }
    // Leaving through a shortcut must not also send the fight result message.
    EXPECT_TRUE(heard(ModuleMsgEvent::FIGHT_RESULT).empty());
  }
}

TEST_F(DefeatPageTest, TeamLinkChangesThePageAfterTheRolePageShows) {
  setRole(12);
  showLost(award(0));
  tap(*shortcut("侠客上阵").button);
  // The hero module is already current at this point, yet the page change has to wait; sent now,
  // it would come before the page has reported itself shown.
  EXPECT_TRUE(heard(ModuleMsgEvent::CHILD_MOD_CHANGE_PAGE).empty());
  EXPECT_EQ(ModuleManager::getCurrentModule()->Name(), ModuleName::HERO);
  // The event name is matched letter by letter, so its spelling must stay the same as the
  // sender's.
  core::MessageManager::dispatch("show_compleate");
  const auto page = heard(ModuleMsgEvent::CHILD_MOD_CHANGE_PAGE);
  ASSERT_EQ(page.size(), 1u);
  EXPECT_EQ(page[0].args[0]["page"].toText(), "team.Team");
  EXPECT_EQ(page[0].args[0]["id"].toInt(), 1);
  // The wait is used up by its one firing, so a later show can't change the page again.
  EXPECT_FALSE(core::RouteWait::pending());
}

TEST_F(DefeatPageTest, HeroBookLinkDecidesAtTheTemplesChildPage) {
  for (const auto& [child, enters] : std::vector<std::pair<std::string, bool>>{
           {"heroVisit.HeroVisit", true}, {"getToken.GetToken", false}}) {
    SCOPED_TRACE(child);
    // The previous pass ends in the temple, so each pass first goes elsewhere to make the shortcut
    // enter it anew.
    ModuleManager::switchModule(ModuleName::HERO);
    // The hook holds its own copy of the name, which stays valid after this pass's variable is
    // gone.
    modules::home::FeatureHooks::heroTempleChildPage = [c = child] { return c; };
    setRole(18);
    showLost(award(0));
    bus.clear();
    log_->clear();
    auto before = testsupport::recording("heroBook.HeroBook");
    // The recording keeps its opens across passes, so the count before the tap is subtracted
    // later. The module may not exist yet, which counts as zero.
    const std::size_t opened = before ? before->opens.size() : 0;
    tap(*shortcut("英雄录升级").button);
    // The temple's own "mod_show" has come; the child page's decides.
    EXPECT_TRUE(heard(ModuleMsgEvent::CHILD_MOD_CHANGE).empty());
    EXPECT_TRUE(core::RouteWait::pending());
    core::MessageManager::dispatch(ModuleMsgEvent::MOD_SHOW);
    // The wait ends in both cases: a different child page cancels the link and does not leave it
    // waiting for the next show.
    EXPECT_FALSE(core::RouteWait::pending());
    EXPECT_EQ(heard(ModuleMsgEvent::CHILD_MOD_CHANGE).size(), enters ? 1u : 0u);
    auto book = testsupport::recording("heroBook.HeroBook");
    EXPECT_EQ((book ? book->opens.size() : 0) - opened, enters ? 1u : 0u);
    if (enters) {
      EXPECT_EQ(heard(ModuleMsgEvent::CHILD_MOD_CHANGE)[0].args[0].toText(), "heroBook.HeroBook");
    }
    EXPECT_EQ(ModuleManager::getCurrentModule()->Name(), ModuleName::HERO_TEMPLE);
  }
}

TEST_F(DefeatPageTest, MoveLinkWaitsForTheRolePage) {
  data::SkillDB::getInstance().parse(FightTest::fixture("tables/t01_hero_skill.json"));
  dungeonNode(11);
  setBattle(M::FROM_FUBEN_MONSTER, 4, award(0));
  FightModel::getInstance().fubenGridIndex = 3;
  const auto skill = data::SkillDB::getInstance().get(11);
  ASSERT_TRUE(skill);
  // The icon needs a real picture at its path before the panel shows, or the wait for isLoaded
  // below would run out.
  app->write("Images/fightSkill/" + skill->ico + ".png", testsupport::makePng(90, 90, 0x40A040ffu));
  ASSERT_TRUE(ModuleManager::getModule(ModuleName::BOTTOMMENU));
  showPanel();
  ASSERT_TRUE(page()->moveBlock()->visible());
  ASSERT_TRUE(pumpUntil([&] { return page()->moveIcon()->isLoaded(); }));
  bool ready = false;
  std::string child;
  // Both hooks refer to the test's locals, so setting ready later changes what the page link sees,
  // and the entered module's name arrives in child.
  modules::home::FeatureHooks::roleViewReady = [&] { return ready; };
  modules::home::FeatureHooks::setRoleEnterModName = [&](const std::string& s) { child = s; };
  log_->clear();
  tap(*page()->moveIcon());
  ASSERT_FALSE(order().empty());
  EXPECT_EQ(order().front(), ModuleMsgEvent::FIGHT_EXIT);
  EXPECT_EQ(order().back(), "show:bottommenu.BottomMenu");
  core::MessageManager::dispatch(ModuleMsgEvent::MOD_SHOW);
  // The role page has been shown but is not ready, so this show must neither use up the wait nor
  // enter the child.
  EXPECT_TRUE(core::RouteWait::pending());
  EXPECT_TRUE(child.empty());
  // Only the flag changes between the two shows, which proves that readiness is what releases the
  // link.
  ready = true;
  core::MessageManager::dispatch(ModuleMsgEvent::MOD_SHOW);
  EXPECT_EQ(child, "actionSkill.ActionSkill");
  auto moves = testsupport::recording("actionSkill.ActionSkill");
  ASSERT_TRUE(moves);
  EXPECT_EQ(moves->opens.size(), 1u);
}

TEST_F(DefeatPageTest, ALinkThatHasNotFiredNeverFiresIntoALaterVisit) {
  bool ready = false;
  modules::home::FeatureHooks::roleViewReady = [&] { return ready; };
  setRole(12);
  showLost(award(0));
  tap(*shortcut("侠客上阵").button);
  // Leaving for another module before the link has fired must drop it at once, as the next line
  // checks, not only when the role page comes back.
  ModuleManager::switchModule(ModuleName::EQUIP);
  EXPECT_FALSE(core::RouteWait::pending());
  ModuleManager::switchModule(ModuleName::HERO);
  // Everything the link was waiting for is now supplied, readiness and both show events, so
  // silence can only mean that it was dropped.
  ready = true;
  core::MessageManager::dispatch("show_compleate");
  core::MessageManager::dispatch(ModuleMsgEvent::MOD_SHOW);
  EXPECT_TRUE(heard(ModuleMsgEvent::CHILD_MOD_CHANGE_PAGE).empty());
}

}  // namespace

namespace {

// The page as drawn: the defeat picture at the top, three shortcut pictures side by side; a PNG
// of the frame goes to the test output.
TEST_F(DefeatPageTest, DrawnPictureAndShortcuts) {
  // Level 40 is the last band and shows three shortcuts, the number counted at the end.
  setRole(40);
  showLost(award(0), M::FROM_XIURU, 5);
  auto snap = render->snap();
  ASSERT_TRUE(snap && snap->ok());
  const auto centre = [&](const platform::DisplayObject& o) {
    // Bounds are taken in stage coordinates, so the middle is also the pixel in the snapshot: x
    // 100 and width 60 read column 130.
    const auto b = o.getBounds(&render->stage());
    return snap->at(static_cast<int>(b.x + b.width / 2), static_cast<int>(b.y + b.height / 2));
  };
  EXPECT_TRUE(centre(*page()->picture()).near(0x802020, 8)) << centre(*page()->picture()).text();
  int drawn = 0;
  for (const auto& s : page()->shortcuts())
    if (s.button->visible()) {
      EXPECT_TRUE(centre(*s.button).near(0x2040A0, 8)) << s.caption;
      ++drawn;
    }
  // Without the count, a page with no visible shortcut would skip the colour checks and pass.
  EXPECT_EQ(drawn, 3);
  EXPECT_TRUE(render->renderer().savePng(testsupport::outputPath("result_defeat_page.png")));
}

}  // namespace
