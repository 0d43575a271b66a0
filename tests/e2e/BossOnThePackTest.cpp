// The boss event on the generated pack against the stand-in (scenario "boss"), by taps on the
// virtual clock: home, the activity button to the tower's ready screen, the boss tab to the event's
// ready screen, its rules page, the join to the battle screen with the live top list, a pushed hit
// with its slash and rising text, and an attack played to its last wave over the hidden event; then
// a lost battle's result panel, the revive wait, a player fight over the hidden event, the
// event-won panel and its way home.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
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
#include "modules/activity/guangmingding/view/GuwuUI.h"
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
#include "modules/bottommenu/BottomMenu.h"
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
// What the screen check finds on this road that a player sees and accepts.
const std::vector<testsupport::Allow> kScreenFaults = {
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
  // The HUD's pictures that the object's stage bounds meet (a line through it counts).
  static std::vector<std::string> hudPiecesOver(const platform::DisplayObject& o) {
    std::vector<std::string> out;
    const auto r = testsupport::stageBounds(o);
    std::function<void(platform::DisplayObject&)> walk = [&](platform::DisplayObject& d) {
      if (!d.visible() || d.alpha() <= 0) return;
      if (dynamic_cast<platform::Image*>(&d)) {
        const auto p = testsupport::stageBounds(d);
        if (std::min(r.right(), p.right()) > std::max(r.x, p.x) && std::min(r.bottom(), p.bottom()) > std::max(r.y, p.y))
          out.push_back(d.name().empty() ? "picture" : d.name());
        return;
      }
      if (auto* c = dynamic_cast<platform::DisplayObjectContainer*>(&d))
        for (int i = 0; i < c->numChildren(); ++i) walk(*c->getChildAt(i));
    };
    if (auto hud = modules::bottommenu::BottomMenu::current()) walk(*hud);
    return out;
  }
  std::size_t sent(const std::string& id) const { return standin_->server().log().requests(id).size(); }
  void step(const std::string& module, const std::string& png, std::vector<std::string> textures,
            std::vector<std::string> texts, bool battle = false,
            std::vector<platform::DisplayObjectPtr> uses = {}, std::vector<std::string> veils = {}) {
    testsupport::ScreenStep s;
    s.uses = std::move(uses);
    s.veils = std::move(veils);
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
  step(ModuleName::SHILIANTA, "boss_tower_ready.png", {"readyBg"}, {}, false,
       {byName(stage().shared(), "guangmingding")});
  tap(byName(stage().shared(), "guangmingding"));
  ASSERT_TRUE(becomesCurrent(ModuleName::GMD)) << current();
  ASSERT_TRUE(reach([] { return boss()->view() && boss()->view()->ready(); }));
  pumpFor(400);
  // The last event's three labels stand clear of the HUD and of each other.
  step(ModuleName::GMD, "boss_ready.png", {"bg1", "zheng"},
       {"已开启", "每天20:00开放", "上次总伤害:1780", "上次单次伤害:356", "上次排名:7"}, false,
       {boss()->view()->ready()->detailBtn, boss()->view()->ready()->topBtn, boss()->view()->ready()->startBtn});

  // 2. The rules page and back.
  tap(boss()->view()->ready()->detailBtn);
  ASSERT_TRUE(reach([] { return boss()->view()->rule() && !boss()->view()->rule()->text->text().empty(); }));
  pumpFor(400);
  step(ModuleName::GMD, "boss_rules.png", {"AC_Arrow"}, {"活动规则"}, false, {boss()->view()->rule()->closeBtn});
  // The lower arrow stays above the HUD, and the rules read light on the dark frame.
  EXPECT_EQ(hudPiecesOver(*boss()->view()->rule()->downArrow), std::vector<std::string>{});
  const auto c = boss()->view()->rule()->text->format().color;
  EXPECT_GT(0.299 * (c >> 16 & 0xFF) + 0.587 * (c >> 8 & 0xFF) + 0.114 * (c & 0xFF), 160) << std::hex << c;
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
  step(ModuleName::GMD, "boss_battle.png", {"bg2", "boss1", "paihang"}, {"光明顶·第一关"}, false,
       {battle->attackBtn, battle->backBtn});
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
  // Every opponent offered, the fifth included, is seen and takes its tap.
  ASSERT_EQ(battle->playerList->rows.size(), 5u);
  std::vector<platform::DisplayObjectPtr> used(battle->playerList->rows.begin(), battle->playerList->rows.end());
  for (const auto& b : {battle->attackBtn, battle->playerList->refreshBtn, battle->backBtn}) used.push_back(b);
  used.push_back(battle->guwu->guwuBtn);
  step(ModuleName::GMD, "boss2_battle.png", {"bg2", "paihang", "guwu", "heroNull"},
       {"挑战次数：3", battle->playerList->cdText->text()}, false, used);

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
  step(ModuleName::GMD, "boss2_failure.png", {"OverPanel", "failure"}, {"单次伤害:"}, true, {panel->okBtn});

  // 3. OK: the battle screen in its revive wait.
  tap(panel->okBtn);
  ASSERT_TRUE(reach([&] { return boss()->isShow() && battle->waiting(); }));
  EXPECT_EQ(gmd::GMDModel::getInstance().reliveTime, 60);
  EXPECT_GE(battle->secondsLeft(), 55);
  pumpFor(300);
  step(ModuleName::GMD, "boss2_wait.png", {"lijifuhuo"}, {battle->waitText->text(), battle->playerList->cdText->text()}, false,
       {battle->reliveBtn, battle->playerList->rows[0]});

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
  // The panel stands over the battle screen and takes its taps.
  step(ModuleName::GMD, "boss2_victory.png", {"pass"}, {"获得阵营奖"}, false, {battle->victory->okBtn},
       {gmd::Victory::NAME});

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
