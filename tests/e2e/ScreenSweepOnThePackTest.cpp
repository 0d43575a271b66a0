// Every screen of the local world through the player's-eye check: for each screen the lobby's
// buildings, buttons and the HUD open, the role logs in on the `world` scenario, the screen is
// reached by the taps a player makes (each control found by name, seen and tapped at its centre),
// its replies and tweens settle, and the check runs on what shows with a picture of it; then
// every text in view is asked to be inside and seen, and to read on what lies under it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Module.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "modules/common/ButtomItem.h"
#include "modules/home/Home.h"
#include "modules/home/HomeUI.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/text/HtmlText.h"
#include "platform/text/TextField.h"
#include "support/pack/ClientOnThePack.h"
#include "support/pack/FindShown.h"
#include "support/screen/ScreenCheck.h"
#include "support/pack/PackLook.h"
#include "core/Global.h"

using core::ModuleManager;
using core::ModuleName;

namespace {

struct SweepCase {
  const char* name;
  std::string module;
  // The controls a player taps from the home screen, in order: a home control's tag, or the
  // name of an object shown on the stage.
  std::vector<std::string> taps;
  // A page the current module opens over its own screen, whose texts are the ones asked.
  std::string over{};
  // A dialog the taps open over the page, by name: its texts are the ones asked, the page's lie
  // under it.
  std::string dialog{};
  // What the screen shows by design that the check would otherwise report, with why a player
  // accepts it.
  std::vector<testsupport::Allow> allow{};
};

std::ostream& operator<<(std::ostream& o, const SweepCase& c) { return o << c.name; }

// The plain text of every text the screen shows, so that each is asked to be inside and seen.
void shownTexts(const platform::DisplayObject& o, std::vector<std::string>& out) {
  if (!o.visible() || o.alpha() <= 0) return;
  if (auto* t = dynamic_cast<const platform::TextField*>(&o)) {
    std::string plain;
    if (!t->isHtml()) plain = t->text();
    else
      for (const auto& run : platform::text::parseHtml(t->text(), t->format())) plain += run.text;
    if (plain.find_first_not_of(" \t\r\n") != std::string::npos) out.push_back(plain);
    return;
  }
  if (auto* c = dynamic_cast<const platform::DisplayObjectContainer*>(&o))
    for (int i = 0; i < c->numChildren(); ++i) shownTexts(*c->getChildAt(i), out);
}

using testsupport::findShown;

class ScreenSweepOnThePack : public testsupport::ClientOnThePackTest, public ::testing::WithParamInterface<SweepCase> {
 protected:
  ScreenSweepOnThePack() : ClientOnThePackTest("world") {}
};

TEST_P(ScreenSweepOnThePack, TheScreenIsOneAPlayerCanUse) {
  loginByTaps();
  if (HasFatalFailure()) return;
  pumpFor(1000);
  const SweepCase& c = GetParam();
  for (const auto& name : c.taps) {
    auto o = control(name);
    ASSERT_TRUE(o) << "no " << name << " shown on " << current();
    ASSERT_TRUE(testsupport::expectReachable(stage(), o)) << name << " on " << current();
    tap(o);
    pumpFor(1500);
  }
  ASSERT_TRUE(becomesCurrent(c.module)) << current();
  pumpFor(2000);
  testsupport::ScreenStep s;
  s.module = c.module;
  if (!c.over.empty()) s.shown = {c.over};
  s.allow = c.allow;
  s.png = std::string("sweep_") + c.name + ".png";
  EXPECT_TRUE(testsupport::screenStep(render_->renderer(), stage(), s));
  // Then every text the screen has in view, each asked to be inside and seen; a text in a row
  // scrolled out of its list is not in view.
  s.png.clear();
  if (!c.dialog.empty()) {
    auto d = findShown(stage().shared(), c.dialog);
    ASSERT_TRUE(d) << "no " << c.dialog << " shown";
    shownTexts(*d, s.texts);
  } else if (auto m = std::dynamic_pointer_cast<core::Module>(
                 ModuleManager::getModule(c.over.empty() ? c.module : c.over, false))) {
    if (auto v = std::dynamic_pointer_cast<platform::DisplayObject>(m->screen())) shownTexts(*v, s.texts);
  }
  std::string lines;
  for (const auto& p : testsupport::screenProblems(render_->renderer(), stage(), s))
    if (p.find(" is not on screen") == std::string::npos) lines += "\n  " + p;
  EXPECT_TRUE(lines.empty()) << "texts of " << c.name << ":" << lines;
  const auto names = testsupport::packNames({&core::Global::assetManager(), &modules::home::Home::assetManager()});
  for (const auto& u : testsupport::unreadableTexts(render_->renderer(), stage(), stage().shared_from_this(), names))
    ADD_FAILURE() << c.name << ": " << u;
}

const testsupport::Allow kBackdrop{"bg_public * runs past the",
                                   "the page's backdrop is drawn larger than the screen, so no edge of it shows"};

// The soul dialog covers the book's portraits and bonus button: it takes their taps until it closes.
const std::vector<testsupport::Allow> kUnderSoulDialog{
    {"portrait* is not reached", "the book lies under the open soul dialog, which takes the tap until it closes"},
    {"prizeBtn at * is not reached", "the book lies under the open soul dialog, which takes the tap until it closes"}};

INSTANTIATE_TEST_SUITE_P(
    World, ScreenSweepOnThePack,
    ::testing::Values(SweepCase{"home", ModuleName::HOME, {}}, SweepCase{"role_page", ModuleName::HERO, {"Hero"}},
                      SweepCase{"dungeon", ModuleName::FUBEN, {"fightGroup"}},
                      SweepCase{"temple", ModuleName::HERO_TEMPLE, {"inter_5"}},
                      SweepCase{"buddhist", ModuleName::BUDDHIST, {"inter_3"}},
                      SweepCase{"book", ModuleName::HERO_TEMPLE, {"inter_5", "bookBtn"}, ModuleName::HERO_BOOK},
                      SweepCase{"book_prize", ModuleName::HERO_TEMPLE, {"inter_5", "bookBtn", "prizeBtn"},
                                ModuleName::HERO_BOOK, "prizeBox"},
                      SweepCase{"book_souls", ModuleName::HERO_TEMPLE, {"inter_5", "bookBtn", "soulBtn"},
                                ModuleName::HERO_BOOK, "soulAlertBox", kUnderSoulDialog},
                      SweepCase{"bag", ModuleName::BAG, {"Bag"}}, SweepCase{"equip", ModuleName::EQUIP, {"Equip"}},
                      SweepCase{"gems", ModuleName::GEM, {"inter_7"}}, SweepCase{"sect", ModuleName::SIDE, {"inter_6"}},
                      SweepCase{"pawn", ModuleName::HOCK, {"inter_4"}},
                      SweepCase{"mall", ModuleName::MALL, {"mallBtn"}}, SweepCase{"events", ModuleName::ACTIVE, {"activeBtn"}},
                      SweepCase{"tasks", ModuleName::TASK, {"taskBtn"}}, SweepCase{"friends", ModuleName::FRIEND, {"inter_8"}},
                      SweepCase{"rankings", ModuleName::TOP, {"inter_2"}},
                      SweepCase{"arena", ModuleName::BIWUCHANG, {"inter_1"}},
                      SweepCase{"tower", ModuleName::SHILIANTA, {"wulinBtn"}},
                      SweepCase{"boss", ModuleName::GMD, {"wulinBtn", "guangmingding"}},
                      SweepCase{"lottery", ModuleName::LOTTERY, {"lotteryBtn"}},
                      SweepCase{"role_info", ModuleName::ROLE_INFO, {"headBg"}},
                      SweepCase{"weapon", ModuleName::WEAPON, {"_shenbingBtn"}},
                      SweepCase{"settings", ModuleName::GAME_SET, {"gameSetBtn"}},
                      SweepCase{"recharge", ModuleName::RECHARGE, {"ybBtn"}},
                      SweepCase{"month_card", ModuleName::CARD, {"cardBtn"}}),
    [](const ::testing::TestParamInfo<SweepCase>& i) { return std::string(i.param.name); });

}  // namespace
