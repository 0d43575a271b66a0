// Every screen of the local world through the player's-eye check: for each screen the lobby's
// buildings and the HUD open, the role logs in on the `world` scenario, the screen is opened as
// the lobby opens it (the module registry's switch), its replies and tweens settle, and the check
// runs on what shows with a picture of it; then every text in view is asked to be inside and seen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Module.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/text/HtmlText.h"
#include "platform/text/TextField.h"
#include "support/pack/ClientOnThePack.h"
#include "support/screen/ScreenCheck.h"

using core::ModuleManager;
using core::ModuleName;

namespace {

struct SweepCase {
  const char* name;
  std::string module;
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

class ScreenSweepOnThePack : public testsupport::ClientOnThePackTest, public ::testing::WithParamInterface<SweepCase> {
 protected:
  ScreenSweepOnThePack() : ClientOnThePackTest("world") {}
};

TEST_P(ScreenSweepOnThePack, TheScreenIsOneAPlayerCanUse) {
  loginByTaps();
  if (HasFatalFailure()) return;
  pumpFor(1000);
  const SweepCase& c = GetParam();
  if (c.module != ModuleName::HOME) {
    ModuleManager::switchModule(c.module);
    ASSERT_TRUE(becomesCurrent(c.module)) << current();
  }
  pumpFor(2000);
  testsupport::ScreenStep s;
  s.module = c.module;
  s.allow = c.allow;
  s.png = std::string("sweep_") + c.name + ".png";
  EXPECT_TRUE(testsupport::screenStep(render_->renderer(), stage(), s));
  // Then every text the screen has in view, each asked to be inside and seen; a text in a row
  // scrolled out of its list is not in view.
  s.png.clear();
  if (auto m = std::dynamic_pointer_cast<core::Module>(ModuleManager::getModule(c.module, false)))
    if (auto v = std::dynamic_pointer_cast<platform::DisplayObject>(m->screen())) shownTexts(*v, s.texts);
  std::string lines;
  for (const auto& p : testsupport::screenProblems(render_->renderer(), stage(), s))
    if (p.find(" is not on screen") == std::string::npos) lines += "\n  " + p;
  EXPECT_TRUE(lines.empty()) << "texts of " << c.name << ":" << lines;
}

const testsupport::Allow kBackdrop{"bg_public * runs past the",
                                   "the page's backdrop is drawn larger than the screen, so no edge of it shows"};

INSTANTIATE_TEST_SUITE_P(
    World, ScreenSweepOnThePack,
    ::testing::Values(SweepCase{"home", ModuleName::HOME}, SweepCase{"role_page", ModuleName::HERO},
                      SweepCase{"dungeon", ModuleName::FUBEN}, SweepCase{"temple", ModuleName::HERO_TEMPLE},
                      SweepCase{"buddhist", ModuleName::BUDDHIST}, SweepCase{"book", ModuleName::HERO_BOOK},
                      SweepCase{"bag", ModuleName::BAG}, SweepCase{"equip", ModuleName::EQUIP},
                      SweepCase{"gems", ModuleName::GEM}, SweepCase{"sect", ModuleName::SIDE},
                      SweepCase{"mall", ModuleName::MALL}, SweepCase{"events", ModuleName::ACTIVE},
                      SweepCase{"tasks", ModuleName::TASK}, SweepCase{"friends", ModuleName::FRIEND},
                      SweepCase{"rankings", ModuleName::TOP}, SweepCase{"arena", ModuleName::BIWUCHANG},
                      SweepCase{"tower", ModuleName::SHILIANTA}, SweepCase{"boss", ModuleName::GMD},
                      SweepCase{"lottery", ModuleName::LOTTERY}, SweepCase{"role_info", ModuleName::ROLE_INFO}),
    [](const ::testing::TestParamInfo<SweepCase>& i) { return std::string(i.param.name); });

}  // namespace
