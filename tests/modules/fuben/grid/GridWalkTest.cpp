// The grid against the stand-in's dungeon floors: a walk over two floors with the grid rebuilt on
// "30622" as the floor screen does, and a fight request the server refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "core/Config.h"
#include "core/Layer3DManager.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "events/ModuleMsgEvent.h"
#include "modules/fight/Fight.h"
#include "modules/fuben/model/FubenModel.h"
#include "platform/value/Json.h"
#include "support/fuben/GridHost.h"

using modules::fuben::FubenModel;
using platform::Value;

namespace {

Value scenarioFile(const std::string& rel) {
  const char* src = std::getenv("JH_SOURCE_DIR");
  std::ifstream in(std::string(src ? src : ".") + "/tools/standin/fixtures/dungeon/" + rel);
  std::stringstream s;
  s << in.rdbuf();
  auto parsed = platform::json::parse(s.str());
  return parsed.ok ? parsed.value : Value();
}

class GridWalkTest : public testsupport::fuben::GridHost {
 protected:
  void SetUp() override {
    GridHost::SetUp();
    core::Config::fubenFight = false;
    setRole({{"curr_vit", 20}, {"vit_buy_times", 0}, {"yb", 0}, {"vouchers", 0}});
  }
  void TearDown() override {
    core::MessageManager::removeListener(events::ModuleMsgEvent::FUBEN_NEXT_FLOOR, core::MsgFunc(this, &GridWalkTest::onNextFloor));
    core::Config::fubenFight = true;
    GridHost::TearDown();
    // The battle module's loop outlives the module; it must go before the bus does at exit.
    modules::fight::Fight::fightCtrl.reset();
  }
  // Loads a floor reply of the scenario and builds the grid on it; later floors rebuild it on "30622".
  void loadFloor(const std::string& rel) {
    auto& m = FubenModel::getInstance();
    m.npcNodeBg = "1";
    ASSERT_TRUE(m.parseGrid(scenarioFile(rel)));
    grid = std::make_shared<modules::fuben::GridArea>();
    grid->setPosition(0, GRID_Y);
    host->addChild(grid);
    grid->init();
    core::MessageManager::addListener(events::ModuleMsgEvent::FUBEN_NEXT_FLOOR, core::MsgFunc(this, &GridWalkTest::onNextFloor));
  }
  void onNextFloor(const platform::Args&) { grid->init(); }
  // Answers the fight just asked for as the battle's result would.
  void winFight() {
    if (auto bar = core::ModuleManager::getModule(core::ModuleName::LOADINGBAR, false)) bar->hide();
    core::MessageManager::dispatch(events::ModuleMsgEvent::FUBEN_FIGHT_RESULT, true, Value::array(), 0, 0);
  }
  int status(int p) const { return record(p)["status"].toInt(); }
  // Every request carrying grid_status, in the order the stand-in heard them.
  std::vector<std::pair<std::string, Value>> statusSends() const {
    std::vector<std::pair<std::int64_t, std::pair<std::string, Value>>> all;
    for (const char* id : {"04033", "04035", "04036", "04037"})
      for (const auto& e : (*server)->log().requests(id))
        if (e.request.has("grid_status")) all.push_back({e.seq, {id, e.request["grid_status"]}});
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::pair<std::string, Value>> out;
    for (auto& [seq, send] : all) out.push_back(send);
    return out;
  }
};

TEST_F(GridWalkTest, TwoFloorsSendEachStatusOnceAndOnlyForward) {
  loadFloor("queued/04032.floor1.json");
  if (HasFatalFailure()) return;
  auto& m = FubenModel::getInstance();
  // Floor 1: silver (its exp passes next_exp by one), the guard, item, wine, an empty cell, the exit.
  tapCell(11);
  ASSERT_TRUE(heard("04036")) << "the level up leaves at once";
  tapCell(11);
  EXPECT_EQ(status(11), 2);
  tapCell(7);
  tapCell(7);
  ASSERT_TRUE(heard("04037", 1));
  winFight();
  EXPECT_EQ(status(7), 2);
  tapCell(17);
  tapCell(17);
  tapCell(18);
  tapCell(19);
  tapCell(24);
  EXPECT_EQ(status(24), 1);
  tapCell(24);
  ASSERT_TRUE(heard("04037", 2));
  winFight();
  tapCell(24);
  ASSERT_TRUE(heard("04033"));
  ASSERT_TRUE(until([&] { return m.nowFloor == 2; }));
  frame();
  // Floor 2, rebuilt on "30622": silver, then the boss on the final exit.
  EXPECT_EQ(status(0), 1);
  tapCell(1);
  tapCell(1);
  EXPECT_EQ(status(1), 2);
  tapCell(2);
  tapCell(2);
  ASSERT_TRUE(heard("04037", 3));
  winFight();
  tapCell(2);
  ASSERT_TRUE(heard("04035"));

  const auto sends = statusSends();
  ASSERT_EQ(sends.size(), 6u) << "the level up, three fights, the next floor and the node's end";
  std::map<std::string, int> last;
  for (const auto& [id, rec] : sends) {
    for (const auto& [k, v] : rec.members()) {
      const int was = last[k.str()];
      // A cell revealed and taken between two sends goes out once, as 2.
      EXPECT_TRUE(v.toInt() > was && v.toInt() <= 2) << id << ": cell " << k.str() << " went " << was << " -> " << v.toInt();
      last[k.str()] = v.toInt();
    }
    if (id == "04033") last.clear();  // the next floor's cells start afresh
  }
  EXPECT_EQ(sends[0].first, "04036");
  EXPECT_EQ(sends[0].second["12"].toInt(), 1) << "the level-up record holds the silver's reveal";
  EXPECT_EQ(sends.back().first, "04035");
  EXPECT_EQ(sends.back().second["3"].toInt(), 2);
}

TEST_F(GridWalkTest, RefusedFightToastsAndLeavesTheMonsterRevealed) {
  modules::fight::Fight::registerFactory();
  loadFloor("queued/04032.floor1.json");
  if (HasFatalFailure()) return;
  queue("04037", R"({"err":"今日挑战次数已用完"})");
  tapCell(7);
  tapCell(7);
  ASSERT_TRUE(heard("04037"));
  ASSERT_TRUE(until([&] {
    const auto t = toastTexts();
    return std::find(t.begin(), t.end(), "今日挑战次数已用完") != t.end();
  }));
  frame();
  EXPECT_EQ(status(7), 1);
  auto bar = core::ModuleManager::getModule(core::ModuleName::LOADINGBAR, false);
  EXPECT_TRUE(!bar || !bar->isShow()) << "no veil stays";
  auto fight = core::ModuleManager::getModule(core::ModuleName::FIGHT, false);
  EXPECT_TRUE(!fight || !fight->isShow());
  // A new tap asks again.
  tapCell(7);
  EXPECT_TRUE(heard("04037", 2));
}

}  // namespace

namespace {

TEST_F(GridWalkTest, FinalExitHoldingNothingEndsTheNodeOnItsSecondTap) {
  loadFloor("queued/04032.emptyfinal.json");
  if (HasFatalFailure()) return;
  // The stamina beside the entry taken first, so the record holds more than the exit.
  tapCell(11);
  tapCell(11);
  tapCell(13);
  EXPECT_EQ(status(13), 1);
  EXPECT_TRUE(requests("04035").empty()) << "auto-fight off: the reveal alone ends nothing";
  tapCell(13);
  ASSERT_TRUE(heard("04035"));
  const Value req = requests("04035")[0];
  EXPECT_EQ(req["index"].toInt(), 14);
  EXPECT_EQ(req["grid_status"]["14"].toInt(), 2);
  EXPECT_EQ(req["grid_status"]["12"].toInt(), 2);
}

}  // namespace
