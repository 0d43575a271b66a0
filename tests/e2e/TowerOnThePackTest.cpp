// The trial tower on the generated pack against the stand-in (scenario "tower"), by taps on the
// virtual clock: login and home, the activity button to the ready screen, the join to the map,
// the pill counter to the inspire page and its back button to a new map; the next floor's battle by
// taps over the hidden tower, its close and the climb; a VIP push and the sweep up to the first
// unstarred floor.
#include <gtest/gtest.h>

#include <functional>

#include "conf/GameConfig.h"
#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/net/GameNet.h"
#include "data/DataManager.h"
#include "modules/activity/shilianta/ShiLianTa.h"
#include "modules/activity/shilianta/model/ShiLianTaModel.h"
#include "modules/activity/shilianta/view/JiaCheAttr.h"
#include "modules/activity/shilianta/view/JiaCheAttrItem.h"
#include "modules/activity/shilianta/view/JiaCheUI.h"
#include "modules/activity/shilianta/view/LadderEnemy.h"
#include "modules/activity/shilianta/view/LadderItem.h"
#include "modules/activity/shilianta/view/MapLadder.h"
#include "modules/activity/shilianta/view/RankPage.h"
#include "modules/activity/shilianta/view/ReadyUI.h"
#include "modules/activity/shilianta/view/SLTMap.h"
#include "modules/activity/shilianta/view/StartUI.h"
#include "data/SkillDB.h"
#include "modules/common/PublicMsgBox.h"
#include "modules/fight/Fight.h"
#include "modules/fight/objects/FightControl.h"
#include "modules/fight/view/FightOverUI.h"
#include "modules/fight/view/FightUI.h"
#include "modules/fight/view/StartSkillBar.h"
#include "modules/start/Start.h"
#include "modules/start/ui/AccountPanel.h"
#include "modules/start/ui/StartUI.h"
#include "platform/input/TouchProcessor.h"
#include "platform/settings/Settings.h"
#include "platform/value/Json.h"
#include "shell/Test99.h"
#include "support/display/RenderFixture.h"
#include "support/fight/BattleWatch.h"
#include "support/fight/FightFixture.h"
#include "support/pack/EndSession.h"
#include "support/pack/OnThePack.h"
#include "support/screen/ScreenCheck.h"
#include "support/standin/StandinHarness.h"
#include "support/storage/TempStorage.h"

namespace {

// What the screen check finds on this road that a player sees and accepts.
const std::vector<testsupport::Allow> kScreenFaults = {
    {R"~(* covered by Ac_menuSelect)~",
     R"~(The selected activity tab wears its highlight over its picture on purpose: that is how the player sees which tab is open)~"},
    {R"~(sprite at * lands on image)~",
     R"~(The ladder's higher floors run up under the resource bar: the ladder climbs as floors are passed, and only the next floor is fought)~"},
    {R"~(fightoverBg at * runs past the bottom edge of the design space)~",
     R"~(The start screen lays the result panel's backdrop behind its content at twice its size and faded; its foot runs off the bottom behind the HUD, and nothing on it is cut)~"},
};


using core::ModuleManager;
using core::ModuleName;
namespace slt = modules::activity::shilianta;

class TowerOnThePack : public testsupport::OnThePackTest {
 protected:
  void SetUp() override {
    OnThePackTest::SetUp();
    // A skip raised in the base SetUp only returns from that function, so it has to be tested
    // here, or the session would be built for a test that will not run.
    if (IsSkipped()) return;
    storage_ = std::make_unique<testsupport::TempStorage>();
    standin_ = std::make_unique<standin::support::StandinHarness>("tower");
    ASSERT_TRUE(standin_->running());
    auto& s = platform::Settings::instance();
    s.set("game.account_host", "127.0.0.1");
    s.set("game.account_port", static_cast<double>(standin_->httpPort()));
    conf::GameConfig::applySettings();
    render_ = std::make_unique<testsupport::RenderFixture>();
    ASSERT_TRUE(render_->ok());
    shell_ = shell::Test99::create();
    shell_->start(&render_->renderer());
    battles_ = std::make_unique<testsupport::BattleWatch>();
  }
  void TearDown() override {
    // TearDown also runs after a skipped SetUp or one that failed early, when no watch has been
    // made yet. An EXPECT rather than an ASSERT lets the session still be ended when the check
    // fails.
    if (battles_) { EXPECT_TRUE(battles_->verify(0)); }
    battles_.reset();
    // The base TearDown is handed over as one of the closing steps instead of being called here,
    // so its place is set by the session's closing order. Calling it here as well would run it
    // twice.
    testsupport::endClientSession({shell_, standin_, storage_, render_},
                                  testsupport::battleSessionSteps([this] { OnThePackTest::TearDown(); },
                                                                  [] { slt::ShiLianTa::assetManager().purge(); }));
  }
  // With no current module this gives an empty string, so comparisons simply fail and the result
  // can be printed in a failure message.
  static std::string current() {
    auto m = ModuleManager::getCurrentModule();
    return m ? m->Name() : "";
  }
  // Each step is due within 60 virtual seconds.
  bool reached(const std::function<bool()>& pred) {
    // The pump's condition also turns true at the deadline, so the final pred() tells success from
    // a timeout. Started at 5000 ms, the wait gives up once the clock passes 65000, and the result
    // is then whatever pred() says at that moment. The predicate runs many times and once more at
    // the end, so it must be repeatable and still hold on that last call.
    const double until = platform::Clock::instance().nowMs() + 60000;
    return pumpUntil([&] { return pred() || platform::Clock::instance().nowMs() > until; }) && pred();
  }
  bool shown(const std::string& name) {
    // The name is compared first: a match with a non-empty name means there is a current module,
    // so the isShow call behind it never meets a null pointer.
    return reached([&] { return current() == name && ModuleManager::getCurrentModule()->isShow(); });
  }
  std::size_t sent(const std::string& id) const { return standin_->server().log().requests(id).size(); }
  static std::shared_ptr<modules::fight::Fight> fight() {
    return std::dynamic_pointer_cast<modules::fight::Fight>(ModuleManager::getModule(ModuleName::FIGHT, false));
  }
  static std::shared_ptr<modules::fight::FightOverUI> overPanel() {
    auto f = fight();
    return f && f->fightUI ? f->fightUI->fightOverUI() : nullptr;
  }
  // The panel object existing is not enough: it must hang on the alert layer with its close button
  // visible and on the stage, since the next thing the test does is tap that button.
  static bool panelUp() {
    auto p = overPanel();
    return p && p->parent() == core::Layer3DManager::getInstance().alertLayer().get() && p->closeButton()->visible() &&
           p->closeButton()->stage();
  }
  // The ladder item that shows floor k (the start entry is 0), when it is in the window.
  std::shared_ptr<slt::LadderItem> item(int k) {
    // Needs the map to be open, as nothing on the way to the ladder is checked for null. Hidden
    // items are passed over even when their number matches, and a floor outside the window gives
    // null.
    for (const auto& i : tower()->view()->map()->ladder->items)
      if (i->visible() && i->number() == k) return i;
    return nullptr;
  }
  static bool toastShown(const std::string& text) {
    // The box is held weakly, so it may be gone or not yet made; that counts as no toast. The text
    // has to match in full.
    auto box = modules::common::PublicMsgBox::mySp.lock();
    if (!box) return false;
    for (const auto& b : box->boxes())
      if (b->msg == text) return true;
    return false;
  }
  // Counts the flags that are drawn, not the stars in the model, so it checks what the player
  // sees: a floor won with two stars gives 2.
  static int flags(const std::shared_ptr<slt::LadderItem>& i) {
    int n = 0;
    for (const auto& f : i->enemy->stars->flags) n += f->visible() ? 1 : 0;
    return n;
  }
  static std::shared_ptr<slt::ShiLianTa> tower() {
    return std::dynamic_pointer_cast<slt::ShiLianTa>(ModuleManager::getModule(ModuleName::SHILIANTA, false));
  }
  static platform::DisplayObjectPtr byName(const platform::DisplayObjectPtr& o, const std::string& name) {
    if (!o) return nullptr;
    // The search goes depth first and returns the first visible match. A hidden object is not
    // returned itself, but its children are still searched, so a find does not prove that its
    // parents are visible.
    if (o->name() == name && o->visible()) return o;
    auto c = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(o);
    for (int i = 0; c && i < c->numChildren(); ++i)
      if (auto f = byName(c->getChildAt(i), name)) return f;
    return nullptr;
  }
  // The touch goes in at the centre of the object's stage bounds, not to the object itself: bounds
  // from x 100 with width 60 are touched at x 130. The asserts leave only this helper, so the test
  // body goes on after a failed tap.
  void tap(const platform::DisplayObjectPtr& o) {
    ASSERT_TRUE(o);
    ASSERT_TRUE(o->stage()) << o->name() << " is not on the stage";
    const auto r = o->getBounds(shell_->stage3D().get());
    shell_->stage3D()->touches().tap(r.x + r.width / 2, r.y + r.height / 2);
    frame(400);  // buttons ignore touches for a moment after each press
  }
  void step(const std::string& png, std::vector<std::string> textures, std::vector<std::string> texts,
            bool battle = false,
            std::vector<platform::DisplayObjectPtr> uses = {}) {
    testsupport::ScreenStep s;
    s.uses = std::move(uses);
    s.module = ModuleName::SHILIANTA;
    // During a battle the tower stays the current module but is hidden while the fight shows, so
    // the module name is kept and only the expected visibility changes.
    if (battle) {
      s.hidden = {ModuleName::SHILIANTA};
      s.shown = {ModuleName::FIGHT};
    }
    s.textures = std::move(textures);
    s.texts = std::move(texts);
    s.managers = {&slt::ShiLianTa::assetManager(), &modules::fight::Fight::assetManager(),
                  &core::Global::assetManager()};
    s.png = png;
    testsupport::screenStep(render_->renderer(), *shell_->stage3D(), testsupport::allowing(s, kScreenFaults));
  }

  // Declared in the order SetUp fills them. Whatever is still held at destruction goes in reverse,
  // so the shell goes before the renderer it was started with.
  std::unique_ptr<testsupport::TempStorage> storage_;
  std::unique_ptr<standin::support::StandinHarness> standin_;
  std::unique_ptr<testsupport::RenderFixture> render_;
  std::unique_ptr<shell::AppShell> shell_;
  std::unique_ptr<testsupport::BattleWatch> battles_;
};

// One continuous road: the stages share a single session and lean on what the earlier ones left,
// such as the player's floor, the request totals and the replies still queued. A stage cannot be
// moved or run alone.
TEST_F(TowerOnThePack, FromHomeToTheMapTheInspirePageAFloorBattleAndTheSweep) {
  auto loginScreen = [] {
    auto start = std::dynamic_pointer_cast<modules::start::Start>(ModuleManager::getModule(ModuleName::START, false));
    return start ? start->ui() : nullptr;
  };
  ASSERT_TRUE(pumpUntil([&] { return loginScreen() && loginScreen()->enterShown(); })) << current();
  auto ui = loginScreen();
  tap(ui->passportBtn());
  auto panel = ui->accountPanel();
  ASSERT_TRUE(panel);
  // The panel is switched only when it is not already in login mode, as a tap on the switch would
  // otherwise leave that mode.
  if (panel->mode() != modules::start::AccountPanel::Mode::Login) tap(panel->modeSwitch());
  tap(panel->account()->input());
  panel->account()->input()->typeText("u1001");
  tap(panel->password()->input());
  panel->password()->input()->typeText("abc123");
  tap(panel->loginButton());
  ASSERT_TRUE(shown(ModuleName::HOME)) << current();
  ASSERT_TRUE(reached([&] { return !modules::fight::Fight::assetManager().isLoading(); }));
  // The battle needs the skill table. The fixture is parsed only when skill 11 is absent, so a
  // table that is already loaded is left alone.
  if (!data::SkillDB::getInstance().get(11))
    data::SkillDB::getInstance().parse(testsupport::FightTest::fixture("tables/t01_hero_skill.json"));

  tap(byName(shell_->stage3D(), "wulinBtn"));
  ASSERT_TRUE(shown(ModuleName::SHILIANTA)) << current();
  // The module can be showing before its view and ready page exist, and the lines below use both
  // without a null check.
  ASSERT_TRUE(reached([&] { return tower()->view() && tower()->view()->ready(); }));
  // The last run's three labels are seen over the foot of the screen; the enter button is whole.
  step("tower_ready.png", {"readyBg", "shilianta", "Ac_menuSelect"}, {"上次排名:未上榜", "当前关卡:第3关", "最高记录:第9关"},
       false, {tower()->view()->ready()->topBtn, tower()->view()->ready()->enterBtn,
               byName(shell_->stage3D(), "guangmingding")});
  // The ranking button over the tab strip takes its tap.
  tap(tower()->view()->ready()->topBtn);
  // The ranking page and the ready page take turns on the display. Closing the ranking puts the
  // ready page back, which the tap on its enter button needs.
  ASSERT_TRUE(tower()->view()->rank() && tower()->view()->rank()->parent());
  EXPECT_FALSE(tower()->view()->ready()->parent());
  tower()->view()->closeRankPage();
  ASSERT_TRUE(tower()->view()->ready()->parent());

  tap(tower()->view()->ready()->enterBtn);
  ASSERT_TRUE(reached([&] { return tower()->view()->map() != nullptr; }));
  // The bonus box's lines and its inspire button with the badge, none over another.
  const auto bonus = tower()->view()->map()->jiache;
  ASSERT_TRUE(bonus->guwuBtn);
  step("tower_map.png", {"mapBg", "SLT_S8", "numBg"}, {"复活次数 ", bonus->hpText->text(), bonus->attackText->text()}, false,
       {tower()->view()->map()->danyao, tower()->view()->map()->backBtn, tower()->view()->map()->saodangBtn,
        item(4)->enemy->figure, bonus->guwuBtn});
  {
    // Compares middles, not left edges, so the width of the number does not matter. A plate at x
    // 100 with width 30 has its middle at 115; a count 10 wide passes when its x lies from 108 to
    // 112.
    const auto plate = bonus->numBg->getBounds(shell_->stage3D().get());
    const auto count = bonus->numText->getBounds(shell_->stage3D().get());
    EXPECT_NEAR(count.x + count.width / 2, plate.x + plate.width / 2, 2) << "the badge's count off its middle";
  }

  tap(tower()->view()->map()->danyao);
  ASSERT_TRUE(reached([&] { return tower()->view()->start() != nullptr; }));
  {
    auto start = tower()->view()->start();
    std::vector<platform::DisplayObjectPtr> used{start->backBtn, start->okBtn};
    for (const auto& i : start->attr->items) used.push_back(i);
    step("tower_start.png", {"startBg", "fightoverBg", "SLT_refresh"}, {"剩余鼓舞次数"}, false, used);
  }

  tap(tower()->view()->start()->backBtn);
  // The map is waited for again, and later lines fetch it anew instead of using the items or bonus
  // box taken before the inspire page.
  ASSERT_TRUE(reached([&] { return tower()->view()->map() != nullptr; }));
  EXPECT_FALSE(tower()->view()->start());

  // 4. The next floor (1004, past the three passed ones) fought by taps: a win with two stars.
  auto& m = slt::ShiLianTaModel::getInstance();
  // Node ids run 1000 above the ladder's floor numbers here: node 1004 is item(4), and the sweep's
  // 1005 to 1007 are floors 5 to 7.
  ASSERT_EQ(m.nextNodeId.value_or(0), 1004);
  auto& server = standin_->server();
  // Both replies are queued before the tap that leads to their requests. The fixtures are pointed
  // at node 1004 so that they fit the floor being fought, and the award's 2 stars come back below
  // as two flags on the climbed floor.
  auto members = testsupport::FightTest::fixture("socket/04097.json");
  members["node"].set("node_id", platform::Value("1004"));
  server.queueReply("04097", platform::json::stringify(members));
  auto script = testsupport::FightTest::fixture("socket/04098.json");
  script["data"]["battleAward"].set("star", platform::Value(2));
  script["data"]["battleAward"].set("lottery", platform::Value(0));
  script["data"]["battleAward"].set("node_id", platform::Value("1004"));
  server.queueReply("04098", platform::json::stringify(script));
  auto next = item(4);
  ASSERT_TRUE(next);
  tap(next->enemy->figure);
  ASSERT_TRUE(reached([&] { return sent("04097") == 1; }));
  EXPECT_EQ(server.log().requests("04097").back().request["node_id"].toInt(), 1004);
  // The fight module, its controller and the controller's state are tested in that order, so the
  // state is read only once there is a controller.
  ASSERT_TRUE(reached([&] {
    auto f = fight();
    return f && f->isShow() && modules::fight::Fight::fightCtrl &&
           modules::fight::Fight::fightCtrl->currState() == modules::fight::FightControl::STATUS_SELECT_SKILLING;
  })) << current();
  EXPECT_EQ(current(), ModuleName::SHILIANTA);
  EXPECT_FALSE(tower()->isShow());
  auto bar = fight()->fightUI->startSkillBar();
  ASSERT_TRUE(bar && bar->stage());
  std::shared_ptr<modules::fight::StartSkillItem> pick;
  // Takes the last item that has a skill other than the current one. With 11 current and items 11,
  // 12 and 0, the pick is 12. A change from the preselected skill is what lets the request below
  // prove that the player's choice was sent.
  for (const auto& i : bar->items())
    if (i && i->skillId != 0 && i->skillId != bar->currentSkillId()) pick = i;
  ASSERT_TRUE(pick);
  const int picked = pick->skillId;
  tap(pick);
  ASSERT_EQ(bar->currentSkillId(), picked);
  tap(bar->startButton());
  ASSERT_TRUE(reached([&] { return sent("04098") == 1; }));
  const auto fought = server.log().requests("04098").back().request;
  EXPECT_EQ(fought["node_id"].toInt(), 1004);
  EXPECT_EQ(fought["skill_id"].toInt(), picked);
  // Any state past the selection will do, so a short state that goes by between two polls does not
  // fail the wait.
  ASSERT_TRUE(reached([&] { return modules::fight::Fight::fightCtrl &&
                                   modules::fight::Fight::fightCtrl->currState() >
                                       modules::fight::FightControl::STATUS_SELECT_SKILLING; }));
  step("tower_battle.png", {"heroImg101", "heroImg201"}, {"回合:"}, true);
  ASSERT_TRUE(reached([&] { return panelUp(); })) << "no result panel after the floor battle";

  // 5. The close shows the tower again and "99005" climbs one floor.
  EXPECT_TRUE(battles_->verifyBattle());
  tap(overPanel()->closeButton());
  ASSERT_TRUE(shown(ModuleName::SHILIANTA)) << current();
  EXPECT_FALSE(fight()->isShow());
  auto ladder = tower()->view()->map()->ladder;
  // Index and movement are both waited for, so the checks and the picture below are not taken
  // halfway through the climb.
  ASSERT_TRUE(reached([&] { return ladder->_playerIndex == 4 && !ladder->moving(); }));
  EXPECT_EQ(ladder->_startNums, 4);
  EXPECT_EQ(m.nextNodeId.value_or(0), 1005);
  auto climbed = item(4);
  ASSERT_TRUE(climbed);
  // A passed floor under the player shows the head in place of the enemy's figure.
  EXPECT_TRUE(climbed->enemy->head && climbed->enemy->head->visible());
  EXPECT_FALSE(climbed->enemy->figure->visible());
  EXPECT_EQ(flags(climbed), 2);
  frame(100);
  step("tower_climbed.png", {"mapBg", "redFlag"}, {"复活次数 "}, false, {tower()->view()->map()->saodangBtn});

  // 6. VIP 1 by a push, then the sweep: 1005, 1006 and 1007 climb, 1008 has no stars.
  auto role = data::DataManager::getData("role_data").clone();
  role.set("vip_lv", platform::Value("1"));
  server.push("08002", platform::json::stringify(role));
  ASSERT_TRUE(reached([&] { return data::DataManager::getData("role_data")["vip_lv"].toInt() == 1; }));
  // One reply per floor, queued in climbing order before the sweep starts.
  for (int node : {1005, 1006, 1007})
    server.queueReply("04102", platform::json::stringify(platform::Value::object(
                                   {{"data", platform::Value::object({{"lottery", 0}, {"node_id", std::to_string(node)}})}})));
  auto map = tower()->view()->map();
  tap(map->saodangBtn);
  ASSERT_TRUE(m.isSaodang) << "the sweep did not start";
  ASSERT_TRUE(reached([&] { return !m.isSaodang || !map->cancelBtn->visible(); }));
  ASSERT_TRUE(reached([&] { return map->saodangBtn->visible() && !ladder->moving(); }));
  ASSERT_TRUE(reached([&] { return toastShown("扫荡结束"); }));
  frame(300);  // the toast fades in
  // Three requests for three floors: the sweep stops at floor 8 without asking for it, and the
  // player goes from 4 to 7.
  EXPECT_EQ(sent("04102"), 3u);
  EXPECT_EQ(ladder->_playerIndex, 7);
  for (int k : {5, 6, 7}) {
    // The queued sweep replies carry no star count, so these 3 stars come from the client's own
    // model.
    EXPECT_EQ(m.floor(k).starCount(), 3) << k;
    EXPECT_TRUE(m.floor(k).passed()) << k;
  }
  auto top = item(7);
  ASSERT_TRUE(top);
  EXPECT_EQ(flags(top), 3);
  step("tower_swept.png", {"mapBg", "redFlag", "SLT_saodang"}, {"扫荡结束"}, false, {tower()->view()->map()->backBtn});
}

}  // namespace
