// The arena tour on the whole client against the stand-in, by taps at the holes the tour leaves
// open: the arena's unlock showcase, the home picture, the ranking page picture, the report and
// the challenge, the battle and the way back to the arena.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/SkillDB.h"
#include "modules/biwuchang/BiWuChang.h"
#include "modules/biwuchang/view/BiwuchangUI.h"
#include "modules/biwuchang/view/PaiMingSai.h"
#include "modules/bottommenu/BottomMenu.h"
#include "modules/fight/Fight.h"
#include "modules/fight/view/FightOverUI.h"
#include "modules/fight/view/FightUI.h"
#include "modules/guide/Guide07.h"
#include "platform/value/Json.h"
#include "support/fight/FightFixture.h"
#include "support/pack/ClientOnThePack.h"
#include "support/screen/ScreenCheck.h"

namespace {

// What the screen check finds on this road that waits for its mend (each names the fault).
const std::vector<testsupport::Allow> kScreenFaults = {
};


using core::ModuleManager;
using core::ModuleName;
using modules::biwuchang::BiWuChang;
using modules::fight::Fight;
using modules::guide::Guide07;

class TourArenaOnThePack : public testsupport::ClientOnThePackTest {
 protected:
  TourArenaOnThePack() : ClientOnThePackTest("arena") {}
  void TearDown() override {
    if (auto t = Guide07::mySp) t->dispose();
    Fight::fightCtrl.reset();
    BiWuChang::assetManager().purge();
    ClientOnThePackTest::TearDown();
  }
  static std::shared_ptr<modules::biwuchang::PaiMingSai> paiming() {
    auto a = std::dynamic_pointer_cast<BiWuChang>(ModuleManager::getModule(ModuleName::BIWUCHANG, false));
    return a && a->ui() ? a->ui()->paiming : nullptr;
  }
  static std::shared_ptr<modules::fight::FightOverUI> panel() {
    auto f = std::dynamic_pointer_cast<Fight>(ModuleManager::getModule(ModuleName::FIGHT, false));
    return f && f->fightUI ? f->fightUI->fightOverUI() : nullptr;
  }
  std::vector<standin::LogEntry> sent(const std::string& id) const { return standin_->server().log().requests(id); }
  void step(const std::string& module, const std::string& png, std::vector<std::string> texts,
            std::vector<std::string> textures = {}, std::vector<std::string> veils = {}) {
    testsupport::ScreenStep s;
    s.veils = std::move(veils);
    s.module = module;
    s.texts = std::move(texts);
    s.textures = std::move(textures);
    s.managers = {&BiWuChang::assetManager(), &Fight::assetManager(), &core::Global::assetManager()};
    if (auto t = Guide07::mySp; t && t->ring()) s.managers.push_back(&t->ring()->assets());
    s.png = png;
    EXPECT_TRUE(testsupport::screenStep(render_->renderer(), stage(), testsupport::allowing(s, kScreenFaults)));
  }
};

TEST_F(TourArenaOnThePack, ShowcaseHomePictureRivalReportChallengeAndBackByTaps) {
  loginByTaps();
  ASSERT_TRUE(shown(ModuleName::HOME)) << current();
  ASSERT_TRUE(reach([] { return !Fight::assetManager().isLoading(); }));
  if (!data::SkillDB::getInstance().get(11))
    data::SkillDB::getInstance().parse(testsupport::FightTest::fixture("tables/t01_hero_skill.json"));

  // 1. The arena's unlock showcase, tapped at home: the tour's home picture.
  standin_->server().push("08020", R"({"data":{"new_scene":"1","text":"比武场开启","type":0}})");
  auto& showcase = modules::bottommenu::BottomMenu::current()->showcase();
  ASSERT_TRUE(reach([&] { return showcase.current() != nullptr; }));
  pumpFor(300);
  tapAt(320, 480);
  ASSERT_TRUE(reach([] { return Guide07::mySp && Guide07::mySp->state() == "one"; }));
  EXPECT_TRUE(core::Layer3DManager::getInstance().hasAlertName("gudie07"));
  pumpFor(400);
  // The tour's click quad over the arena building takes the tap for it.
  step(ModuleName::HOME, "tour_arena_home.png", {"点此进入比武场"}, {}, {"gudie07"});

  // 2. Beside the quad nothing opens; at its centre, the arena building's place, the ranking page.
  tapAt(320, 300);
  pumpFor(200);
  EXPECT_EQ(current(), ModuleName::HOME);
  tapAt(185, 620);
  ASSERT_TRUE(becomesCurrent(ModuleName::BIWUCHANG)) << current();
  ASSERT_TRUE(reach([] { return paiming() && paiming()->rivalBox->cards().size() == 7; }));
  ASSERT_TRUE(reach([] { return Guide07::mySp && Guide07::mySp->state() == "two"; }));
  pumpFor(400);
  step(ModuleName::BIWUCHANG, "tour_arena_ranking.png", {"点击揍几个人试试", "燕南天"});

  // 3. The first rival's card under the grown quad: report 8, then the challenge of that rival.
  const int rivalId = paiming()->rivalBox->cards()[0]->roleId;
  standin_->server().queueReply("04010", platform::json::stringify(testsupport::BattleFixtures::whole()));
  tapAt(143, 466);
  ASSERT_TRUE(reach([&] { return sent("04010").size() == 1 && sent("03040").size() == 1; }));
  EXPECT_LT(sent("03040")[0].seq, sent("04010")[0].seq);
  EXPECT_EQ(sent("03040")[0].request["step"].toInt(), 8);
  EXPECT_EQ(sent("04010")[0].request["pk_user_id"].toInt(), rivalId);
  EXPECT_EQ(core::Global::guideSlot(7), "0");
  EXPECT_FALSE(Guide07::mySp);
  EXPECT_FALSE(core::Layer3DManager::getInstance().hasAlertName("gudie07"));

  // 4. The battle plays to its result panel, whose close lands on the arena.
  ASSERT_TRUE(becomesCurrent(ModuleName::FIGHT)) << current();
  ASSERT_TRUE(reach([] { return panel() && panel()->closeButton()->visible() && panel()->closeButton()->stage(); }));
  EXPECT_TRUE(battles_->verifyBattle());
  tap(panel()->closeButton());
  ASSERT_TRUE(becomesCurrent(ModuleName::BIWUCHANG)) << current();
  ASSERT_TRUE(reach([] { return paiming() && paiming()->rivalBox->cards().size() == 7; }));
  pumpFor(400);
  step(ModuleName::BIWUCHANG, "tour_arena_back.png", {"每晚7点半结算当日排名奖励"});
}

}  // namespace
