// The Buddhist page by taps on the generated pack against the stand-in (scenario "buddhist"):
// home building 3 to the comprehension tab, the recipes with their lit boxes, a compose with its
// reply, a recipe's fragment page, a sale with its question and reply, and the loss log.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "modules/buddhist/Buddhist.h"
#include "modules/gestMerge/GestMerge.h"
#include "modules/gestPatchInfo/GestPatchInfo.h"
#include "modules/gestlog/GestLog.h"
#include "support/display/RenderFixture.h"
#include "support/pack/ClientOnThePack.h"
#include "support/screen/ScreenCheck.h"
#include "support/standin/StandinHarness.h"

using core::ModuleManager;
using core::ModuleName;

namespace {

class BuddhistOnThePack : public testsupport::ClientOnThePackTest {
 protected:
  BuddhistOnThePack() : ClientOnThePackTest("buddhist") {}
  bool step(testsupport::ScreenStep s) {
    s.module = ModuleName::BUDDHIST;
    s.managers.push_back(&modules::buddhist::Buddhist::assetManager());
    s.managers.push_back(&modules::gestMerge::GestMerge::assetManager());
    s.managers.push_back(&modules::gestPatchInfo::GestPatchInfo::assetManager());
    s.managers.push_back(&modules::gestlog::GestLog::assetManager());
    return testsupport::screenStep(render_->renderer(), stage(), s);
  }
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
                    .png = "buddhist_mind.png"}));

  // 2. The recipes tab: lit boxes of the attack kind.
  tap(page()->nav()->buttons().at(1));
  ASSERT_TRUE(reach([&] { return recipes() && recipes()->boxes().size() == 6; }));
  pumpFor(200);
  EXPECT_EQ(recipes()->boxes()[0]->_lightNum, 3);
  EXPECT_TRUE(step({.shown = {ModuleName::GEST_MERGE},
                    .textures = {"mergeBoxBg", "lightSide1", "lightSide3", "gestType1", "buttomBg2", "navBgLight"},
                    .texts = {"破军刀谱", "武 功"},
                    .png = "buddhist_recipes.png"}));

  // 3. A full recipe composes behind the bar; the push redraws it unlit.
  queue("06018", "compose");
  tap(recipes()->boxes()[1]->frame);
  ASSERT_TRUE(reach([&] { return recipes()->boxes().size() == 6 && recipes()->boxes()[1]->_lightNum == 0; }));
  ASSERT_TRUE(reach([&] { return !shown(ModuleName::LOADINGBAR); }));
  pumpFor(200);
  EXPECT_TRUE(step({.shown = {ModuleName::GEST_MERGE},
                    .textures = {"mergeBoxBg", "lightSide1"},
                    .texts = {"追风剑谱"},
                    .png = "buddhist_composed.png"}));

  // 4. A recipe's fragment page: three sides and three fires.
  tap(recipes()->boxes()[0]->frame);
  ASSERT_TRUE(reach([&] { return fragments() && shown(ModuleName::GEST_PATCH_INFO); }));
  pumpFor(100);
  ASSERT_EQ(fragments()->box()->fires().size(), 3u);
  auto clip = fragments()->box()->fires()[0]->clip();
  ASSERT_TRUE(clip) << "the fire frames come from the page's group";
  EXPECT_TRUE(step({.shown = {ModuleName::GEST_MERGE, ModuleName::GEST_PATCH_INFO},
                    .textures = {"itemBg", "proBg", "mergeBoxBg", "lightSide1", "lightSide3", "gongPosTitle1",
                                 "fire" + std::to_string(clip->currentFrame() + 1)},
                    .texts = {"残章信息", "攻击+120", "破军刀谱残章四：2", "出 售", "合 成", "抢 夺"},
                    .png = "buddhist_fragments.png"}));

  // 5. A sale: the question, then the reply's push empties the counts.
  tap(fragments()->sellBtn());
  ASSERT_TRUE(fragments()->dialog());
  EXPECT_TRUE(step({.shown = {ModuleName::GEST_PATCH_INFO}, .texts = {"是否确认出售？"}, .png = "buddhist_sell_question.png"}));
  queue("06020", "sell");
  tap(fragments()->dialog()->okBtn);
  ASSERT_TRUE(reach([&] { return fragments()->fragmentCounts() == std::array<int, 4>{0, 0, 0, 0}; }));
  EXPECT_EQ(requests("06020"), 1u);
  pumpFor(100);
  EXPECT_TRUE(fragments()->box()->fires().empty());
  EXPECT_TRUE(step({.shown = {ModuleName::GEST_PATCH_INFO}, .texts = {"残章信息", "破军刀谱残章四：0"}, .png = "buddhist_sold.png"}));

  // 6. The close image, then the loss log.
  tap(fragments()->closeImage());
  ASSERT_TRUE(reach([&] { return !fragments(); }));
  tap(page()->nav()->buttons().at(2));
  ASSERT_TRUE(reach([&] { return log() && log()->list()->length() == 2; }));
  pumpFor(200);
  EXPECT_TRUE(step({.shown = {ModuleName::GESTLOG},
                    .textures = {"gestLogHead", "gestLogLine"},
                    .texts = {"成功夺取了你的", "东方不败", "日 志"},
                    .png = "buddhist_log.png"}));
}
