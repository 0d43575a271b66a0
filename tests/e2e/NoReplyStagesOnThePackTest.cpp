// The no-reply table's rows of the challenge screens: the stage screen's challenge, the dungeon's
// hard entry, a floor's duel and the boss event's fights (the table's test is in NoReplyOnThePackTest.cpp).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "modules/activity/guangmingding/GuangMingDing.h"
#include "modules/activity/guangmingding/view/BattleUI.h"
#include "modules/activity/guangmingding/view/GmdUI.h"
#include "modules/activity/guangmingding/view/PlayerItem.h"
#include "modules/activity/guangmingding/view/PlayerList.h"
#include "modules/activity/guangmingding/view/ReadyUI.h"
#include "modules/activity/guangmingding/view/TopUI.h"
#include "modules/activity/shilianta/ShiLianTa.h"
#include "modules/activity/shilianta/view/ShiLianTaUI.h"
#include "modules/bottommenu/BottomMenu.h"
#include "modules/bottommenu/BottomUI.h"
#include "modules/chuangdang/Chuangdang.h"
#include "modules/chuangdang/view/ChuangdangUI.h"
#include "modules/chuangdang/view/CTopList.h"
#include "modules/chuangdang/view/GatewayList.h"
#include "modules/fuben/Fuben.h"
#include "modules/fuben/model/FubenModel.h"
#include "modules/fuben/view/FubenUI.h"
#include "modules/fuben/view/grid/FubenGrid.h"
#include "modules/fuben/view/grid/GridArea.h"
#include "modules/fuben/view/grid/GridItem.h"
#include "modules/fuben/view/grid/event/GridQiecuo.h"
#include "modules/fuben/view/npcmap/NodeModeSelect.h"
#include "modules/fuben/view/npcmap/NpcItem.h"
#include "modules/fuben/view/npcmap/NpcList.h"
#include "modules/fuben/view/npcmap/NpcMap.h"
#include "platform/value/Json.h"
#include "support/fuben/EncounterCells.h"
#include "support/fuben/FubenReplies.h"
#include "support/fuben/GridHost.h"
#include "support/noreply/NoReplyTable.h"

using core::ModuleManager;
using core::ModuleName;
using modules::fuben::FubenModel;
using platform::Value;
using testsupport::noreply::hud;
using testsupport::noreply::NoReply;
using testsupport::noreply::Row;
namespace fb = testsupport::fuben;

namespace {

// Builds five table rows for fights and entries, each pairing a walk to a screen with a finder for
// the button that sends the message. The walks drive the real screens by taps and wait after each
// step until the next view is ready, since the finders dereference those views without checking.
// Where a screen needs a certain answer, the reply is queued before the tap that asks for it. The
// two dungeon rows share openNodeMap and the two boss rows share openBoss. Finders that must open
// a popup first do so only while it is closed, so they can be called again.
std::shared_ptr<modules::chuangdang::ChuangdangUI> stageView() {
  auto m = std::dynamic_pointer_cast<modules::chuangdang::Chuangdang>(ModuleManager::getModule(ModuleName::CHUANGDANG, false));
  return m ? m->view() : nullptr;
}
// Gives null while the dungeon module does not exist, so a walk must have made it current before
// the result is dereferenced.
std::shared_ptr<modules::fuben::Fuben> dungeon() {
  return std::dynamic_pointer_cast<modules::fuben::Fuben>(ModuleManager::getModule(ModuleName::FUBEN, false));
}
// Follows the chain without a null check: valid only after openNodeMap has seen enter() turn to
// "npcmap".
std::shared_ptr<modules::fuben::NpcItem> firstNode() { return dungeon()->ui()->npcMap()->list()->slots()[0]; }
// Needs the grid to be open, so it may be used only after the wait for enter() == "grid".
std::shared_ptr<modules::fuben::GridItem> cell(int p) { return dungeon()->ui()->grid()->grid()->cellAt(p); }

// The server's "前往闯荡？" prompt and its "是": the stage screen with its middle card drawn.
void openStages(NoReply& t) {
  t.home();
  ASSERT_GT(t.server().push("08080", R"({"ts":"前往闯荡？","url":"chuangdang.Chuangdang"})"), 0);
  ASSERT_TRUE(t.reach([] { return static_cast<bool>(hud()->pushes().prompt()); }));
  // The url in the pushed message decides where this tap leads: it names the stage module, which
  // must then become current.
  t.tap(hud()->pushes().prompt()->okBtn);
  ASSERT_TRUE(t.becomesCurrent(ModuleName::CHUANGDANG));
  // Every link is read anew at each poll, because the view, the middle card and its texture appear
  // one after another. The same lambda serves again after the change of map.
  auto middleDrawn = [] {
    auto m = stageView() ? stageView()->gateways->middle() : nullptr;
    return m && m->picture && m->picture->texture();
  };
  ASSERT_TRUE(t.reach(middleDrawn));
  // The first map's last stage, won already: its challenge plays no plot first.
  t.tap(stageView()->topList->list->rendererAt(0));
  // Checked with no wait in between: the tap on the list's first entry must have switched the map
  // by the time it returns.
  ASSERT_EQ(stageView()->gateways->mapId, 1);
  ASSERT_TRUE(t.reach(middleDrawn));
  t.pumpFor(300);
}

// The stage screen's "闯关".
Row stageRow() {
  // openStages leaves the button ready, so this finder needs no tap of its own.
  return {"StageChallenge", "stage", "04001", openStages,
          [](NoReply&) -> platform::DisplayObjectPtr { return stageView()->gateways->mainBtn; },
          [](NoReply& t) { return t.send(t.GetParam()); }};
}

// The adventure entry: the node map of map 101, as the chapter list holds it.
void openNodeMap(NoReply& t) {
  // The model is a singleton and outlives a single test. Dropping it here keeps the chapters and
  // progress of an earlier row out of this one.
  FubenModel::getInstance().dispose();
  // The nodes come from the fixture of 04029 and go into the reply to 04030, so that both answers
  // describe the same map.
  const Value nodes =
      platform::json::parse(*t.server().fixtures().socketBody("04029", false)).value["data"]["nodeList"];
  // Must be queued before fightArea is tapped, or the request would be answered without this
  // progress.
  t.server().queueReply("04030", fb::progress({101, 102, 301}, nodes));
  t.tap(hud()->fightArea);
  ASSERT_TRUE(t.becomesCurrent(ModuleName::FUBEN));
  ASSERT_TRUE(t.reach([] { return dungeon()->ui() && dungeon()->ui()->enter() == "npcmap"; }));
  t.pumpFor(300);
}

// The difficulty choice's hard entry of a passed node.
Row hardRow() {
  return {"NodeHardEntry", "dungeon", "04032", openNodeMap,
          [](NoReply& t) -> platform::DisplayObjectPtr {
            auto popup = firstNode()->modeSelect();
            // The popup may be missing before the first touch or closed after an earlier one; in
            // both cases the node is touched and the popup fetched again.
            if (!popup || !popup->isOpen()) {
              t.tap(firstNode()->touchArea());
              popup = firstNode()->modeSelect();
            }
            if (!popup || !popup->isOpen()) return nullptr;
            // The choice of difficulty comes first and sends nothing that the row waits for;
            // enterBtn is returned untapped because it is the one under test.
            t.tap(popup->hardBtn);
            return popup->enterBtn;
          },
          [](NoReply& t) { return t.send(t.GetParam()); }};
}

// A floor's player: the duel popup's "切磋".
Row duelRow() {
  return {"FloorDuel", "dungeon", "04039",
          [](NoReply& t) {
            openNodeMap(t);
            // firstNode() below would fail on a missing view if openNodeMap had stopped early, so
            // the walk ends here.
            if (t.HasFatalFailure()) return;
            // The floor is queued before enterBtn is tapped. Its player is put in at 7, and the
            // finder later taps cell(7), so the two numbers must change together.
            t.server().queueReply(
                "04032",
                fb::floor(1001, 101,
                          fb::FloorCells().at(12, 1).at(7, 0, 4, fb::encounter::player(77, "铁手", 30, "1", "1"), 1).list()));
            t.tap(firstNode()->touchArea());
            auto popup = firstNode()->modeSelect();
            ASSERT_TRUE(popup && popup->isOpen());
            // The same popup as in the hard row, entered in its simple mode: here 04032 is only
            // the way to the floor, and the message under test is the duel's 04039.
            t.tap(popup->simpleBtn);
            t.tap(popup->enterBtn);
            ASSERT_TRUE(t.reach([] { return dungeon()->ui()->enter() == "grid"; }));
            t.pumpFor(500);
          },
          [](NoReply& t) -> platform::DisplayObjectPtr {
            // Asked through a lambda because the popup may not exist until the cell has been
            // tapped.
            auto duel = [] { return dungeon()->ui()->grid()->grid()->qiecuo(); };
            if (!duel() || !duel()->isOpen()) {
              t.tap(cell(7));
              // The result of reach is not used: if the wait runs out, the next line sees no open
              // popup and returns null.
              t.reach([&] { return duel() && duel()->isOpen(); });
            }
            return duel() && duel()->isOpen() ? duel()->duelBtn : nullptr;
          },
          [](NoReply& t) { return t.send(t.GetParam()); }};
}

namespace gmd = modules::activity::guangmingding;

std::shared_ptr<gmd::GuangMingDing> boss() {
  return std::dynamic_pointer_cast<gmd::GuangMingDing>(ModuleManager::getModule(ModuleName::GMD, false));
}
std::shared_ptr<modules::activity::shilianta::ShiLianTa> tower() {
  return std::dynamic_pointer_cast<modules::activity::shilianta::ShiLianTa>(
      ModuleManager::getModule(ModuleName::SHILIANTA, false));
}
// Searches depth first and returns the first match in child order, the object itself before its
// children. Only the match's own visibility counts: a hidden object of that name is passed over
// but its children are still searched, and a hidden parent does not exclude a visible child. Null
// means no match.
platform::DisplayObjectPtr byName(const platform::DisplayObjectPtr& o, const std::string& name) {
  if (!o) return nullptr;
  if (o->name() == name && o->visible()) return o;
  auto c = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(o);
  // For an object that is no container the cast gives null and the loop does not run.
  for (int i = 0; c && i < c->numChildren(); ++i)
    if (auto f = byName(c->getChildAt(i), name)) return f;
  return nullptr;
}

// Home's activity button, the boss tab and the join: the event's battle screen with its lists.
void openBoss(NoReply& t) {
  t.home();
  t.tap(byName(t.stage().shared(), "wulinBtn"));
  ASSERT_TRUE(t.becomesCurrent(ModuleName::SHILIANTA));
  // becomesCurrent tells only that the module is on; the view and its ready flag follow later, and
  // the boss tab is looked up after that.
  ASSERT_TRUE(t.reach([] { return tower() && tower()->view() && tower()->view()->ready(); }));
  t.tap(byName(t.stage().shared(), "guangmingding"));
  ASSERT_TRUE(t.becomesCurrent(ModuleName::GMD));
  ASSERT_TRUE(t.reach([] { return boss()->view() && boss()->view()->ready(); }));
  t.pumpFor(400);
  t.tap(boss()->view()->ready()->startBtn);
  // Both lists must be filled, not just the battle view present: bossPlayerRow takes rows[0],
  // which needs at least one row.
  ASSERT_TRUE(t.reach([] {
    auto b = boss()->view()->battle();
    return b && !b->topUI->list->text().empty() && !b->playerList->rows.empty();
  }));
  t.pumpFor(400);
}

// The boss event's attack.
Row bossAttackRow() {
  // Shares its walk with the player fight; the two rows differ only in the message id and in what
  // is tapped.
  return {"BossAttack", "boss", "04061", openBoss,
          [](NoReply&) -> platform::DisplayObjectPtr { return boss()->view()->battle()->attackBtn; },
          [](NoReply& t) { return t.send(t.GetParam()); }};
}

// The boss event's fight with a listed player.
Row bossPlayerRow() {
  return {"BossPlayerFight", "boss", "04069", openBoss,
          [](NoReply&) -> platform::DisplayObjectPtr { return boss()->view()->battle()->playerList->rows[0]; },
          [](NoReply& t) { return t.send(t.GetParam()); }};
}

}  // namespace

// Stages is the prefix that keeps these cases apart from those of other files using the same
// NoReply suite.
INSTANTIATE_TEST_SUITE_P(Stages, NoReply, ::testing::Values(stageRow(), hardRow(), duelRow(), bossAttackRow(), bossPlayerRow()),
                         testsupport::noreply::rowName);
