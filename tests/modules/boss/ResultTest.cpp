/*
 * Checks what follows a boss battle: the Failure panel with the result of the player's own fight,
 * and the Victory panel for the event as a whole. The first reads its figures from FightModel, the
 * second from the 04074 push. Pushes that arrive while the fight covers the event screen are held
 * in the static flags isPass and isAllPass, and OK on the Failure panel works them off. The tests
 * therefore follow a fixed order: enter the battle, hide the screen for the fight, push, end the
 * battle, wait for the panel, tap OK.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "events/ModuleMsgEvent.h"
#include "modules/activity/guangmingding/Failure.h"
#include "modules/activity/guangmingding/GuangMingDing.h"
#include "modules/activity/guangmingding/model/GMDModel.h"
#include "modules/activity/guangmingding/view/BattleUI.h"
#include "modules/activity/guangmingding/view/GmdUI.h"
#include "modules/activity/guangmingding/view/GridBoxRenderer.h"
#include "modules/activity/guangmingding/view/TopUI.h"
#include "modules/activity/guangmingding/view/Victory.h"
#include "modules/activity/guangmingding/view/bosseffect/BossBox.h"
#include "modules/fight/model/FightModel.h"
#include "platform/runtime/BootClock.h"
#include "BossFixture.h"

namespace {

namespace gmd = modules::activity::guangmingding;
using core::MessageManager;
using events::ModuleMsgEvent;
using platform::Value;

class BossResultTest : public testsupport::BossTest {
 protected:
  void SetUp() override {
    BossTest::SetUp();
    platform::setBootTimeSource([this] { return boot; });
  }
  // FightModel is a singleton that outlives the test, so its result and award are emptied here,
  // before the base class takes the rest down.
  void TearDown() override {
    auto& fm = modules::fight::FightModel::getInstance();
    fm.battleResult = Value();
    fm.battleAward = Value();
    BossTest::TearDown();
  }
  bool inBattle() { return enterReady() && joinBattle(); }
  std::shared_ptr<gmd::BattleUI> battle() { return module()->view()->battle(); }
  // Some figures are strings and some are numbers on purpose, since the panel has to show both
  // alike. Without tenth the top10 entry is left out altogether.
  static Value award(const Value& top, bool tenth) {
    Value a = Value::object({{"single_hurt", "5200"}, {"sum_hurt", 18800}, {"exp", "120"}, {"money", 300}, {"top", top}});
    if (tenth) a.set("top10", Value::object({{"sum_hurt", "9100"}}));
    return a;
  }
  // As the battle module does after the last wave of a boss battle.
  std::shared_ptr<gmd::Failure> endBattle(int victory, const Value& a) {
    // setData takes no arguments and reads the result and the award from FightModel, so both are
    // stored before it is called.
    auto& fm = modules::fight::FightModel::getInstance();
    fm.battleResult = Value::object({{"victory", victory}});
    fm.battleAward = a;
    auto panel = std::make_shared<gmd::Failure>();
    layers.addToAlertLayer(panel);
    panel->setX(5);
    panel->setY(72);
    panel->setData();
    return panel;
  }
  // bg is created once the panel picture has loaded, so it marks the moment from which the texts
  // can be read.
  bool filled(const std::shared_ptr<gmd::Failure>& p) {
    return until([&] { return p->bg != nullptr; });
  }
  // Leaves the event module and the menu hidden, as they are during a fight, so that a test can
  // see whether OK brings them back.
  void hideForFight(const std::shared_ptr<core::IModule>& fight) {
    fight->show();
    module()->hide();
    if (!menu) showHud();
    menu->hide();
  }
  // Builds a complete 04074 message. Keys in extra replace the defaults or are added to them, and
  // each call returns a fresh value that a test may edit.
  static Value won(const Value& extra = Value::object()) {
    Value d = Value::object({{"faction", "正派"}, {"chiefName", "张三"}, {"kill_boss", "李四"}, {"top1", "甲"},
                             {"top2", "乙"}, {"top3", "丙"}, {"single_hurt", 10}, {"sum_hurt", 20}, {"sum_exp", 30},
                             {"sum_money", 40}, {"itemList", Value::array()}});
    for (const auto& k : extra.keys()) d.set(k, extra[k]);
    return Value::object({{"data", d}});
  }
  double boot = 3000;
};

TEST_F(BossResultTest, FailureFillsAfterThePanelPictureHasLoaded) {
  ASSERT_TRUE(inBattle());
  // The picture must not be loaded yet, otherwise the panel could fill at once and the waiting
  // state would go unchecked.
  ASSERT_FALSE(gmd::GuangMingDing::assetManager().getTexture("OverPanel"));
  auto p = endBattle(5, award(7, true));
  EXPECT_EQ(p->name(), gmd::Failure::NAME);
  EXPECT_FALSE(p->bg) << "nothing before the picture";
  EXPECT_TRUE(loadingBarUp());
  ASSERT_TRUE(filled(p));
  EXPECT_FALSE(loadingBarUp());
  EXPECT_EQ(p->bg->texture(), gmd::GuangMingDing::assetManager().getTexture("OverPanel"));
  EXPECT_EQ(p->icon->name(), "failure");
  EXPECT_FALSE(p->passText->visible());
  EXPECT_EQ(p->single->text(), "单次伤害:" + std::string(25, ' ') + "<font color=\"#9d0707\">5200</font>");
  EXPECT_EQ(p->money->text(), "累积银币:" + std::string(25, ' ') + "<font color=\"#9d0707\">300</font>");
  EXPECT_EQ(p->rankText->text(), "您当前在排行榜第7名！");
  EXPECT_EQ(p->tenthText->text(), "第10名的伤害为9100");
}

TEST_F(BossResultTest, FailureLinesTable) {
  ASSERT_TRUE(inBattle());
  struct Case {
    const char* name;
    int victory;
    Value top;
    bool tenth;
    const char* rank;
    const char* tenthLine;
  };
  // Results below 4 count as won, so 1 and 3 show the victory icon and the pass text, while 4
  // shows the failure icon. A top of 0 means unranked, whether it comes as a number or as a
  // string. The line about tenth place depends on top10 alone, not on the result.
  const Case cases[] = {{"won, top 0", 1, Value(0), false, "未能计入伤害排行榜！", ""},
                        {"lost, top \"0\"", 4, Value("0"), true, "未能计入伤害排行榜！", "第10名的伤害为9100"},
                        {"won, ranked", 3, Value("2"), false, "您当前在排行榜第2名！", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto p = endBattle(c.victory, award(c.top, c.tenth));
    ASSERT_TRUE(filled(p));
    EXPECT_EQ(p->rankText->text(), c.rank);
    EXPECT_EQ(p->tenthText->text(), c.tenthLine);
    EXPECT_EQ(p->won, c.victory < 4);
    EXPECT_EQ(p->icon->name(), c.victory < 4 ? "victory" : "failure");
    EXPECT_EQ(p->passText->visible(), c.victory < 4);
    layers.removeToAlertLayer(p);
  }
  // A figure missing from the award shows empty.
  auto p = endBattle(1, Value::object({{"top", 1}}));
  ASSERT_TRUE(filled(p));
  EXPECT_EQ(p->exp->text(), "累积经验:" + std::string(25, ' ') + "<font color=\"#9d0707\"></font>");
}

// Fields the server left out read as no text: never "undefined" on the panel.
TEST_F(BossResultTest, MissingRankAndTenthPlaceDamageShowNoUndefined) {
  ASSERT_TRUE(inBattle());
  // top is absent here, which is not the same as 0: the rank line keeps its ranked wording with an
  // empty place. top10 is present but has no sum_hurt, so its line appears without a figure.
  Value a = Value::object({{"single_hurt", 1}, {"top10", Value::object()}});
  auto p = endBattle(4, a);
  ASSERT_TRUE(filled(p));
  EXPECT_EQ(p->rankText->text(), "您当前在排行榜第名！");
  EXPECT_EQ(p->tenthText->text(), "第10名的伤害为");
}

TEST_F(BossResultTest, OkOfALostBattleRunsItsStepsInOrder) {
  ASSERT_TRUE(inBattle());
  auto fight = fakeFight();
  hideForFight(fight);
  std::vector<std::string> heard;
  bool shownAtWait = false;
  // The listener is bound under this and id, so that a second rec(id) can name the same one when
  // it is removed at the end. Whether the module and the menu are shown is sampled inside the
  // GMD_RELIVE_TIME handler, because after the tap both are shown whatever the order was.
  auto rec = [&](const std::string& id) {
    return core::MsgFunc::bound(this, id, [&, id](const platform::Args&) {
      heard.push_back(id);
      if (id == ModuleMsgEvent::GMD_RELIVE_TIME) shownAtWait = module()->isShow() && menu->isShow();
    });
  };
  for (const char* id : {ModuleMsgEvent::GMD_RELIVE_TIME, ModuleMsgEvent::FIGHT_EXIT, ModuleMsgEvent::GMD_ALL_PASS})
    MessageManager::addListener(id, rec(id));
  // Deferred during the battle: a new gate and the event won.
  auto& m = gmd::GMDModel::getInstance();
  // The model takes the new gate at once, so bossLayer is already 2, but the new picture and the
  // Victory panel wait in the two flags. OK clears both flags.
  push("04071", Value::object({{"data", Value::object({{"blood_number", 3}, {"curr_hp", 100}, {"sum_hp", 900},
                                                        {"node_order", 2}, {"user_name", "x"}, {"hurtHP", 1}})}}));
  push("04074", won());
  EXPECT_TRUE(gmd::Failure::isPass);
  EXPECT_TRUE(gmd::Failure::isAllPass);
  EXPECT_EQ(m.bossLayer, 2);
  auto p = endBattle(5, award(0, false));
  ASSERT_TRUE(filled(p));
  fight->hide();
  tapOn(p->okBtn);
  EXPECT_FALSE(p->parent());
  EXPECT_EQ(heard, (std::vector<std::string>{ModuleMsgEvent::GMD_RELIVE_TIME, ModuleMsgEvent::FIGHT_EXIT,
                                             ModuleMsgEvent::GMD_ALL_PASS}));
  EXPECT_TRUE(shownAtWait) << "the HUD and the event module are shown before the wait starts";
  EXPECT_FALSE(gmd::Failure::isPass);
  EXPECT_FALSE(gmd::Failure::isAllPass);
  // A lost battle costs a wait of 60 seconds before the next one.
  EXPECT_TRUE(battle()->waiting());
  EXPECT_EQ(battle()->secondsLeft(), 60);
  ASSERT_TRUE(battle()->victory) << "the kept push opens the panel";
  // The new gate's picture arrives some frames after the tap, so the test waits for the texture.
  ASSERT_TRUE(until([&] { return battle()->bossBox->boss->texture() == gmd::GuangMingDing::assetManager().getTexture("boss2"); }));
  for (const char* id : {ModuleMsgEvent::GMD_RELIVE_TIME, ModuleMsgEvent::FIGHT_EXIT, ModuleMsgEvent::GMD_ALL_PASS})
    MessageManager::removeListener(id, rec(id));
}

// Nothing was pushed during this fight, so after OK there is neither a wait nor a Victory panel.
TEST_F(BossResultTest, OkOfAWonBattleStartsNoWait) {
  ASSERT_TRUE(inBattle());
  auto fight = fakeFight();
  hideForFight(fight);
  auto p = endBattle(1, award(3, true));
  ASSERT_TRUE(filled(p));
  fight->hide();
  tapOn(p->okBtn);
  EXPECT_TRUE(module()->isShow());
  EXPECT_FALSE(battle()->waiting());
  EXPECT_FALSE(battle()->victory);
}

TEST_F(BossResultTest, VictoryFillsItsTextsEscapedAndItsItemRows) {
  ASSERT_TRUE(inBattle());
  Value items = Value::array();
  for (const char* id : {"5101", "5102", "5103", "5104", "5105"}) items.push(Value::object({{"item_id", id}, {"number", 2}}));
  // The battle screen is showing, so the panel opens straight away and no flag is involved. The
  // markup in the faction name must come out as text, since the award line is HTML.
  push("04074", won(Value::object({{"itemList", items}, {"faction", "<b>正</b>"}})));
  auto v = battle()->victory;
  ASSERT_TRUE(v);
  // filled counts how often the panel was filled, so 1 also rules out a second fill.
  ASSERT_TRUE(until([&] { return v->filled == 1; }));
  EXPECT_EQ(v->name(), gmd::Victory::NAME);
  EXPECT_EQ(v->award->text(),
            "<font color=\"#d2060f\">恭喜 &lt;b&gt;正&lt;/b&gt; 阵营</font>获得阵营奖<br>"
            "<font color=\"#d2060f\">其盟主 张三 获得</font>最佳盟主奖<br><br>"
            "<font color=\"#d2060f\">李四完成了</font>最后一击");
  EXPECT_EQ(v->top3->text(), "呵呵，甲，乙，丙 居功置伟 ，占据排行榜前三名");
  EXPECT_EQ(v->note->text(), "伤害排行榜前10的玩家可获得历练值和武功经验");
  EXPECT_EQ(v->single->text(), "单次伤害:<font color=\"#9d0707\">10</font>");
  EXPECT_TRUE(v->topUI->folded());
  // Items are laid out four to a row: 5 items give one row of 4 and one of 1. An empty list, or a
  // value that is no list, gives no rows.
  const auto rows = gmd::Victory::rowsOf(items);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].size(), 4u);
  EXPECT_EQ(rows[1].size(), 1u);
  gmd::GridBoxRenderer r;
  r.setData(rows[0]);
  ASSERT_EQ(r.boxes.size(), 4u);
  // The boxes are 105 apart, so the second one stands at 105.
  EXPECT_EQ(r.boxes[1]->x(), 105);
  EXPECT_EQ(r.boxes[0]->_showNum, 2);
  EXPECT_DOUBLE_EQ(r.boxes[0]->scaleX(), 0.91);
  EXPECT_TRUE(r.boxes[0]->tipsEnabled());
  // Entries without a base_item row are skipped.
  r.setData(Value::array({Value::object({{"item_id", "999999"}, {"number", 1}}), Value::object({{"item_id", "5101"}, {"number", 1}})}));
  EXPECT_EQ(r.boxes.size(), 1u);
  EXPECT_TRUE(gmd::Victory::rowsOf(Value::array()).empty());
  EXPECT_TRUE(gmd::Victory::rowsOf(Value("x")).empty());
}

TEST_F(BossResultTest, VictoryTextsWithoutTheOptionalNames) {
  // An empty chief name drops the whole sentence about the chief, while a missing top1 leaves its
  // place empty between the commas.
  Value d = won()["data"];
  d.set("chiefName", "");
  d.remove("top1");
  EXPECT_EQ(gmd::Victory::topThree(d), "呵呵，，乙，丙 居功置伟 ，占据排行榜前三名");
  EXPECT_EQ(gmd::Victory::awardHtml(d).find("最佳盟主奖"), std::string::npos);
}

// The push arrives while the Failure panel is up, so it is kept and the Victory panel opens after
// the first OK. The second OK, on the Victory panel, leaves the event: HOME becomes the current
// module and the event module is gone.
TEST_F(BossResultTest, VictoryDuringTheFailurePanelOpensAfterOkAndItsOkGoesHome) {
  ASSERT_TRUE(inBattle());
  auto fight = fakeFight();
  hideForFight(fight);
  auto p = endBattle(1, award(1, false));
  ASSERT_TRUE(filled(p));
  push("04074", won());
  EXPECT_TRUE(gmd::Failure::isAllPass) << "the battle module counts as shown while the panel is up";
  EXPECT_FALSE(battle()->victory);
  fight->hide();
  tapOn(p->okBtn);
  auto v = battle()->victory;
  ASSERT_TRUE(v);
  ASSERT_TRUE(until([&] { return v->filled == 1; }));
  tapOn(v->okBtn);
  EXPECT_FALSE(v->parent());
  ASSERT_TRUE(until([&] { return current() == core::ModuleName::HOME && !module(); }));
}

}  // namespace
