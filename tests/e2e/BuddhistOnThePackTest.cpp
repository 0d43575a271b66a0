// The Buddhist page by taps on the generated pack against the stand-in (scenario "buddhist"):
// home building 3 to the comprehension tab, the recipes with their lit boxes, a compose with its
// reply, a recipe's fragment page, a sale with its question and reply, and the loss log.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/Layer3DManager.h"
#include "core/Module.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "modules/buddhist/Buddhist.h"
#include "modules/gestMerge/GestMerge.h"
#include "data/SkillDB.h"
#include "modules/fight/Fight.h"
#include "modules/fight/model/FightModel.h"
#include "modules/fight/objects/FightControl.h"
#include "modules/fight/view/FightOverUI.h"
#include "modules/fight/view/FightUI.h"
#include "modules/gestPatchInfo/GestPatchInfo.h"
#include "modules/gestPatchLoot/GestPatchLoot.h"
#include "modules/gestlog/GestLog.h"
#include "platform/text/TextField.h"
#include "platform/value/Json.h"
#include "support/display/RenderFixture.h"
#include "support/fight/FightFixture.h"
#include "support/pack/ClientOnThePack.h"
#include "support/screen/ScreenCheck.h"
#include "support/standin/StandinHarness.h"

using core::ModuleManager;
using core::ModuleName;
using modules::fight::Fight;
using platform::Value;

namespace {

// What the screen check finds on this road that waits for its mend (each names the fault).
const std::vector<testsupport::Allow> kScreenFaults = {
    {R"~(bg_public at * runs past the right and bottom edges of the design space)~",
     R"~(the page's backdrop is drawn at twice its size on purpose: the player sees the part that fills the screen)~"},
    {R"~(bg_public at * covered by bottomBg)~",
     R"~(the doubled backdrop lies under the page and the HUD by design)~"},
    {R"~(lightSide* covered by *item31)~",
     R"~(a lit quarter of the frame reaches under the manual's icon in the middle of the same box)~"},
};


// The accessors below look a module up by name afresh at each call and hand back null while it is
// absent, of another type or without a view. The tests therefore poll them inside reach() and must
// not keep a view across a tap that may close its page. The role counts, fight replies and battle
// table that the two looting tests share are built here too.
class BuddhistOnThePack : public testsupport::ClientOnThePackTest {
 protected:
  BuddhistOnThePack() : ClientOnThePackTest("buddhist") {}
  // Takes the step by value, so the caller's list stays as written. The module is overwritten with
  // the Buddhist host, while the four asset managers are added to any the step already carries.
  // The known faults above are let through in each step.
  bool step(testsupport::ScreenStep s) {
    s.module = ModuleName::BUDDHIST;
    s.managers.push_back(&modules::buddhist::Buddhist::assetManager());
    s.managers.push_back(&modules::gestMerge::GestMerge::assetManager());
    s.managers.push_back(&modules::gestPatchInfo::GestPatchInfo::assetManager());
    s.managers.push_back(&modules::gestlog::GestLog::assetManager());
    return testsupport::screenStep(render_->renderer(), stage(), testsupport::allowing(s, kScreenFaults));
  }
  // Loads "queued/<id>.<kase>.json", for instance "queued/06018.compose.json", and lines it up as
  // a reply to that id. It has to run before the tap that sends the request. A missing file fails
  // the test, but the assertion leaves only this helper, so the test body goes on.
  void queue(const std::string& id, const std::string& kase) {
    const auto body = standin_->server().fixtures().file("queued/" + id + "." + kase + ".json");
    ASSERT_TRUE(body) << id << "." << kase;
    standin_->server().queueReply(id, *body);
  }
  std::shared_ptr<modules::buddhist::BuddhistUI> page() {
    auto m = std::dynamic_pointer_cast<modules::buddhist::Buddhist>(ModuleManager::getModule(ModuleName::BUDDHIST, false));
    return m ? m->view() : nullptr;
  }
  std::shared_ptr<modules::gestMerge::GestMergeUI> recipes() {
    auto m = std::dynamic_pointer_cast<modules::gestMerge::GestMerge>(ModuleManager::getModule(ModuleName::GEST_MERGE, false));
    return m ? m->view() : nullptr;
  }
  std::shared_ptr<modules::gestPatchInfo::GestPatchInfoUI> fragments() {
    auto m = std::dynamic_pointer_cast<modules::gestPatchInfo::GestPatchInfo>(
        ModuleManager::getModule(ModuleName::GEST_PATCH_INFO, false));
    return m ? m->view() : nullptr;
  }
  std::shared_ptr<modules::gestlog::GestLogUI> log() {
    auto m = std::dynamic_pointer_cast<modules::gestlog::GestLog>(ModuleManager::getModule(ModuleName::GESTLOG, false));
    return m ? m->view() : nullptr;
  }
  std::size_t requests(const std::string& id) { return standin_->server().log().requests(id).size(); }
  // The number of lines the text field showing `text` under `root` is laid out in (0 when none shows it).
  static std::size_t linesOf(platform::DisplayObject& root, const std::string& text) {
    // The depth-first search takes the first field whose whole text equals the wanted one. A
    // matching field laid out in no lines gives 0, which the caller's loop treats as not found, so
    // the search moves on to the next child.
    if (auto* t = dynamic_cast<platform::TextField*>(&root); t && t->text() == text) return t->rendered().layout.lines.size();
    if (auto* c = dynamic_cast<platform::DisplayObjectContainer*>(&root))
      for (int i = 0; i < c->numChildren(); ++i)
        if (auto n = linesOf(*c->getChildAt(i), text)) return n;
    return 0;
  }
  // A tab's page starts below the tab bar: nothing of it cuts the tabs.
  void expectBelowTheTabs(const char* child) {
    // Works for any tab's module, since it needs only the common Module type and its screen.
    auto m = std::dynamic_pointer_cast<core::Module>(ModuleManager::getModule(child, false));
    ASSERT_TRUE(m) << child;
    auto view = std::dynamic_pointer_cast<platform::DisplayObject>(m->screen());
    ASSERT_TRUE(view) << child;
    // Compares in stage coordinates, because the view and the tabs may sit under different
    // parents. Each tab is checked, and half a pixel is allowed for rounding.
    for (const auto& tab : page()->nav()->buttons())
      EXPECT_GE(testsupport::stageBounds(*view).y, testsupport::stageBounds(*tab).bottom() - 0.5) << child;
  }
  void TearDown() override {
    ClientOnThePackTest::TearDown();
    // The fight control is static and would outlive the test. A leftover one could satisfy the
    // next test's wait for a battle state before its own battle had begun.
    Fight::fightCtrl.reset();
    // The skill table is a singleton as well. Left filled, it would make loadSkills() in a later
    // test skip its fixture.
    data::SkillDB::getInstance().clear();
  }
  std::shared_ptr<modules::gestPatchLoot::GestPatchLootUI> loot() {
    auto m = std::dynamic_pointer_cast<modules::gestPatchLoot::GestPatchLoot>(
        ModuleManager::getModule(ModuleName::GEST_PATCH_LOOT, false));
    return m ? m->view() : nullptr;
  }
  std::shared_ptr<Fight> fight() {
    return std::dynamic_pointer_cast<Fight>(ModuleManager::getModule(ModuleName::FIGHT, false));
  }
  std::shared_ptr<modules::fight::FightOverUI> panel() {
    auto f = fight();
    return f && f->fightUI ? f->fightUI->fightOverUI() : nullptr;
  }
  // A panel object may exist before the player can use it, so this also asks that it hangs
  // directly on the alert layer and that its close button is visible and on the stage. Only then
  // does a tap on that button make sense.
  bool panelUp() {
    auto p = panel();
    return p && p->parent() == core::Layer3DManager::getInstance().alertLayer().get() && p->closeButton()->visible() &&
           p->closeButton()->stage();
  }
  // The role record as the stand-in has it, with the loot attempts spent.
  Value roleSpent(int spent) {
    Value role = platform::json::parse(*standin_->server().fixtures().file("socket/02006.json")).value["data"];
    // The count is of attempts used, written as text, while the page's label shows those left out
    // of five: 3 here reads "2/5" and 5 reads "0/5". The fixture is parsed anew at each call, so
    // one test's count doesn't leak into another.
    role.set("pk_gest_times", Value(std::to_string(spent)));
    return role;
  }
  // The fixture battle's moves, when the scenario's table lacks them.
  static void loadSkills() {
    // One skill serves as the probe for the whole table: if it is there, nothing is parsed and the
    // scenario's own table stays in use.
    if (!data::SkillDB::getInstance().get(11))
      data::SkillDB::getInstance().parse(testsupport::FightTest::fixture("tables/t01_hero_skill.json"));
  }
  // A loot fight's start reply: the battle fixture, the role push, and for a win the fragment.
  void queueFight(bool won, int spentAfter) {
    using M = modules::fight::FightModel;
    Value reply = won ? testsupport::BattleFixtures::withAward(M::FROM_WUGONG_ZHENGDUO) : testsupport::BattleFixtures::lost(4);
    // The role travels inside the fight's own reply, so the attempts label changes through the
    // same answer that starts the battle. A lost fight carries it too, as losing also uses up an
    // attempt.
    Value syn = Value::object({{"08002", roleSpent(spentAfter)}});
    if (won) {
      // The row's item_id, 31013, is the one the first loot row asks for in its request, so a win
      // delivers the very fragment that was fought over.
      Value row = platform::json::parse(R"({"id":"7011","item_id":"31013","type":"8","num":"1","hero_id":"0","equ_type":"0",
          "equ_position":"0","intensify_lv":"0","attri_val":"0","rank":"2","item_ico":"31013","identify":"0",
          "inlay_attr":"0","suit_id":"0","suit_number":"0","gest_exp":"0"})").value;
      syn.set("08004", Value::array({Value::object({{"type", 2}, {"val", row}})}));
    }
    reply.set("synData", syn);
    standin_->server().queueReply("04006", platform::json::stringify(reply));
  }
  // Home building 3, the recipes tab, recipe 3101's fragment page and its "抢夺".
  void openLootByTaps() {
    tapAt(474, 416);
    ASSERT_TRUE(becomesCurrent(ModuleName::BUDDHIST)) << current();
    ASSERT_TRUE(reach([&] { return page() != nullptr; }));
    tap(page()->nav()->buttons().at(1));
    ASSERT_TRUE(reach([&] { return recipes() && recipes()->boxes().size() == 6; }));
    tap(recipes()->boxes()[0]->frame);
    ASSERT_TRUE(reach([&] { return fragments() && shown(ModuleName::GEST_PATCH_INFO); }));
    tap(fragments()->lootBtn());
    ASSERT_TRUE(reach([&] { return loot() && loot()->rows().size() == 3; }));
    pumpFor(200);
  }
};

}  // namespace

TEST_F(BuddhistOnThePack, RecipesComposeFragmentsSaleAndLossLogByTaps) {
  loginByTaps();

  // 1. Home building 3: the comprehension tab.
  tapAt(474, 416);
  ASSERT_TRUE(becomesCurrent(ModuleName::BUDDHIST)) << current();
  ASSERT_TRUE(reach([&] { return shown(ModuleName::HERO_MIND); }));
  pumpFor(200);
  EXPECT_TRUE(step({.shown = {ModuleName::HERO_MIND},
                    .textures = {"navBg", "navBtn1", "bg_public"},
                    .texts = {"领 悟", "武 功", "日 志"},
                    .uses = {page()->nav()->buttons().at(1), page()->nav()->buttons().at(2)},
                    .png = "buddhist_mind.png"}));
  expectBelowTheTabs(ModuleName::HERO_MIND);

  // 2. The recipes tab: lit boxes of the attack kind.
  tap(page()->nav()->buttons().at(1));
  ASSERT_TRUE(reach([&] { return recipes() && recipes()->boxes().size() == 6; }));
  pumpFor(200);
  // Three lit quarters mean an unfinished recipe, so a tap on this box later opens the fragment
  // page, whereas box 1 is full and its tap composes.
  EXPECT_EQ(recipes()->boxes()[0]->_lightNum, 3);
  EXPECT_TRUE(step({.shown = {ModuleName::GEST_MERGE},
                    .textures = {"mergeBoxBg", "lightSide1", "lightSide3", "gestType1", "buttomBg2", "navBgLight"},
                    .texts = {"破军刀谱", "武 功"},
                    .uses = {recipes()->boxes()[1]->frame},
                    .png = "buddhist_recipes.png"}));

  // 3. A full recipe composes behind the bar; the push redraws it unlit.
  queue("06018", "compose");
  tap(recipes()->boxes()[1]->frame);
  // The size is tested first because the push redraws the list, and box 1 may be indexed only once
  // all six are back.
  ASSERT_TRUE(reach([&] { return recipes()->boxes().size() == 6 && recipes()->boxes()[1]->_lightNum == 0; }));
  // Awaited apart from the redraw, since new boxes don't prove that the bar has gone, and the
  // screen check expects the recipes in the open.
  ASSERT_TRUE(reach([&] { return !shown(ModuleName::LOADINGBAR); }));
  pumpFor(200);
  EXPECT_TRUE(step({.shown = {ModuleName::GEST_MERGE},
                    // The bag button's badge counts the composed manual, inside the screen.
                    .textures = {"mergeBoxBg", "lightSide1", "numBg"},
                    .texts = {"追风剑谱"},
                    .uses = {recipes()->boxes()[0]->frame},
                    .png = "buddhist_composed.png"}));

  // 4. A recipe's fragment page: three sides and three fires.
  tap(recipes()->boxes()[0]->frame);
  ASSERT_TRUE(reach([&] { return fragments() && shown(ModuleName::GEST_PATCH_INFO); }));
  pumpFor(100);
  // One fire for each of the three lit sides. It is an assertion that stops the test, because the
  // next line indexes the first fire.
  ASSERT_EQ(fragments()->box()->fires().size(), 3u);
  // The fire is animated, so the texture to look for is worked out from the frame it stands on:
  // frames count from 0 and names from 1, so frame 0 asks for "fire1". Pumping time between this
  // line and the check could make the name stale.
  auto clip = fragments()->box()->fires()[0]->clip();
  ASSERT_TRUE(clip) << "the fire frames come from the page's group";
  EXPECT_TRUE(step({.shown = {ModuleName::GEST_MERGE, ModuleName::GEST_PATCH_INFO},
                    .textures = {"itemBg", "proBg", "mergeBoxBg", "lightSide1", "lightSide3", "gongPosTitle1",
                                 "fire" + std::to_string(clip->currentFrame() + 1)},
                    .texts = {"残章信息", "攻击+120", "破军刀谱残章四：2", "出 售", "合 成", "抢 夺"},
                    .uses = {fragments()->sellBtn(), fragments()->lootBtn(), fragments()->closeImage()},
                    .png = "buddhist_fragments.png"}));

  // 5. A sale: the question, then the reply's push empties the counts.
  tap(fragments()->sellBtn());
  // Stops the test when no question came up, as the lines below reach through the dialog for its
  // buttons.
  ASSERT_TRUE(fragments()->dialog());
  EXPECT_TRUE(step({.shown = {ModuleName::GEST_PATCH_INFO},
                    .texts = {"是否确认出售？"},
                    .uses = {fragments()->dialog()->okBtn, fragments()->dialog()->closeBtn},
                    .png = "buddhist_sell_question.png"}));
  // Queued after the question and before the OK tap, so that the answer is waiting when the
  // request goes out.
  queue("06020", "sell");
  tap(fragments()->dialog()->okBtn);
  ASSERT_TRUE(reach([&] { return fragments()->fragmentCounts() == std::array<int, 4>{0, 0, 0, 0}; }));
  // One request in all: opening the question sent none and the OK tap sent one.
  EXPECT_EQ(requests("06020"), 1u);
  pumpFor(100);
  // With all four counts at zero no side is lit, so the three fires seen before must be gone.
  EXPECT_TRUE(fragments()->box()->fires().empty());
  EXPECT_TRUE(step({.shown = {ModuleName::GEST_PATCH_INFO},
                    .texts = {"残章信息", "破军刀谱残章四：0"},
                    .uses = {fragments()->closeImage()},
                    .png = "buddhist_sold.png"}));

  // 6. The close image, then the loss log.
  tap(fragments()->closeImage());
  // Closing must drop the page's view, not just hide it: fragments() has to come back null.
  ASSERT_TRUE(reach([&] { return !fragments(); }));
  tap(page()->nav()->buttons().at(2));
  ASSERT_TRUE(reach([&] { return log() && log()->list()->length() == 2; }));
  pumpFor(200);
  EXPECT_TRUE(step({.shown = {ModuleName::GESTLOG},
                    .textures = {"gestLogHead", "gestLogLine"},
                    .texts = {"成功夺取了你的", "东方不败", "日 志"},
                    .uses = {page()->nav()->buttons().at(0), page()->nav()->closeMark()},
                    .png = "buddhist_log.png"}));
  expectBelowTheTabs(ModuleName::GESTLOG);
}

TEST_F(BuddhistOnThePack, ALostLootFightReturnsToTheRowsAndARefusedOneStaysPut) {
  loginByTaps();
  loadSkills();
  openLootByTaps();
  if (HasFatalFailure()) return;
  const std::vector<std::string> chain = {ModuleName::GEST_MERGE, ModuleName::GEST_PATCH_INFO, ModuleName::GEST_PATCH_LOOT};
  EXPECT_TRUE(step({.shown = chain,
                    .textures = {"proBg", "listBtnBg", "globalBtn1"},
                    .texts = {"残章抢夺", "抢夺次数3/5", "换一拨", "岳不群", "任我行", "破军刀谱残章三"},
                    .uses = {loot()->rows()[0]->_choseBtn, loot()->refreshBtn(), loot()->backBtn(), loot()->closeImage()},
                    .png = "buddhist_loot.png"}));
  // linesOf() gives 0 for a name it can't find, so a result of 1 proves both that the hero's name
  // is shown and that it doesn't wrap.
  for (const auto& row : loot()->rows()) {
    const std::string name = row->_heroData.get("item_name").toText();
    EXPECT_EQ(linesOf(*row, name), 1u) << name;
  }

  // 1. A lost fight: the battle hides this page and the HUD, and the panel's close brings it back
  //    with the same rows and the label following the role push.
  queueFight(false, 3);
  // A copy of the list, kept for comparing after the battle. Its entries are pointers, so equality
  // later means the same row objects and not rebuilt ones with the same names.
  const auto rows = loot()->rows();
  tap(rows[0]->_choseBtn);
  ASSERT_TRUE(reach([&] { return fight() && fight()->isShow(); }));
  // Compares the whole request as text, so an extra field, another order of keys or a number sent
  // unquoted would fail too.
  EXPECT_EQ(platform::json::stringify(standin_->server().log().requests("04006").back().request),
            R"({"mod":4,"act":6,"pk_user_id":"601","item_id":"31013"})");
  // Asks for this state or a later one, because the battle may move past it between two polls.
  ASSERT_TRUE(reach([&] {
    return Fight::fightCtrl && Fight::fightCtrl->currState() >= modules::fight::FightControl::STATUS_HIDE_FIRSTNAME;
  }));
  EXPECT_FALSE(shown(ModuleName::GEST_PATCH_LOOT));
  EXPECT_FALSE(shown(ModuleName::BOTTOMMENU));
  EXPECT_TRUE(step({.shown = {ModuleName::FIGHT}, .hidden = {ModuleName::GEST_PATCH_LOOT}, .texts = {"回合:"},
                    .png = "buddhist_loot_fight.png"}));
  ASSERT_TRUE(reach([&] { return panelUp(); }));
  EXPECT_TRUE(battles_->verifyBattle());
  tap(panel()->closeButton());
  // Both halves are needed: the battle has to be hidden and the looting page shown again before
  // its rows are compared and tapped.
  ASSERT_TRUE(reach([&] { return !fight()->isShow() && shown(ModuleName::GEST_PATCH_LOOT); }));
  EXPECT_TRUE(shown(ModuleName::BOTTOMMENU));
  EXPECT_EQ(loot()->rows(), rows) << "the list is not asked again";
  // Still the single request from opening the page. Together with the unchanged row objects it
  // shows that the return used the list already held.
  EXPECT_EQ(requests("03021"), 1u);
  EXPECT_EQ(loot()->timesLabel()->text(), "抢夺次数2/5");
  pumpFor(200);
  EXPECT_TRUE(step({.shown = chain,
                    .texts = {"抢夺次数2/5", "岳不群"},
                    .uses = {loot()->rows()[1]->_choseBtn},
                    .png = "buddhist_loot_lost.png"}));

  // 2. A refused start: its text toasted, the page as it was.
  standin_->server().queueReply("04006", R"({"err":"对方正在战斗中"})");
  tap(loot()->rows()[1]->_choseBtn);
  // The second fight request of this test, after the lost one. The count alone shows that the
  // request arrived, not that the client has dealt with the answer, hence the wait for the loading
  // bar to go.
  ASSERT_TRUE(reach([&] { return requests("04006") == 2 && !shown(ModuleName::LOADINGBAR); }));
  pumpFor(100);
  EXPECT_FALSE(fight()->isShow());
  EXPECT_TRUE(shown(ModuleName::GEST_PATCH_LOOT));
  EXPECT_EQ(loot()->rows(), rows);
  EXPECT_TRUE(step({.shown = chain,
                    .texts = {"对方正在战斗中", "抢夺次数2/5"},
                    .uses = {loot()->rows()[1]->_choseBtn, loot()->backBtn()},
                    .png = "buddhist_loot_refused.png"}));

}

TEST_F(BuddhistOnThePack, SpentAttemptsAskThePriceAndABoughtFightThatIsWonClosesTheLootingPage) {
  loginByTaps();
  loadSkills();
  openLootByTaps();
  if (HasFatalFailure()) return;
  const std::vector<std::string> chain = {ModuleName::GEST_MERGE, ModuleName::GEST_PATCH_INFO, ModuleName::GEST_PATCH_LOOT};
  // Pushed without any request, with all five attempts spent. The label is awaited before the tap
  // because the same button starts a fight at once while attempts remain and asks the price when
  // none do.
  standin_->server().push("08002", platform::json::stringify(roleSpent(5)));
  ASSERT_TRUE(reach([&] { return loot()->timesLabel()->text() == "抢夺次数0/5"; }));
  tap(loot()->rows()[0]->_choseBtn);
  ASSERT_TRUE(loot()->dialog());
  EXPECT_TRUE(step({.shown = chain,
                    .texts = {"是否花费20元宝增加一次残章抢夺次数？(还能购买3次)"},
                    .uses = {loot()->dialog()->okBtn, loot()->dialog()->closeBtn},
                    .png = "buddhist_loot_buy.png"}));
  // Six spent: the five ordinary attempts and the bought one that this fight uses.
  queueFight(true, 6);
  tap(loot()->dialog()->okBtn);
  ASSERT_TRUE(reach([&] { return fight()->isShow(); }));
  // The price question sent no fight request of its own; the one counted here comes from the OK
  // tap.
  EXPECT_EQ(requests("04006"), 1u);
  ASSERT_TRUE(reach([&] { return panelUp(); }));
  EXPECT_TRUE(battles_->verifyBattle());
  tap(panel()->closeButton());
  // Unlike the lost fight, which returns to the same rows, a win must leave loot() null.
  ASSERT_TRUE(reach([&] { return !fight()->isShow() && !loot(); })) << "a won fight closes the looting page";
  // Counts are indexed from 0, so entry 2 is the third fragment, the one the reply's push brought.
  ASSERT_TRUE(reach([&] { return fragments()->fragmentCounts()[2] == 1; }));
  // The recipe had three lit quarters in this scenario, and the won fragment lights the fourth,
  // which is why "lightSide4" is among the textures checked next.
  EXPECT_EQ(fragments()->box()->_lightNum, 4);
  EXPECT_TRUE(shown(ModuleName::BOTTOMMENU));
  pumpFor(200);
  EXPECT_TRUE(step({.shown = {ModuleName::GEST_MERGE, ModuleName::GEST_PATCH_INFO},
                    .textures = {"lightSide4", "itemBg"},
                    .texts = {"残章信息", "破军刀谱残章三：1"},
                    .uses = {fragments()->lootBtn(), fragments()->closeImage()},
                    .png = "buddhist_loot_won.png"}));
}
