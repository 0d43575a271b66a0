// The hero page by taps on the generated pack against the stand-in (scenario "formation"): the
// HUD's hero button, the formation page with a bench hero dragged onto a free slot and the
// server's answer, the close button back to the role page, and the move window opened over the
// role page from home with a change of move.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "conf/GameConfig.h"
#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/net/GameNet.h"
#include "data/DataManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/actionSkill/ActionSkill.h"
#include "modules/bottommenu/BottomMenu.h"
#include "modules/drop/Drop.h"
#include "modules/guide/GuideLessons.h"
#include "modules/hero/Hero.h"
#include "modules/home/Home.h"
#include "modules/role/Role.h"
#include "modules/start/Start.h"
#include "modules/team/Team.h"
#include "platform/input/TouchProcessor.h"
#include "platform/runtime/Clock.h"
#include "platform/settings/Settings.h"
#include "shell/Test99.h"
#include "support/display/RenderFixture.h"
#include "support/pack/OnThePack.h"
#include "support/screen/ScreenCheck.h"
#include "support/standin/StandinHarness.h"
#include "support/storage/TempStorage.h"

using core::ModuleManager;
using core::ModuleName;
using platform::Value;

namespace {

class HeroPageOnThePack : public testsupport::OnThePackTest {
 protected:
  void SetUp() override {
    OnThePackTest::SetUp();
    if (IsSkipped()) return;
    storage_ = std::make_unique<testsupport::TempStorage>();
    standin_ = std::make_unique<standin::support::StandinHarness>("formation");
    ASSERT_TRUE(standin_->running());
    auto& s = platform::Settings::instance();
    s.set("game.account_host", "127.0.0.1");
    s.set("game.account_port", static_cast<double>(standin_->httpPort()));
    conf::GameConfig::applySettings();
    modules::home::Home::createBottomMenu = false;
    modules::guide::GuideLessons::reset();
    render_ = std::make_unique<testsupport::RenderFixture>();
    ASSERT_TRUE(render_->ok());
    shell_ = shell::Test99::create();
    shell_->start(&render_->renderer());
  }
  void TearDown() override {
    modules::drop::Drop::removeListenerDrop();
    core::net::GameNet::dispose();
    shell_.reset();
    OnThePackTest::TearDown();
    data::DataManager::reset();
    core::Global::passport.clear();
    core::Global::authKey.clear();
    standin_.reset();
    storage_.reset();
    platform::Settings::instance().clear();
    conf::GameConfig::applySettings();
    render_.reset();
  }
  void pumpFor(double virtualMs) {
    const double end = platform::Clock::instance().nowMs() + virtualMs;
    pumpUntil([end] { return platform::Clock::instance().nowMs() >= end; });
  }
  static std::string current() {
    auto m = ModuleManager::getCurrentModule();
    return m ? m->Name() : "";
  }
  bool shown(const std::string& name) {
    return pumpUntil([&] { return current() == name && ModuleManager::getCurrentModule()->isShow(); });
  }
  platform::Stage& stage() { return *shell_->stage3D(); }
  void tapAt(double x, double y) {
    stage().touches().tap(x, y);
    frame(400);
  }
  void tap(const platform::DisplayObjectPtr& o) {
    ASSERT_TRUE(o);
    ASSERT_TRUE(o->stage()) << o->name() << " is not on the stage";
    const auto r = o->getBounds(&stage());
    tapAt(r.x + r.width / 2, r.y + r.height / 2);
  }
  bool step(const std::string& png, const std::vector<std::string>& textures, const std::vector<std::string>& texts,
            const platform::assets::AssetManager* own = nullptr) {
    testsupport::ScreenStep s;
    s.module = ModuleName::HERO;
    s.png = png;
    s.textures = textures;
    s.texts = texts;
    if (own) s.managers.push_back(own);
    return testsupport::screenStep(render_->renderer(), stage(), s);
  }
  void login() {
    auto start = std::dynamic_pointer_cast<modules::start::Start>(ModuleManager::getModule(ModuleName::START, false));
    ASSERT_TRUE(pumpUntil([&] {
      start = std::dynamic_pointer_cast<modules::start::Start>(ModuleManager::getModule(ModuleName::START, false));
      return start && start->ui() && start->ui()->enterShown();
    }));
    auto ui = start->ui();
    tap(ui->passportBtn());
    auto panel = ui->accountPanel();
    ASSERT_TRUE(panel);
    if (panel->mode() != modules::start::AccountPanel::Mode::Login) tap(panel->modeSwitch());
    tap(panel->account()->input());
    panel->account()->input()->typeText("u1001");
    tap(panel->password()->input());
    panel->password()->input()->typeText("abc123");
    tap(panel->loginButton());
    ASSERT_TRUE(shown(ModuleName::HOME)) << current();
  }
  std::vector<standin::LogEntry> formationRequests() { return standin_->server().log().requests("03008"); }

  std::unique_ptr<testsupport::TempStorage> storage_;
  std::unique_ptr<standin::support::StandinHarness> standin_;
  std::unique_ptr<testsupport::RenderFixture> render_;
  std::unique_ptr<shell::AppShell> shell_;
};

}  // namespace

TEST_F(HeroPageOnThePack, FormationAndMoveWindowByTaps) {
  login();
  const std::string userName = data::DataManager::getData("role_data").get("user_name").toText();

  // 1. The HUD's hero button: the hero page with the role page.
  auto hud = modules::bottommenu::BottomMenu::current();
  ASSERT_TRUE(hud);
  tap(hud->heroBtn);
  ASSERT_TRUE(shown(ModuleName::HERO)) << current();
  ASSERT_TRUE(pumpUntil([] { return modules::role::Role::roleView() != nullptr; }));
  pumpFor(200);
  EXPECT_TRUE(step("hero_page_role.png", {"top_bg"}, {userName}));

  // 2. The formation page, as the role page's team button asks for it.
  core::MessageManager::dispatch(events::ModuleMsgEvent::CHILD_MOD_CHANGE_PAGE,
                                 Value::object({{"page", ModuleName::TEAM}, {"id", 1}}));
  auto team = std::dynamic_pointer_cast<modules::team::Team>(ModuleManager::getModule(ModuleName::TEAM, false));
  ASSERT_TRUE(pumpUntil([&] {
    team = std::dynamic_pointer_cast<modules::team::Team>(ModuleManager::getModule(ModuleName::TEAM, false));
    return team && team->view();
  }));
  pumpFor(200);
  auto ui = team->view();
  EXPECT_TRUE(step("hero_page_team.png", {"heroNull", "posLeft", "posRight", "teamBuff", "h104"}, {"组队", "自动换装", "4/5"},
                   &modules::team::Team::assetManager()));

  // 3. The middle-row bench hero 9005 dragged onto the free slot 23.
  standin_->server().queueReply(
      "03008",
      R"({"data":{},"synData":{"08003":[{"type":1,"val":{"id":"9005","hero_id":"102","hero_name":"任盈盈","hero_lv":"1","rank":"3","position":"2","f_position":"23","is_fight":"1","is_main":"0","lw":"0","action_skill":"11"}}]}})");
  modules::common::TeamHeadBoxPtr bench;
  for (auto& h : ui->_changeTeamHeadArea->_headBoxArr)
    if (h->myData.get("id").toInt() == 9005) bench = h;
  ASSERT_TRUE(bench);
  const auto b = bench->getBounds(&stage());
  auto& t = stage().touches();
  t.began(b.x + 30, b.y + 30);
  frame();
  t.moved(453, 430);
  frame();
  t.ended(453, 430);
  ASSERT_TRUE(pumpUntil([&] { return ui->_numText->text() == "5/5"; })) << ui->_numText->text();
  const auto reqs = formationRequests();
  ASSERT_EQ(reqs.size(), 1u);
  const Value req = reqs[0].request;
  EXPECT_EQ(req.get("type").toInt(), 2);
  EXPECT_EQ(req.get("data").at(0).get("id").toInt(), 9005);
  EXPECT_EQ(req.get("data").at(0).get("pos").toInt(), 23);
  EXPECT_TRUE(req.get("autoEquip").strictEquals(Value(true)));
  bool replied = false;
  for (const auto& e : standin_->server().log().snapshot())
    if (e.kind == standin::LogEntry::Kind::Reply && e.id == "03008" && e.seq > reqs[0].seq) replied = true;
  EXPECT_TRUE(replied);
  EXPECT_EQ(data::DataManager::getHeroDataById(Value(9005)).get("f_position").toInt(), 23);
  pumpFor(200);
  EXPECT_TRUE(step("hero_page_team_joined.png", {"h102"}, {"5/5"}));

  // 4. The close button: the role page again.
  t.began(590, 177);
  t.ended(590, 177);
  frame(400);
  EXPECT_FALSE(ModuleManager::getModule(ModuleName::TEAM, false));
  ASSERT_TRUE(pumpUntil([] { return modules::role::Role::roleView() != nullptr; }));
  EXPECT_TRUE(step("hero_page_back.png", {"top_bg"}, {userName}));

  // 5. From home, the move window over the role page, and a change of move.
  ModuleManager::switchModule(ModuleName::HOME);
  ASSERT_TRUE(shown(ModuleName::HOME));
  modules::role::Role::openChild(ModuleName::ACTION_SKILL);
  std::shared_ptr<modules::actionSkill::ActionSkill> skill;
  ASSERT_TRUE(pumpUntil([&] {
    skill = std::dynamic_pointer_cast<modules::actionSkill::ActionSkill>(
        ModuleManager::getModule(ModuleName::ACTION_SKILL, false));
    return skill && skill->view() && skill->isShow();
  }));
  pumpFor(200);
  EXPECT_EQ(modules::role::Role::roleView()->_enterModName, ModuleName::ACTION_SKILL);
  EXPECT_TRUE(step("hero_page_move.png", {"sk11"}, {"绝招"}));
  auto window = skill->view();
  tap(window->_boxes[1]);
  standin_->server().queueReply("03005", R"({"data":true})");
  tap(window->_changeBtn);
  ASSERT_TRUE(pumpUntil([] { return !ModuleManager::getModule(ModuleName::ACTION_SKILL, false); }));
  EXPECT_EQ(data::DataManager::getMainHeroData().get("action_skill").toText(), "12");
}
