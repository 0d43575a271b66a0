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
#include "support/pack/ClientOnThePack.h"
#include "support/pack/PackLook.h"
#include "support/screen/ScreenCheck.h"
#include "support/standin/StandinHarness.h"
#include "support/storage/TempStorage.h"

using core::ModuleManager;
using core::ModuleName;
using platform::Value;

namespace {

// What the screen check finds on this road that waits for its mend (each names the fault).
const std::vector<testsupport::Allow> kScreenFaults = {
};


class HeroPageOnThePack : public testsupport::ClientOnThePackTest {
 protected:
  HeroPageOnThePack() : ClientOnThePackTest("formation") {}
  bool step(const std::string& png, const std::vector<std::string>& textures, const std::vector<std::string>& texts,
            const platform::assets::AssetManager* own = nullptr,
            std::vector<platform::DisplayObjectPtr> uses = {}) {
    testsupport::ScreenStep s;
    s.uses = std::move(uses);
    s.module = ModuleName::HERO;
    s.png = png;
    s.textures = textures;
    s.texts = texts;
    if (own) s.managers.push_back(own);
    return testsupport::screenStep(render_->renderer(), stage(), testsupport::allowing(s, kScreenFaults));
  }
  std::vector<standin::LogEntry> formationRequests() { return standin_->server().log().requests("03008"); }
};

}  // namespace

TEST_F(HeroPageOnThePack, FormationAndMoveWindowByTaps) {
  loginByTaps();
  const std::string userName = data::DataManager::getData("role_data").get("user_name").toText();

  // 1. The HUD's hero button: the hero page with the role page.
  auto hud = modules::bottommenu::BottomMenu::current();
  ASSERT_TRUE(hud);
  tap(hud->heroBtn);
  ASSERT_TRUE(becomesCurrent(ModuleName::HERO)) << current();
  ASSERT_TRUE(pumpUntil([] { return modules::role::Role::roleView() != nullptr; }));
  pumpFor(200);
  EXPECT_TRUE(step("hero_page_role.png", {"top_bg"}, {userName}, nullptr, {modules::role::Role::roleView()->_teamBtn}));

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
  modules::common::TeamHeadBoxPtr bench;
  for (auto& h : ui->_changeTeamHeadArea->_headBoxArr)
    if (h->myData.get("id").toInt() == 9005) bench = h;
  ASSERT_TRUE(bench);
  // The bench arrows page a bench of more than five heroes: seen and reached over the HUD.
  EXPECT_TRUE(step("hero_page_team.png", {"heroNull", "posLeft", "posRight", "teamBuff", "h104"}, {"组队", "自动换装", "4/5"},
                   &modules::team::Team::assetManager(), {ui->_posLeft, ui->_posRight, ui->_closeBtn}));

  // 3. The middle-row bench hero 9005 dragged onto the free slot 23.
  standin_->server().queueReply(
      "03008",
      R"({"data":{},"synData":{"08003":[{"type":1,"val":{"id":"9005","hero_id":"102","hero_name":"任盈盈","hero_lv":"1","rank":"3","position":"2","f_position":"23","is_fight":"1","is_main":"0","lw":"0","action_skill":"11"}}]}})");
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
  EXPECT_TRUE(step("hero_page_team_joined.png", {"h102"}, {"5/5"}, nullptr, {ui->_closeBtn, ui->_posLeft, ui->_posRight}));

  // 4. The close button: the role page again.
  t.began(590, 177);
  t.ended(590, 177);
  frame(400);
  EXPECT_FALSE(ModuleManager::getModule(ModuleName::TEAM, false));
  ASSERT_TRUE(pumpUntil([] { return modules::role::Role::roleView() != nullptr; }));
  EXPECT_TRUE(step("hero_page_back.png", {"top_bg"}, {userName}));

  // 5. From home, the move window over the role page, and a change of move.
  ModuleManager::switchModule(ModuleName::HOME);
  ASSERT_TRUE(becomesCurrent(ModuleName::HOME));
  modules::role::Role::openChild(ModuleName::ACTION_SKILL);
  std::shared_ptr<modules::actionSkill::ActionSkill> skill;
  ASSERT_TRUE(pumpUntil([&] {
    skill = std::dynamic_pointer_cast<modules::actionSkill::ActionSkill>(
        ModuleManager::getModule(ModuleName::ACTION_SKILL, false));
    return skill && skill->view() && skill->isShow();
  }));
  pumpFor(200);
  EXPECT_EQ(modules::role::Role::roleView()->_enterModName, ModuleName::ACTION_SKILL);
  EXPECT_TRUE(step("hero_page_move.png", {"sk11"}, {"绝招"}, nullptr, {skill->view()->_boxes[1], skill->view()->_changeBtn}));
  {
    // The move's name, effect and description read on the window's backdrop.
    const auto names = testsupport::packNames(
        {&core::Global::assetManager(), &modules::actionSkill::ActionSkill::assetManager()});
    for (const auto& u : testsupport::unreadableTexts(render_->renderer(), stage(), skill->view(), names))
      ADD_FAILURE() << "move window: " << u;
  }
  auto window = skill->view();
  tap(window->_boxes[1]);
  standin_->server().queueReply("03005", R"({"data":true})");
  tap(window->_changeBtn);
  ASSERT_TRUE(pumpUntil([] { return !ModuleManager::getModule(ModuleName::ACTION_SKILL, false); }));
  EXPECT_EQ(data::DataManager::getMainHeroData().get("action_skill").toText(), "12");
}
