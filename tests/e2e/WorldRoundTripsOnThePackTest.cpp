// Every screen home opens in the local world, there and back by taps: the screen reached from home
// as a player reaches it, one of its controls used, then left by its own way out, and home usable
// again afterwards. A screen that cannot be left, or that leaves a veil or a lock behind on home,
// fails here even when it looks right on arrival.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "modules/common/ButtomItem.h"
#include "modules/home/Home.h"
#include "modules/home/HomeUI.h"
#include "platform/display/DisplayObjectContainer.h"
#include "support/pack/ClientOnThePack.h"
#include "support/pack/FindShown.h"
#include "support/screen/ScreenCheck.h"
#include "support/standin/StandinHarness.h"

using core::ModuleManager;
using core::ModuleName;

namespace {

struct Trip {
  const char* name;
  std::string module;
  // From home, in order: a home control's tag, or the name of an object shown on the stage.
  std::vector<std::string> taps;
  // One control of the screen, tapped once it has settled.
  std::string use;
  // Where the use leads (empty: the screen stays current).
  std::string usedModule{};
  // A request the use sends, by reply id (empty: none is awaited).
  std::string request{};
  // The way back home, in order.
  std::vector<std::string> leave{"Home"};
  // What the use opens over the screen, taking the touch from what lies under it.
  std::vector<std::string> veils{};
  // The same for what the way in opens over its screen (a popup over home).
  std::vector<std::string> thereVeils{};
};

std::ostream& operator<<(std::ostream& o, const Trip& t) { return o << t.name; }

// What a player uses on home at every return: the HUD and the buildings, so that a veil or lock
// left behind by the screen just left is found.
const std::vector<std::string> kHomeControls = {"Home", "Hero", "Equip", "Bag", "inter_1", "inter_5", "mallBtn",
                                                "gameSetBtn"};

class WorldRoundTrips : public testsupport::ClientOnThePackTest, public ::testing::WithParamInterface<Trip> {
 protected:
  WorldRoundTrips() : ClientOnThePackTest("world") {}

  int heard(const std::string& id) const { return static_cast<int>(standin_->server().log().requests(id).size()); }

  // The screen as it stands, with the controls the player uses next; no exception is allowed.
  bool onScreen(const std::string& module, const std::vector<std::string>& controls, const std::string& png,
                const std::vector<std::string>& veils = {},
                std::vector<platform::DisplayObjectPtr> uses = {}) {
    testsupport::ScreenStep s;
    s.uses = std::move(uses);
    s.module = module;
    s.controls = controls;
    s.veils = veils;
    s.managers.push_back(&modules::home::Home::assetManager());
    s.png = png;
    return testsupport::screenStep(render_->renderer(), stage(), s);
  }

  // Taps a named control after asking it to be on screen and reachable at its centre.
  bool tapNamed(const std::string& name) {
    auto o = control(name);
    EXPECT_TRUE(o) << "no " << name << " shown on " << current();
    if (!o) return false;
    if (!testsupport::expectReachable(stage(), o)) return false;
    tap(o);
    pumpFor(1500);
    return true;
  }
};

TEST_P(WorldRoundTrips, ThereAndBackByTaps) {
  const Trip& t = GetParam();
  loginByTaps();
  if (HasFatalFailure()) return;
  pumpFor(1000);
  for (const auto& name : t.taps) ASSERT_TRUE(tapNamed(name));
  ASSERT_TRUE(becomesCurrent(t.module)) << current();
  pumpFor(1500);
  const std::string png = std::string("trip_") + t.name;
  EXPECT_TRUE(onScreen(t.module, {t.use}, png + "_1_there.png", t.thereVeils));

  const int before = t.request.empty() ? 0 : heard(t.request);
  ASSERT_TRUE(tapNamed(t.use));
  if (!t.request.empty()) {
    ASSERT_TRUE(reach([&] { return heard(t.request) > before; })) << t.use << " sent no " << t.request;
  }
  const std::string after = t.usedModule.empty() ? t.module : t.usedModule;
  ASSERT_TRUE(becomesCurrent(after)) << t.use << " led to " << current();
  pumpFor(1000);
  // A use that closes what the way in opened is itself the way back.
  if (!t.leave.empty()) {
    EXPECT_TRUE(onScreen(after, {t.leave.front()}, png + "_2_used.png", t.veils));
  }

  for (const auto& name : t.leave) ASSERT_TRUE(tapNamed(name)) << "leaving " << t.name << " by " << name;
  ASSERT_TRUE(becomesCurrent(ModuleName::HOME)) << "not back home from " << t.name << "; current " << current();
  pumpFor(1500);
  // The way in is usable again too (some of home's controls are clips without a name).
  std::vector<platform::DisplayObjectPtr> wayIn;
  if (auto o = t.taps.empty() ? nullptr : control(t.taps.front())) wayIn.push_back(o);
  EXPECT_TRUE(onScreen(ModuleName::HOME, kHomeControls, png + "_3_home.png", {}, wayIn));
}

INSTANTIATE_TEST_SUITE_P(
    World, WorldRoundTrips,
    ::testing::Values(Trip{"role_page", ModuleName::HERO, {"Hero"}, "bookBtn", ModuleName::HERO_TEMPLE},
                      Trip{"dungeon", ModuleName::FUBEN, {"fightGroup"}, "next", {}, {}, {"exit", "Home"}},
                      Trip{"temple", ModuleName::HERO_TEMPLE, {"inter_5"}, "left"},
                      Trip{"buddhist", ModuleName::BUDDHIST, {"inter_3"}, "gestMerge"},
                      Trip{"bag", ModuleName::BAG, {"Bag"}, "equitBtn"},
                      Trip{"equip", ModuleName::EQUIP, {"Equip"}, "equitWashBtn"},
                      Trip{"gems", ModuleName::GEM, {"inter_7"}, "mergeBtn"},
                      Trip{"pawn", ModuleName::HOCK, {"inter_4"}, "hockBtn"},
                      Trip{"mall", ModuleName::MALL, {"mallBtn"}, "blackBtn"},
                      Trip{"tasks", ModuleName::TASK, {"taskBtn"}, "finishBtn", {}, {}, {"closeBtn", "windowCloseBtn"},
                           {"PublicAlert", "lockVeil"}},
                      Trip{"friends", ModuleName::FRIEND, {"inter_8"}, "enemyBtn"},
                      Trip{"rankings", ModuleName::TOP, {"inter_2"}, "powerBtn"},
                      Trip{"arena", ModuleName::BIWUCHANG, {"inter_1"}, "biwujiangli", {}, {}, {"windowCloseBtn", "Home"}, {"jiangliPage"}},
                      Trip{"tower", ModuleName::SHILIANTA, {"wulinBtn"}, "guangmingding", ModuleName::GMD},
                      Trip{"boss", ModuleName::GMD, {"wulinBtn", "guangmingding"}, "shilianta", ModuleName::SHILIANTA},
                      Trip{"lottery", ModuleName::LOTTERY, {"lotteryBtn"}, "xunbaoBtn"},
                      Trip{"role_info", ModuleName::ROLE_INFO, {"headBg"}, "bodilyBtn"},
                      Trip{"weapon", ModuleName::WEAPON, {"_shenbingBtn"}, "unsealBtn", {}, {}, {"closeBtn", "closeBtn"}, {"FristPayAlert"}},
                      Trip{"settings", ModuleName::GAME_SET, {"gameSetBtn"}, "contactBtn"},
                      Trip{"recharge", ModuleName::RECHARGE, {"ybBtn"}, "vipBtn", ModuleName::VIP, {}, {"closeBtn", "closeBtn"}},
                      Trip{"month_card", ModuleName::CARD, {"cardBtn"}, "vipBtn", ModuleName::VIP, {}, {"closeBtn", "closeBtn"}},
                      Trip{"first_pay", ModuleName::HOME, {"fristPayBtn"}, "rechargeBtn", ModuleName::RECHARGE, {},
                           {"closeBtn"}, {}, {"fristPayAlert", "veil"}},
                      Trip{"first_pay_closed", ModuleName::HOME, {"fristPayBtn"}, "closeBtn", {}, {}, {}, {},
                           {"fristPayAlert", "veil"}},
                      Trip{"prize_box", ModuleName::HOME, {}, "prizeBox", {}, {}, {}},
                      // The chat panel is the HUD's, drawn over the lower half of home while open.
                      Trip{"chat", ModuleName::HOME, {"chatBtn"}, "2", {}, {}, {"chatClose"}, {"bottomUI"}, {"bottomUI"}},
                      // Screens whose one control is their way out.
                      Trip{"events", ModuleName::ACTIVE, {"activeBtn"}, "closeBtn", ModuleName::HOME, {}, {}},
                      Trip{"sect", ModuleName::SIDE, {"inter_6"}, "Home", ModuleName::HOME, {}, {}}),
    [](const ::testing::TestParamInfo<Trip>& i) { return std::string(i.param.name); });

}  // namespace
