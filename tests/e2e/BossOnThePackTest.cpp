// The boss event on the generated pack against the stand-in (scenario "boss"), by taps on the
// virtual clock: home, the activity button to the tower's ready screen, the boss tab to the event's
// ready screen, its rules page, the join to the battle screen with the live top list, a pushed hit
// with its slash and rising text, and an attack played to its last wave over the hidden event; then
// a lost battle's result panel, the revive wait, a player fight over the hidden event, the
// event-won panel and its way home.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/SkillDB.h"
#include "modules/activity/guangmingding/Failure.h"
#include "modules/activity/guangmingding/GuangMingDing.h"
#include "modules/activity/guangmingding/view/BattleUI.h"
#include "modules/activity/guangmingding/model/GMDModel.h"
#include "modules/activity/guangmingding/view/GmdUI.h"
#include "modules/activity/menu/ActivityMenu.h"
#include "modules/activity/guangmingding/view/PlayerItem.h"
#include "modules/activity/guangmingding/view/PlayerList.h"
#include "modules/activity/guangmingding/view/Victory.h"
#include "modules/fight/view/FightOverUI.h"
#include "modules/fight/view/FightUI.h"
#include "modules/activity/guangmingding/view/ReadyUI.h"
#include "modules/activity/guangmingding/view/RuleUI.h"
#include "modules/activity/guangmingding/view/TopUI.h"
#include "modules/activity/shilianta/ShiLianTa.h"
#include "modules/activity/shilianta/view/ReadyUI.h"
#include "modules/activity/shilianta/view/ShiLianTaUI.h"
#include "modules/fight/Fight.h"
#include "modules/home/Home.h"
#include "modules/fight/model/FightModel.h"
#include "platform/value/Json.h"
#include "support/fight/FightFixture.h"
#include "support/pack/ClientOnThePack.h"
#include "support/screen/ScreenCheck.h"
#include "support/standin/StandinHarness.h"

using core::ModuleManager;
using core::ModuleName;
using platform::Value;

namespace {

// What the screen check finds on this road that waits for its mend (each names the fault).
const std::vector<testsupport::Allow> kScreenFaults = {
    {R"~(text "当前关卡:第3关" at * overlaps text "30")~",
     R"~(Every screen laid out for a player: text "当前关卡:第3关" and text "30" overlap)~"},
    {R"~(text "当前关卡:第3关" at * overlaps text "50")~",
     R"~(Every screen laid out for a player: text "当前关卡:第3关" and text "50" overlap)~"},
    {R"~(text "上次单次伤害:356" at * overlaps text "30")~",
     R"~(Every screen laid out for a player: text "上次单次伤害:356" and text "30" overlap)~"},
    {R"~(text "上次单次伤害:356" at * overlaps text "50")~",
     R"~(Every screen laid out for a player: text "上次单次伤害:356" and text "50" overlap)~"},
    {R"~(text "光明顶·第一关" (gateTitle) at * covered by headBorder)~",
     R"~(Every screen laid out for a player: text "光明顶·第一关" (gateTitle) is covered by headBorder)~"},
    {R"~(playerItem at * lands on image in Chat)~",
     R"~(HUD compaction: a tap on playerItem lands on image in Chat)~"},
    {R"~(text "21" at * overlaps text "对手1" (playerName))~",
     R"~(Every screen laid out for a player: text "21" and text "对手1" (playerName) overlap)~"},
    {R"~(text "22" at * overlaps text "对手2" (playerName))~",
     R"~(Every screen laid out for a player: text "22" and text "对手2" (playerName) overlap)~"},
    {R"~(text "23" at * overlaps text "对手3" (playerName))~",
     R"~(Every screen laid out for a player: text "23" and text "对手3" (playerName) overlap)~"},
    {R"~(text "24" at * overlaps text "对手4" (playerName))~",
     R"~(Every screen laid out for a player: text "24" and text "对手4" (playerName) overlap)~"},
    {R"~(text "25" at * overlaps text "对手5" (playerName))~",
     R"~(Every screen laid out for a player: text "25" and text "对手5" (playerName) overlap)~"},
    {R"~(gmdBattleUI at * lands on OverPanel)~",
     R"~(Every screen laid out for a player: a tap on gmdBattleUI lands on OverPanel)~"},
    {R"~(sprite in gmdBattleUI at * lands on OverPanel)~",
     R"~(Every screen laid out for a player: a tap on sprite in gmdBattleUI lands on OverPanel)~"},
    {R"~(guwu at * lands on OverPanel)~",
     R"~(Every screen laid out for a player: a tap on guwu lands on OverPanel)~"},
    {R"~(refreshBtn at * lands on OverPanel)~",
     R"~(Every screen laid out for a player: a tap on refreshBtn lands on OverPanel)~"},
    {R"~(lijifuhuo at * lands on OverPanel)~",
     R"~(Every screen laid out for a player: a tap on lijifuhuo lands on OverPanel)~"},
    {R"~(gobackBtn at * lands on OverPanel)~",
     R"~(Every screen laid out for a player: a tap on gobackBtn lands on OverPanel)~"},
    {R"~(text "光明顶·第一关" (gateTitle) at * overlaps text "恭喜 正派 阵营获得阵营奖\n其盟主 萧远山 获得最佳盟主奖\n\n段誉完成了最后一击")~",
     R"~(Every screen laid out for a player: text "光明顶·第一关" (gateTitle) and text "恭喜 正派 阵营获得阵营奖\n其盟主 萧远山 获得最佳盟主奖\n\n段誉完成了最后一击" overlap)~"},
    {R"~(text "伤害:75%" at * overlaps text "恭喜 正派 阵营获得阵营奖\n其盟主 萧远山 获得最佳盟主奖\n\n段誉完成了最后一击")~",
     R"~(Every screen laid out for a player: text "伤害:75%" and text "恭喜 正派 阵营获得阵营奖\n其盟主 萧远山 获得最佳盟主奖\n\n段誉完成了最后一击" overlap)~"},
    {R"~(text "伤害:25%" at * overlaps text "恭喜 正派 阵营获得阵营奖\n其盟主 萧远山 获得最佳盟主奖\n\n段誉完成了最后一击")~",
     R"~(Every screen laid out for a player: text "伤害:25%" and text "恭喜 正派 阵营获得阵营奖\n其盟主 萧远山 获得最佳盟主奖\n\n段誉完成了最后一击" overlap)~"},
    {R"~(text "1.萧远山 12.5%(正)\n2.<b>无名</b> 8%(邪)\n3.段誉 3.2%(正)" (topList) at * overlaps text "恭喜 正派 阵营获得阵营奖\n其盟主 萧远山 获得最佳盟主奖\n\n段誉完成了最后一击")~",
     R"~(Every screen laid out for a player: text "1.萧远山 12.5%(正)\n2.<b>无名</b> 8%(邪)\n3.段誉 3.2%(正)" (topList) and text "恭喜 正派 阵营获得阵营奖\n其盟主 萧远山 获得最佳盟主奖\n\n段誉完成了最后一击" overlap)~"},
    {R"~(text "1.萧远山 12.5%(正)\n2.<b>无名</b> 8%(邪)\n3.段誉 3.2%(正)" (topList) at * overlaps text "呵呵，萧远山 居功置伟 ，占据排行榜前三名")~",
     R"~(Every screen laid out for a player: text "1.萧远山 12.5%(正)\n2.<b>无名</b> 8%(邪)\n3.段誉 3.2%(正)" (topList) and text "呵呵，萧远山 居功置伟 ，占据排行榜前三名" overlap)~"},
};


namespace gmd = modules::activity::guangmingding;
namespace slt = modules::activity::shilianta;

class BossOnThePack : public testsupport::ClientOnThePackTest {
 protected:
  BossOnThePack() : ClientOnThePackTest("boss") {}
  void TearDown() override {
    modules::fight::Fight::fightCtrl.reset();
    gmd::GuangMingDing::assetManager().purge();
    slt::ShiLianTa::assetManager().purge();
    ClientOnThePackTest::TearDown();
    // The run's singletons outlive the shell.
    gmd::GMDModel::getInstance().clear();
    gmd::Failure::isPass = gmd::Failure::isAllPass = false;
    modules::activity::menu::ActivityMenu::_initBtnName = "shilianta";
  }

  static std::shared_ptr<gmd::GuangMingDing> boss() {
    return std::dynamic_pointer_cast<gmd::GuangMingDing>(ModuleManager::getModule(ModuleName::GMD, false));
  }
  static std::shared_ptr<slt::ShiLianTa> tower() {
    return std::dynamic_pointer_cast<slt::ShiLianTa>(ModuleManager::getModule(ModuleName::SHILIANTA, false));
  }
  static std::shared_ptr<modules::fight::Fight> fight() {
    return std::dynamic_pointer_cast<modules::fight::Fight>(ModuleManager::getModule(ModuleName::FIGHT, false));
  }
  static platform::DisplayObjectPtr byName(const platform::DisplayObjectPtr& o, const std::string& name) {
    if (!o) return nullptr;
    if (o->name() == name && o->visible()) return o;
    auto c = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(o);
    for (int i = 0; c && i < c->numChildren(); ++i)
      if (auto f = byName(c->getChildAt(i), name)) return f;
    return nullptr;
  }
  static std::shared_ptr<modules::fight::FightOverUI> overPanel() {
    auto f = fight();
    return f && f->fightUI ? f->fightUI->fightOverUI() : nullptr;
  }
  // Home, the activity button, the boss tab and the join: the battle screen with its top list.
  void toBattleScreen() {
    loginByTaps();
    ASSERT_TRUE(shown(ModuleName::HOME)) << current();
    ASSERT_TRUE(reach([] { return !modules::fight::Fight::assetManager().isLoading(); }));
    if (!data::SkillDB::getInstance().get(11))
      data::SkillDB::getInstance().parse(testsupport::FightTest::fixture("tables/t01_hero_skill.json"));
    tap(byName(stage().shared(), "wulinBtn"));
    ASSERT_TRUE(becomesCurrent(ModuleName::SHILIANTA)) << current();
    ASSERT_TRUE(reach([] { return tower() && tower()->view() && tower()->view()->ready(); }));
    tap(byName(stage().shared(), "guangmingding"));
    ASSERT_TRUE(becomesCurrent(ModuleName::GMD)) << current();
    ASSERT_TRUE(reach([] { return boss()->view() && boss()->view()->ready(); }));
    pumpFor(400);
    tap(boss()->view()->ready()->startBtn);
    ASSERT_TRUE(reach([] { return boss()->view()->battle() != nullptr; }));
    auto battle = boss()->view()->battle();
    ASSERT_TRUE(reach([&] { return !battle->topUI->list->text().empty() && !battle->playerList->rows.empty(); }));
    pumpFor(400);
  }
  std::size_t sent(const std::string& id) const { return standin_->server().log().requests(id).size(); }
  void step(const std::string& module, const std::string& png, std::vector<std::string> textures,
            std::vector<std::string> texts, bool battle = false,
            std::vector<platform::DisplayObjectPtr> uses = {}) {
    testsupport::ScreenStep s;
    s.uses = std::move(uses);
    s.module = module;
    if (battle) {
      s.hidden = {module};
      s.shown = {ModuleName::FIGHT};
    }
    s.textures = std::move(textures);
    s.texts = std::move(texts);
    s.managers = {&gmd::GuangMingDing::assetManager(), &slt::ShiLianTa::assetManager(),
                  &modules::fight::Fight::assetManager(), &core::Global::assetManager()};
    s.png = png;
    EXPECT_TRUE(testsupport::screenStep(render_->renderer(), stage(), testsupport::allowing(s, kScreenFaults)));
  }
};

}  // namespace

TEST_F(BossOnThePack, ReadyRulesJoinHitAndABossBattleByTaps) {
  loginByTaps();
  ASSERT_TRUE(shown(ModuleName::HOME)) << current();
  ASSERT_TRUE(reach([] { return !modules::fight::Fight::assetManager().isLoading(); }));
  if (!data::SkillDB::getInstance().get(11))
    data::SkillDB::getInstance().parse(testsupport::FightTest::fixture("tables/t01_hero_skill.json"));

  // 1. The activity button: the tower's ready screen; the boss tab: the event's ready screen.
  tap(byName(stage().shared(), "wulinBtn"));
  ASSERT_TRUE(becomesCurrent(ModuleName::SHILIANTA)) << current();
  ASSERT_TRUE(reach([] { return tower() && tower()->view() && tower()->view()->ready(); }));
  step(ModuleName::SHILIANTA, "boss_tower_ready.png", {"readyBg"}, {});
  tap(byName(stage().shared(), "guangmingding"));
  ASSERT_TRUE(becomesCurrent(ModuleName::GMD)) << current();
  ASSERT_TRUE(reach([] { return boss()->view() && boss()->view()->ready(); }));
  pumpFor(400);
  step(ModuleName::GMD, "boss_ready.png", {"bg1", "zheng"}, {"已开启", "每天20:00开放"}, false,
       {boss()->view()->ready()->detailBtn});

  // 2. The rules page and back.
  tap(boss()->view()->ready()->detailBtn);
  ASSERT_TRUE(reach([] { return boss()->view()->rule() && !boss()->view()->rule()->text->text().empty(); }));
  pumpFor(400);
  step(ModuleName::GMD, "boss_rules.png", {"AC_Arrow"}, {"活动规则"}, false, {boss()->view()->rule()->closeBtn});
  EXPECT_NE(boss()->view()->rule()->text->text().find("活动每天20:00开放"), std::string::npos);
  tap(boss()->view()->rule()->closeBtn);
  ASSERT_TRUE(reach([] { return boss()->view()->ready()->parent() != nullptr; }));

  // 3. The join: the battle screen with the live top list.
  tap(boss()->view()->ready()->startBtn);
  ASSERT_TRUE(reach([&] { return sent("04070") == 1; }));
  ASSERT_TRUE(reach([] { return boss()->view()->battle() != nullptr; }));
  auto battle = boss()->view()->battle();
  ASSERT_TRUE(reach([&] { return !battle->topUI->list->text().empty(); }));
  pumpFor(400);
  step(ModuleName::GMD, "boss_battle.png", {"bg2", "boss1", "paihang"}, {"光明顶·第一关"});
  EXPECT_NE(battle->topUI->list->text().find("萧远山"), std::string::npos);

  // 4. A hit of the same gate: the slash and the rising text.
  Value hit = Value::object({{"data", Value::object({{"blood_number", 3}, {"boss_name", "光明顶·第一关"},
                                                     {"faction_1_hurt", 3100}, {"faction_2_hurt", 1000},
                                                     {"curr_hp", 80000}, {"sum_hp", 90000}, {"node_order", 1},
                                                     {"user_name", "萧远山"}, {"hurtHP", 10000}})}});
  ASSERT_GT(standin_->server().push("04071", platform::json::stringify(hit)), 0);
  ASSERT_TRUE(reach([&] { return battle->getChildByName("bossHurtEffect") != nullptr; }));
  pumpFor(100);
  step(ModuleName::GMD, "boss_hit.png", {"bossEct3"}, {"萧远山  -10000"});
  pumpFor(2000);

  // 5. The attack with a boss battle queued: played over the hidden event, then the result panel.
  auto reply = testsupport::BattleFixtures::withAward(modules::fight::FightModel::FROM_GMD);
  standin_->server().queueReply("04061", platform::json::stringify(reply));
  tap(battle->attackBtn);
  ASSERT_TRUE(reach([&] { return sent("04061") == 1; }));
  ASSERT_TRUE(reach([] { return fight() && fight()->isShow() && !boss()->isShow(); })) << current();
  EXPECT_EQ(current(), ModuleName::GMD);
  pumpFor(1500);
  step(ModuleName::GMD, "boss_fight.png", {}, {}, true);
  ASSERT_TRUE(reach([] { return fight()->failure != nullptr; }));
  auto panel = std::dynamic_pointer_cast<gmd::Failure>(fight()->failure);
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->parent(), core::Layer3DManager::getInstance().alertLayer().get());
  EXPECT_EQ(panel->x(), 5);
  EXPECT_EQ(panel->y(), 72);
  // Filled by the result, and once more when its picture came in, if it was not in yet.
  EXPECT_TRUE(panel->bg) << "built with its backdrop";
  EXPECT_LE(panel->filled, 2);
}

TEST_F(BossOnThePack, LiveListFightResultPlayerFightAndVictoryByTaps) {
  toBattleScreen();
  if (HasFatalFailure()) return;
  auto battle = boss()->view()->battle();
  // 1. The battle screen with the live list, the inspire panel and the opponents.
  step(ModuleName::GMD, "boss2_battle.png", {"bg2", "paihang", "guwu", "heroNull"}, {"挑战次数：3"});

  // 2. A lost boss battle played to its last wave, then the result panel.
  auto lost = testsupport::BattleFixtures::lost(5);
  lost["battle_data"].set("battleAward", testsupport::BattleFixtures::award(modules::fight::FightModel::FROM_GMD));
  standin_->server().queueReply("04061", platform::json::stringify(lost));
  tap(battle->attackBtn);
  ASSERT_TRUE(reach([] { return fight() && fight()->isShow() && !boss()->isShow(); })) << current();
  ASSERT_TRUE(reach([] {
    auto p = std::dynamic_pointer_cast<gmd::Failure>(fight()->failure);
    return p && p->bg && p->okBtn->stage();
  }));
  auto panel = std::dynamic_pointer_cast<gmd::Failure>(fight()->failure);
  pumpFor(300);
  step(ModuleName::GMD, "boss2_failure.png", {"OverPanel", "failure"}, {"单次伤害:"}, true);

  // 3. OK: the battle screen in its revive wait.
  tap(panel->okBtn);
  ASSERT_TRUE(reach([&] { return boss()->isShow() && battle->waiting(); }));
  EXPECT_EQ(gmd::GMDModel::getInstance().reliveTime, 60);
  EXPECT_GE(battle->secondsLeft(), 55);
  pumpFor(300);
  step(ModuleName::GMD, "boss2_wait.png", {"lijifuhuo"}, {battle->waitText->text()});

  // 4. A player fight over the hidden event; its close brings the wait back at its full length.
  standin_->server().queueReply("04069", platform::json::stringify(testsupport::FightTest::fixture("socket/04069.json")));
  tap(battle->playerList->rows[0]);
  ASSERT_TRUE(reach([&] { return sent("04069") == 1; }));
  ASSERT_TRUE(reach([] { return fight() && fight()->isShow() && !boss()->isShow(); })) << current();
  pumpFor(1500);
  step(ModuleName::GMD, "boss2_player_fight.png", {}, {}, true);
  ASSERT_TRUE(reach([] {
    auto p = overPanel();
    return p && p->closeButton()->visible() && p->closeButton()->stage();
  }));
  const int beforeClose = battle->secondsLeft();
  EXPECT_LT(beforeClose, 58) << "the wait ran during the player fight";
  EXPECT_TRUE(battles_->verifyBattle());
  tap(overPanel()->closeButton());
  ASSERT_TRUE(reach([&] { return boss()->isShow() && sent("04075") == 1; }));
  EXPECT_EQ(gmd::GMDModel::getInstance().reliveTime, 60);
  EXPECT_GT(battle->secondsLeft(), beforeClose) << "the wait starts again at its full length";
  EXPECT_GE(battle->secondsLeft(), 55);

  // 5. The event won: the victory panel.
  const Value won = Value::object({{"data", Value::object({{"faction", "正派"}, {"chiefName", "萧远山"},
                                                           {"kill_boss", "段誉"}, {"top1", "萧远山"},
                                                           {"itemList", Value::array({Value::object({{"item_id", "5101"}, {"number", 2}})})}})}});
  ASSERT_GT(standin_->server().push("04074", platform::json::stringify(won)), 0);
  ASSERT_TRUE(reach([&] { return battle->victory && battle->victory->filled == 1; }));
  pumpFor(300);
  step(ModuleName::GMD, "boss2_victory.png", {"pass"}, {"获得阵营奖"});

  // 6. OK: home, and the event module destroyed.
  tap(battle->victory->okBtn);
  battle.reset();
  ASSERT_TRUE(reach([] { return current() == ModuleName::HOME && shown(ModuleName::HOME) && !boss(); })) << current();
  pumpFor(400);
  testsupport::ScreenStep home;
  home.module = ModuleName::HOME;
  home.textures = {"bg_main"};
  home.managers = {&modules::home::Home::assetManager(), &core::Global::assetManager()};
  home.png = "boss2_home.png";
  EXPECT_TRUE(testsupport::screenStep(render_->renderer(), stage(), testsupport::allowing(home, kScreenFaults)));
}
