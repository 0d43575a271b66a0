// The floor's encounters on the generated pack against the stand-in (scenario "dungeon"), by taps
// on the virtual clock: a floor with a player and a word question; the duel popup, a duel won
// through the battle module and back on the floor with the cell done; the log page from the
// floor's log button, a revenge through the battle module and back on the log page; the word
// question after an answer.
#include <gtest/gtest.h>

#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "modules/bottommenu/BottomMenu.h"
#include "modules/bottommenu/BottomUI.h"
#include "modules/fight/Fight.h"
#include "modules/fight/model/FightModel.h"
#include "modules/fight/objects/FightControl.h"
#include "modules/fight/view/FightOverUI.h"
#include "modules/fight/view/FightUI.h"
#include "modules/fuben/Fuben.h"
#include "modules/fuben/model/FubenModel.h"
#include "modules/fuben/view/FubenUI.h"
#include "modules/fuben/view/grid/FubenGrid.h"
#include "modules/fuben/view/grid/GridItem.h"
#include "modules/fuben/view/grid/GridLogItem.h"
#include "modules/fuben/view/grid/GridLogPage.h"
#include "modules/fuben/view/npcmap/NodeModeSelect.h"
#include "modules/fuben/view/npcmap/NpcItem.h"
#include "modules/fuben/view/npcmap/NpcList.h"
#include "modules/fuben/view/npcmap/NpcMap.h"
#include "platform/value/Json.h"
#include "support/fight/FightFixture.h"
#include "support/fuben/EncounterCells.h"
#include "support/fuben/FubenReplies.h"
#include "support/fuben/GridHost.h"
#include "support/pack/ClientOnThePack.h"
#include "support/pack/PackLook.h"
#include "support/screen/ScreenCheck.h"

namespace {

// What the screen check finds on this road that waits for its mend (each names the fault).
const std::vector<testsupport::Allow> kScreenFaults = {
};


using core::ModuleManager;
using core::ModuleName;
using modules::fight::Fight;
using modules::fuben::Fuben;
using modules::fuben::FubenModel;
using platform::Value;
namespace fb = testsupport::fuben;
namespace enc = testsupport::fuben::encounter;

class EncounterOnThePack : public testsupport::ClientOnThePackTest {
 protected:
  EncounterOnThePack() : ClientOnThePackTest("dungeon") {}
  void beforeStart() override {
    FubenModel::getInstance().dispose();
    const Value nodes =
        platform::json::parse(*(*standin_)->fixtures().socketBody("04029", false)).value["data"]["nodeList"];
    (*standin_)->queueReply("04030", fb::progress({101, 102, 301}, nodes));
  }
  void TearDown() override {
    ClientOnThePackTest::TearDown();
    Fight::fightCtrl.reset();
    FubenModel::getInstance().dispose();
  }
  std::shared_ptr<Fuben> dungeon() const {
    return std::dynamic_pointer_cast<Fuben>(ModuleManager::getModule(ModuleName::FUBEN, false));
  }
  static std::shared_ptr<Fight> fight() {
    return std::dynamic_pointer_cast<Fight>(ModuleManager::getModule(ModuleName::FIGHT, false));
  }
  int heard(const std::string& id) const { return static_cast<int>((*standin_)->log().requests(id).size()); }
  void queueFile(const std::string& id, const std::string& kase) {
    const auto body = (*standin_)->fixtures().file("queued/" + id + "." + kase + ".json");
    ASSERT_TRUE(body) << id << "." << kase;
    (*standin_)->queueReply(id, *body);
  }
  void step(const std::string& png, std::vector<std::string> textures, std::vector<std::string> texts,
            std::vector<platform::DisplayObjectPtr> uses = {}, std::vector<testsupport::Allow> allow = {}) {
    testsupport::ScreenStep s;
    s.allow = std::move(allow);
    s.uses = std::move(uses);
    s.module = ModuleName::FUBEN;
    s.textures = std::move(textures);
    s.texts = std::move(texts);
    s.managers.push_back(&Fuben::assetManager());
    s.managers.push_back(&Fight::assetManager());
    s.png = png;
    EXPECT_TRUE(testsupport::screenStep(render_->renderer(), stage(), testsupport::allowing(s, kScreenFaults)));
  }
  std::shared_ptr<modules::fuben::GridItem> cell(int p) const { return dungeon()->ui()->grid()->grid()->cellAt(p); }
  // Plays a whole battle already queued to its result and closes it; true once the dungeon is back.
  bool battleThrough() {
    if (!reach([&] {
          auto f = fight();
          if (!f || !f->isShow() || !f->fightUI) return false;
          auto p = f->fightUI->fightOverUI();
          return p && p->closeButton()->visible() && p->closeButton()->stage();
        }))
      return false;
    EXPECT_TRUE(battles_->verifyBattle());
    tap(fight()->fightUI->fightOverUI()->closeButton());
    return reach([&] { return dungeon()->isShow() && !fight()->isShow(); });
  }
};

TEST_F(EncounterOnThePack, ADuelALogRevengeAndAWordQuestionByTaps) {
  loginByTaps();
  if (HasFatalFailure()) return;
  tap(modules::bottommenu::BottomMenu::current()->fightArea);
  ASSERT_TRUE(becomesCurrent(ModuleName::FUBEN)) << current();
  ASSERT_TRUE(reach([&] { return dungeon()->ui() && dungeon()->ui()->enter() == "npcmap"; }));

  // Node 1001: the entry at 12, a player revealed at 7, a word question revealed at 13 (its
  // question row 1 shows the picture "Images/wordEvent/1.jpg").
  const Value payload = enc::wordPayload(1, {{301, "仗义疏财"}, {302, "为国为民"}, {303, "快意恩仇"}});
  (*standin_)->queueReply("04032", fb::floor(1001, 101,
                                             fb::FloorCells()
                                                 .at(12, 1)
                                                 .at(7, 0, 4, enc::player(77, "铁手", 30, "1", "1"), 1)
                                                 .at(13, 0, 9, payload, 1)
                                                 .list()));
  {
    auto map = dungeon()->ui()->npcMap();
    ASSERT_TRUE(map);
    auto item = map->list()->slots()[0];
    tap(item->touchArea());
    auto popup = item->modeSelect();
    ASSERT_TRUE(popup && popup->isOpen());
    tap(popup->simpleBtn);
    tap(popup->enterBtn);
    ASSERT_TRUE(reach([&] { return dungeon()->ui()->enter() == "grid"; }));
  }
  pumpFor(500);
  step("encounter_floor.png", {"gridBg", "gridPlayer1"}, {"山贼", "1/2"}, {cell(7)});

  // 1. The duel popup.
  tap(cell(7));
  auto& layers = core::Layer3DManager::getInstance();
  ASSERT_TRUE(reach([&] { return layers.hasAlertName("gridqiecuo"); }));
  auto popup = dungeon()->ui()->grid()->grid()->qiecuo();
  ASSERT_TRUE(popup && popup->isOpen());
  pumpFor(300);
  step("encounter_duel_popup.png", {"heroBox0", "side1"}, {"遭遇玩家", "铁手", "30 级"},
       {popup->duelBtn, popup->closeBtn});
  // The player's gold name, and every other text of the popup, reads on what lies under it.
  for (const auto& u : testsupport::unreadableTexts(render_->renderer(), stage(), popup, {}))
    ADD_FAILURE() << "duel: " << u;

  // 2. A won duel through the battle module, back on the floor with the cell done.
  (*standin_)->queueReply("04039", platform::json::stringify(
                                       testsupport::BattleFixtures::withAward(modules::fight::FightModel::FROM_FUBEN_HERO)));
  tap(popup->duelBtn);
  ASSERT_TRUE(reach([&] { return heard("04039") == 1; }));
  ASSERT_TRUE(battleThrough()) << "no duel played";
  ASSERT_TRUE(reach([&] { return cell(7)->data["status"].toInt() == 2; }));
  pumpFor(1500);
  step("encounter_after_duel.png", {"gridBg"}, {"山贼", "1/2"}, {dungeon()->ui()->grid()->logBtn()});

  // 3. The log page from the floor's log button.
  tap(dungeon()->ui()->grid()->logBtn());
  ASSERT_TRUE(reach([&] {
    auto page = dungeon()->ui()->logPage();
    return page && page->stage() && page->list()->length() == 2;
  }));
  pumpFor(300);
  {
    auto page = dungeon()->ui()->logPage();
    auto first = std::dynamic_pointer_cast<modules::fuben::GridLogItem>(page->list()->rendererAt(0));
    ASSERT_TRUE(first);
    step("encounter_log.png", {"logWordBg", "fuchou"}, {"武林日志", "铁手在副本中击败了你，抢走了10点声望"},
         {first->revengeBtn, page->closeBtn()});
    // The log's white and gold texts read on its rows and name plates.
    for (const auto& u : testsupport::unreadableTexts(render_->renderer(), stage(), page, {}))
      ADD_FAILURE() << "log: " << u;
    // The title stands on its plate.
    const auto plate = testsupport::stageBounds(*page->title()->bg);
    const auto caption = testsupport::stageBounds(*page->title()->caption);
    EXPECT_NEAR(caption.x + caption.width / 2, plate.x + plate.width / 2, 2);
    EXPECT_NEAR(caption.y + caption.height / 2, plate.y + plate.height / 2, 4);
  }

  // 4. A revenge through the battle module, back on the log page, which asks for the log again.
  const int asked = heard("04040");
  (*standin_)->queueReply("04041", platform::json::stringify(
                                       testsupport::BattleFixtures::withAward(modules::fight::FightModel::FROM_FUBEN_LOG)));
  auto row = std::dynamic_pointer_cast<modules::fuben::GridLogItem>(dungeon()->ui()->logPage()->list()->rendererAt(0));
  ASSERT_TRUE(row);
  tap(row->revengeBtn);
  ASSERT_TRUE(reach([&] { return heard("04041") == 1; }));
  ASSERT_TRUE(battleThrough()) << "no revenge played";
  ASSERT_TRUE(reach([&] {
    auto page = dungeon()->ui()->logPage();
    return heard("04040") >= asked + 2 && page && page->stage() && page->list()->length() == 2;
  }));
  EXPECT_EQ(dungeon()->ui()->enter(), "log");
  pumpFor(300);
  step("encounter_log_after_revenge.png", {"logWordBg"}, {"武林日志", "你向冷血复仇成功"},
       {dungeon()->ui()->logPage()->closeBtn()});

  // 5. Back to the floor, the word question and an answer.
  tap(dungeon()->ui()->logPage()->closeBtn());
  ASSERT_TRUE(reach([&] { return dungeon()->ui()->enter() == "gobackGrid" && dungeon()->ui()->grid()->stage(); }));
  tap(cell(13));
  ASSERT_TRUE(reach([&] {
    auto w = dungeon()->ui()->grid()->grid()->word();
    return w && w->built() && layers.hasAlertName("gridEventWord");
  }));
  auto word = dungeon()->ui()->grid()->grid()->word();
  EXPECT_EQ(word->titleText->text(), "侠之大者");
  ASSERT_TRUE(word->picture) << "the scene's picture";
  queueFile("04048", "tips");
  tap(word->answers[0]);
  ASSERT_TRUE(reach([&] { return cell(13)->data["status"].toInt() == 2; }));
  pumpFor(300);
  step("encounter_word.png", {"wordNameBg", "wordBg"}, {"侠之大者", "你答对了，获得银两100，获得经验50"},
       {word->closeBtn},
       {{"close at * covered by image",
         "the award banner sweeps across the popup's top for 0.7 s after the answer, then the close mark is whole"}});
  tap(word->closeBtn);
  ASSERT_TRUE(reach([&] { return !layers.hasAlertName("gridEventWord"); }));
  EXPECT_EQ(FubenModel::getInstance().gridStatusRecord["14"].toInt(), 2);
}

}  // namespace
