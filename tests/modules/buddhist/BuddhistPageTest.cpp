// The Buddhist page: which tab opens from the run-wide value, tab changes, the resource bar, the
// recipes badge, and the chain of pages that goes when the page is replaced.
#include <gtest/gtest.h>

#include "BuddhistFixture.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "modules/common/PublicTimes.h"
#include "modules/home/FeatureHooks.h"
#include "platform/value/Json.h"
#include "support/home/StubModules.h"
#include "support/net/Loopback.h"

using core::ModuleManager;
using core::ModuleName;
using modules::buddhist::BuddhistUI;
using platform::Value;

namespace {

// Reads the chosen tab by its button's name and tells whether a module still exists at all, which
// is how the tests tell a closed page from a hidden one.
class BuddhistPage : public testsupport::BuddhistTest {
 protected:
  std::string tab() const { return page()->nav()->chickBtn->sname; }
  bool registered(const char* name) const { return ModuleManager::getModule(name, false) != nullptr; }
};

// Just 0 and 1 have tabs of their own here: 2, 7 and -1 all end on the loss log, so an
// out-of-range value still opens a page.
TEST_F(BuddhistPage, TheWrittenValueChoosesTheTabAndItsChild) {
  struct Case {
    int value;
    const char* tab;
    const char* child;
  } cases[] = {{0, "mindBtn", ModuleName::HERO_MIND},
               {1, "gestMerge", ModuleName::GEST_MERGE},
               {2, "gestLog", ModuleName::GESTLOG},
               {7, "gestLog", ModuleName::GESTLOG},
               {-1, "gestLog", ModuleName::GESTLOG}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    modules::home::FeatureHooks::buddhistPage = c.value;
    openPage();
    ASSERT_TRUE(page());
    // Compares addresses, not values: both names must be one variable, so that what the home side
    // writes is what the page reads.
    EXPECT_EQ(&BuddhistUI::PAGE, &modules::home::FeatureHooks::buddhistPage);
    EXPECT_EQ(tab(), c.tab);
    EXPECT_EQ(page()->_enterModName, c.child);
    EXPECT_TRUE(shown(c.child));
    // Leaving for home destroys the page, so the next case builds it anew from its own value
    // instead of meeting one already open.
    ModuleManager::switchModule(ModuleName::HOME);
    settle();
    EXPECT_FALSE(registered(c.child)) << "replacing the page closes its tab";
  }
}

TEST_F(BuddhistPage, TheTabChosenLastOpensAgainFromTheHomeBuilding) {
  openPage();
  EXPECT_EQ(page()->_enterModName, ModuleName::HERO_MIND);
  // A tab change does two things at once: it stores the index for the next visit and destroys the
  // child of the tab being left.
  tapTab(2);
  EXPECT_EQ(BuddhistUI::PAGE, 2);
  EXPECT_EQ(page()->_enterModName, ModuleName::GESTLOG);
  EXPECT_FALSE(registered(ModuleName::HERO_MIND)) << "the comprehension tab was destroyed";
  ModuleManager::switchModule(ModuleName::HOME);
  settle();
  ASSERT_FALSE(page());
  openPage();
  ASSERT_TRUE(page());
  EXPECT_EQ(tab(), "gestLog");
  EXPECT_TRUE(shown(ModuleName::GESTLOG));
  tapTab(1);
  EXPECT_EQ(modules::home::FeatureHooks::buddhistPage, 1) << "a tab choice writes the shared value";
  EXPECT_TRUE(shown(ModuleName::GEST_MERGE));
}

TEST_F(BuddhistPage, TouchingTheChosenTabKeepsTheChild) {
  BuddhistUI::PAGE = 1;
  openPage();
  ASSERT_TRUE(waitGrid());
  const auto before = recipes();
  // Counted before the touch, so an equal count afterwards proves that no second request went out.
  const auto asked = sent("06017").size();
  tapTab(1);
  // Gives a stray request time to reach the server before the count is compared.
  testnet::pumpFor(100);
  settle();
  EXPECT_EQ(recipes(), before);
  EXPECT_EQ(sent("06017").size(), asked);
  EXPECT_EQ(page()->_enterModName, ModuleName::GEST_MERGE);
}

TEST_F(BuddhistPage, ARolePushRefreshesTheResourceBar) {
  openPage();
  // Starts from the full fixture role and changes three fields, so the bar gets a complete role as
  // it would from the server.
  Value role = fixtureRole();
  role.set("money", Value("777777"));
  role.set("yb", Value("4321"));
  role.set("level", Value("44"));
  push("08002", role);
  settle();
  const auto& bar = page()->topPro();
  EXPECT_EQ(bar->moneyText->text(), "777777");
  EXPECT_EQ(bar->ybText->text(), "4321");
  // Searched for rather than compared, as the level text may hold more than the number.
  EXPECT_NE(bar->levelText->text().find("44"), std::string::npos);
}

TEST_F(BuddhistPage, TheRecipesBadgeShowsUntilTheRecipesOpen) {
  // The badge follows index 2 of this list, the one entry set here.
  modules::common::PublicTimes::TIMES = platform::json::parse("[0, 0, 1]").value;
  openPage();
  ASSERT_TRUE(page()->badge()) << "flag 2 set at build";
  EXPECT_TRUE(page()->badge()->parent()) << "on the recipes tab while comprehension is open";
  tapTab(1);
  // Opening the recipes writes the flag back to 0. The page keeps its badge object but takes it
  // off the display, which is why the parent is tested and not the pointer.
  EXPECT_EQ(modules::common::PublicTimes::TIMES[2].toInt(), 0);
  EXPECT_FALSE(page()->badge()->parent()) << "cleared by the recipes page";
}

TEST_F(BuddhistPage, NoBadgeWithoutTheFlag) {
  // The other two flags are set on purpose, to show that they do not raise the badge.
  modules::common::PublicTimes::TIMES = platform::json::parse("[1, 1, 0]").value;
  openPage();
  EXPECT_FALSE(page()->badge());
}

// Four modules are stacked here: the page, its recipes tab, the fragment page and the looting
// page. Switching home names none of them, so each has to close the child it opened.
TEST_F(BuddhistPage, ReplacingThePageClosesRecipesFragmentsAndLootingInOneChain) {
  BuddhistUI::PAGE = 1;
  openPage();
  ASSERT_TRUE(waitGrid());
  // Recipe 0 has three of its four sides lit, so the tap opens the fragment page instead of
  // composing.
  tapRecipe(0);
  ASSERT_TRUE(fragments());
  press(fragments()->lootBtn());
  ASSERT_TRUE(registered(ModuleName::GEST_PATCH_LOOT));
  ModuleManager::switchModule(ModuleName::HOME);
  settle();
  for (const char* n : {ModuleName::BUDDHIST, ModuleName::GEST_MERGE, ModuleName::GEST_PATCH_INFO, ModuleName::GEST_PATCH_LOOT}) {
    SCOPED_TRACE(n);
    EXPECT_FALSE(registered(n));
  }
  // A lock left behind by a closed page would leave the HUD deaf to touches.
  EXPECT_FALSE(ui().locked());
}

TEST_F(BuddhistPage, TheCloseMarkGoesHome) {
  openPage();
  auto mark = page()->nav()->closeMark();
  ASSERT_TRUE(mark);
  tapOn(mark);
  settle();
  // Checked first because back() on an empty list is undefined.
  ASSERT_FALSE(testsupport::StubModules::openedNames().empty());
  EXPECT_EQ(testsupport::StubModules::openedNames().back(), ModuleName::HOME);
}

}  // namespace
