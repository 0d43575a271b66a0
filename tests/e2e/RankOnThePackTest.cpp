// The card flip and both rankings on the generated pack against the stand-in (scenario "rank", then
// "boss" on the same connection), by taps on the virtual clock: a join with a pending draw opens
// the flip, a turn, a bought extra turn, the way back to the map, the tower ranking from the ready
// screen, then the boss event's ranking on its second stage.
#include <gtest/gtest.h>

#include "core/Layer3DManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "modules/activity/guangmingding/GuangMingDing.h"
#include "modules/activity/guangmingding/view/GmdUI.h"
#include "modules/activity/guangmingding/view/RankPage.h"
#include "modules/activity/guangmingding/view/ReadyUI.h"
#include "modules/activity/shilianta/ShiLianTa.h"
#include "modules/activity/shilianta/view/FanPaiItem.h"
#include "modules/activity/shilianta/view/FanPaiUI.h"
#include "modules/activity/shilianta/view/RankOnePageItem.h"
#include "modules/activity/shilianta/view/RankPage.h"
#include "modules/activity/shilianta/view/ReadyUI.h"
#include "modules/activity/shilianta/view/SLTMap.h"
#include "modules/activity/shilianta/view/ShiLianTaUI.h"
#include "modules/common/Alert.h"
#include "modules/fight/Fight.h"
#include "platform/value/Json.h"
#include "support/data/ScenarioStore.h"
#include "support/pack/ClientOnThePack.h"
#include "support/screen/ScreenCheck.h"

namespace {

// What the screen check finds on this road that a player sees and accepts.
const std::vector<testsupport::Allow> kScreenFaults = {
    {R"~(sprite at * lands on image)~",
     R"~(The ladder's higher floors run up under the resource bar: the ladder climbs as floors are passed, and only the next floor is fought)~"},
};


using core::ModuleManager;
using core::ModuleName;
using platform::Value;
namespace gmd = modules::activity::guangmingding;
namespace slt = modules::activity::shilianta;

// A fixture on scenario "rank" whose static lookups ask ModuleManager anew at each call. They
// yield null while a module is absent, so a wait must test the lookup before it goes on to a page
// behind it.
class RankOnThePack : public testsupport::ClientOnThePackTest {
 protected:
  RankOnThePack() : ClientOnThePackTest("rank") {}
  // Both asset managers are reached through static accessors, so they are not members that go away
  // with the fixture. They are emptied here, before the base class takes its own part down.
  void TearDown() override {
    gmd::GuangMingDing::assetManager().purge();
    slt::ShiLianTa::assetManager().purge();
    ClientOnThePackTest::TearDown();
  }
  static std::shared_ptr<slt::ShiLianTa> tower() {
    return std::dynamic_pointer_cast<slt::ShiLianTa>(ModuleManager::getModule(ModuleName::SHILIANTA, false));
  }
  static std::shared_ptr<gmd::GuangMingDing> boss() {
    return std::dynamic_pointer_cast<gmd::GuangMingDing>(ModuleManager::getModule(ModuleName::GMD, false));
  }
  // Null stands for a missing module, a missing view and a view without the flip page alike. Step
  // 4 therefore waits for the map as well as for a null here.
  static std::shared_ptr<slt::FanPaiUI> flip() { return tower() && tower()->view() ? tower()->view()->fanpai() : nullptr; }
  // Depth first, in child order, and the first visible match wins. A hidden object of that name is
  // passed over, but its children are still searched. Only the object's own flag is read, so a
  // match under a hidden parent is returned too. A null root gives null.
  static platform::DisplayObjectPtr byName(const platform::DisplayObjectPtr& o, const std::string& name) {
    if (!o) return nullptr;
    if (o->name() == name && o->visible()) return o;
    auto c = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(o);
    // The cast's result is tested in the loop condition, so an object that is no container ends
    // the loop before its first pass.
    for (int i = 0; c && i < c->numChildren(); ++i)
      if (auto f = byName(c->getChildAt(i), name)) return f;
    return nullptr;
  }
  // The count runs over the whole log of this id, not from the last step: the first turn is
  // awaited as 1 and the second as 2.
  std::size_t sent(const std::string& id) const { return standin_->server().log().requests(id).size(); }
  // Runs one screen check with this test's accepted faults. A failure is recorded by EXPECT, so
  // the road goes on to the next step.
  void step(const std::string& module, const std::string& png, std::vector<std::string> textures,
            std::vector<std::string> texts,
            std::vector<platform::DisplayObjectPtr> uses = {}, std::vector<std::string> veils = {}) {
    testsupport::ScreenStep s;
    s.uses = std::move(uses);
    s.veils = std::move(veils);
    s.module = module;
    s.textures = std::move(textures);
    s.texts = std::move(texts);
    s.managers = {&slt::ShiLianTa::assetManager(), &gmd::GuangMingDing::assetManager(),
                  &modules::fight::Fight::assetManager(), &core::Global::assetManager()};
    s.png = png;
    EXPECT_TRUE(testsupport::screenStep(render_->renderer(), stage(), testsupport::allowing(s, kScreenFaults)));
  }
  // The alert is looked up by name in the alert layer, not through ModuleManager. With no alert up
  // the cast gives null, which lets step 3 poll for it.
  static std::shared_ptr<modules::common::Alert> alert() {
    auto layer = core::Layer3DManager::getInstance().alertLayer();
    return std::dynamic_pointer_cast<modules::common::Alert>(layer->getChildByName(modules::common::Alert::NAME));
  }
};

}  // namespace

TEST_F(RankOnThePack, FlipExtraTurnMapAndBothRankingsByTaps) {
  loginByTaps();
  ASSERT_TRUE(shown(ModuleName::HOME)) << current();

  // 1. The activity button, then the join with a pending draw: the flip screen.
  tap(byName(stage().shared(), "wulinBtn"));
  ASSERT_TRUE(becomesCurrent(ModuleName::SHILIANTA)) << current();
  ASSERT_TRUE(reach([] { return tower()->view() && tower()->view()->ready(); }));
  // The scenario's own join reply is kept and only showLottery is replaced, which makes the draw
  // pending. It has to be queued before the enter button is tapped, since that tap sends the join.
  // The node_id 1003 comes back as the text "1003" in the first picture.
  Value join = testsupport::scenarioReply("rank", "04093");
  join.set("showLottery", Value::object({{"lottery", 1}, {"node_id", 1003}}));
  standin_->server().queueReply("04093", platform::json::stringify(join));
  pumpFor(400);
  tap(tower()->view()->ready()->enterBtn);
  ASSERT_TRUE(reach([] { return flip() && flip()->countText->text() == "额外可翻2次"; }));
  pumpFor(400);
  // The flip is a whole page over the ready screen it keeps beneath.
  const std::vector<std::string> overReady = {slt::FanPaiUI::NAME};
  step(ModuleName::SHILIANTA, "rank_flip.png", {"SLT_T8", "SLT_T1"}, {"恭喜你突破", "额外可翻2次", "1003"},
       {flip()->cards[0], flip()->cards[1], flip()->cards[2], flip()->againBtn, flip()->goBtn}, overReady);

  // 2. The second card.
  tap(flip()->cards[1]);
  // The logged request only shows that the tap was sent. The second condition waits until the view
  // has the card turned.
  ASSERT_TRUE(reach([&] { return sent("04100") == 1 && flip()->flipped(); }));
  // The index sent counts from 1 while the array counts from 0, so a tap on cards[1] must send 2.
  EXPECT_EQ(standin_->server().log().requests("04100").back().request["index"].toInt(), 2);
  pumpFor(800);
  step(ModuleName::SHILIANTA, "rank_flip_turned.png", {"SLT_T7"}, {"还魂丹", "额外可翻1次", "再翻一次", "继续闯关"},
       {flip()->againBtn, flip()->goBtn}, overReady);

  // 3. An extra turn: all three face down, and a tap turns a card again.
  tap(flip()->againBtn);
  // The alert must have stopped zooming before its button is tapped.
  ASSERT_TRUE(reach([] { return alert() && !alert()->zooming(); }));
  tap(alert()->okBtn);
  // Card 1 is the one turned in step 2, so its status going back to 0 shows that the extra turn
  // has laid the cards face down again.
  ASSERT_TRUE(reach([] { return flip()->cards[1]->status == 0; }));
  pumpFor(600);
  step(ModuleName::SHILIANTA, "rank_flip_again.png", {"SLT_T8"}, {}, {flip()->cards[0], flip()->goBtn}, overReady);
  tap(flip()->cards[0]);
  ASSERT_TRUE(reach([&] { return sent("04100") == 2 && flip()->cards[1]->status == 1; }));
  pumpFor(800);

  // 4. "继续闯关": the others turn, and the map comes back.
  tap(flip()->goBtn);
  ASSERT_TRUE(reach([] { return !flip() && tower()->view()->map(); }));
  pumpFor(400);
  step(ModuleName::SHILIANTA, "rank_map.png", {"mapBg"}, {}, {tower()->view()->map()->backBtn});

  // 5. Back to the ready screen and its ranking button.
  tap(tower()->view()->map()->backBtn);
  ASSERT_TRUE(reach([] { return tower()->view()->ready() != nullptr; }));
  pumpFor(400);
  tap(tower()->view()->ready()->topBtn);
  // The page can be there before its rows are, so the wait is for the three entries in the list's
  // data.
  ASSERT_TRUE(reach([] { return tower()->view()->rank() && tower()->view()->rank()->list->dataProvider().size() == 3; }));
  pumpFor(400);
  {
    // The list hands out its renderers by a general type. The cast gives access to lookBtn, and
    // the assertion stops the test before a null row is used.
    auto row = std::dynamic_pointer_cast<slt::RankOnePageItem>(tower()->view()->rank()->list->rendererAt(0));
    ASSERT_TRUE(row);
    step(ModuleName::SHILIANTA, "rank_tower.png", {"rankItemBg"}, {"排行榜", "剩余0", "闯关12"},
         {tower()->view()->rank()->closeBtn, row->lookBtn});
  }

  // 6. The boss event's ranking on its second stage.
  tap(tower()->view()->rank()->closeBtn);
  ASSERT_TRUE(standin_->server().setScenario("boss"));
  pumpFor(400);
  tap(byName(stage().shared(), "guangmingding"));
  ASSERT_TRUE(becomesCurrent(ModuleName::GMD)) << current();
  ASSERT_TRUE(reach([] { return boss()->view() && boss()->view()->ready(); }));
  // Builds a 04062 reply with a single row. The order names the ranking it belongs to: 0 is the
  // overall one, 2 the second stage. The row's single_hurt of "12000" is what the last picture
  // shows as "单次伤害  12000".
  auto rows = [](int order, const char* name) {
    Value list = Value::array();
    list.push(Value::object({{"top", "1"}, {"user_id", "801"}, {"user_name", name}, {"role", "1"}, {"quality", "2"},
                             {"level", "30"}, {"faction", "0"}, {"single_hurt", "12000"}, {"sum_hurt", "48000"}}));
    return platform::json::stringify(Value::object({{"data", Value::object({{"nodeOrder", order}, {"list", list}})}}));
  };
  // The order of these two matters: opening the ranking takes the first, the tap on the second
  // stage's tab takes the next. The names differ so that the picture tells which reply is on the
  // page.
  standin_->server().queueReply("04062", rows(0, "总榜甲"));
  standin_->server().queueReply("04062", rows(2, "二关乙"));
  pumpFor(400);
  tap(boss()->view()->ready()->topBtn);
  ASSERT_TRUE(reach([] { return boss()->view()->rank() && !boss()->view()->rank()->cached(0).empty(); }));
  pumpFor(400);
  tap(byName(boss()->view()->rank()->nav, "第二关"));
  // Order 2 filling up shows that the second reply has arrived; order 0 was already filled when
  // the ranking opened.
  ASSERT_TRUE(reach([] { return !boss()->view()->rank()->cached(2).empty(); }));
  pumpFor(400);
  {
    auto page = boss()->view()->rank();
    std::vector<platform::DisplayObjectPtr> used{page->closeBtn};
    // The three tabs that are not selected are listed beside the close button; "第二关" is the page
    // being shown.
    for (const char* tab : {"总排行", "第一关", "第三关"}) used.push_back(byName(page->nav, tab));
    step(ModuleName::GMD, "rank_boss.png", {"rankBg"}, {"排行榜", "第二关", "单次伤害  12000", "二关乙"}, used);
  }
}
