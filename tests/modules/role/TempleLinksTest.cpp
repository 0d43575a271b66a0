// The links into the hero temple on recording temple modules: the book and the break list over
// the visit page, the breakthrough of one hero over the list, and the links that end early.
#include <gtest/gtest.h>

#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/RouteWait.h"
#include "data/DataManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/common/HeroProBox.h"
#include "modules/home/FeatureHooks.h"
#include "modules/role/ui/TempleLinks.h"
#include "support/home/StubModules.h"
#include "support/role/RolePageFixture.h"

using core::ModuleName;
using modules::role::TempleLinks;
using platform::Value;
using testsupport::StubModules;

namespace {

class TempleLinksTest : public testsupport::RolePageTest {
 protected:
  void SetUp() override {
    RolePageTest::SetUp();
    StubModules::registerNames({ModuleName::HERO_TEMPLE, ModuleName::HERO_BOOK, ModuleName::HERO_BREAK_LIST,
                                ModuleName::HERO_BREAK_SHOW, ModuleName::FUBEN, "home.Home"});
    // Records the first argument of each page change. A message without arguments is kept as an
    // empty string, so it still counts.
    core::MessageManager::addListener(events::ModuleMsgEvent::CHILD_MOD_CHANGE,
                                      core::MsgFunc::bound(this, "change", [this](const platform::Args& a) {
                                        changes.push_back(a.empty() ? std::string() : a[0].toText());
                                      }));
    TempleLinks::setBreakListEnterModName = [this](const std::string& n) { breakListChild = n; };
    // The visit page is the default answer, the one over which the links go on. A test that needs
    // another opening page sets it again.
    childPage("heroVisit.HeroVisit");
    // Makes another module current, because a link does not start while the temple is the current
    // one. The reset below then removes this switch from the record.
    core::ModuleManager::switchModule("home.Home");
    StubModules::reset();
  }
  void TearDown() override {
    // The wait, the link's hook and the feature hooks outlive a single test, and one of them
    // captures this object. They are cleared before the base fixture is taken down.
    core::RouteWait::cancel();
    TempleLinks::reset();
    modules::home::FeatureHooks::reset();
    RolePageTest::TearDown();
  }
  static void childPage(const std::string& name) {
    modules::home::FeatureHooks::heroTempleChildPage = [name] { return name; };
  }
  // The temple opening its first page.
  static void templePageShown() { core::MessageManager::dispatch(events::ModuleMsgEvent::MOD_SHOW); }
  std::vector<std::string> changes;
  std::string breakListChild;
};

}  // namespace

// The link works in two steps. The call switches to the temple at once and leaves a wait behind;
// the temple's show event then changes to the book, opens it without arguments and ends the wait.
TEST_F(TempleLinksTest, TheBookOpensOverTheVisitPage) {
  TempleLinks::heroBook();
  EXPECT_EQ(StubModules::openedNames(), (std::vector<std::string>{ModuleName::HERO_TEMPLE}));
  EXPECT_TRUE(changes.empty()) << "the temple's own showing passes";
  templePageShown();
  EXPECT_EQ(changes, (std::vector<std::string>{ModuleName::HERO_BOOK}));
  EXPECT_EQ(StubModules::openedNames(), (std::vector<std::string>{ModuleName::HERO_TEMPLE, ModuleName::HERO_BOOK}));
  EXPECT_TRUE(StubModules::opened[1].second.isNullish()) << "no arguments";
  EXPECT_FALSE(core::RouteWait::pending());
}

// When the temple opens on a page other than the visit page, the first show event ends the link
// without a change. The second event shows that the link does not come back.
TEST_F(TempleLinksTest, AnotherOpeningPageEndsTheLink) {
  childPage("getToken.GetToken");
  TempleLinks::heroBreakList();
  templePageShown();
  templePageShown();
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(StubModules::openedNames(), (std::vector<std::string>{ModuleName::HERO_TEMPLE}));
  EXPECT_FALSE(core::RouteWait::pending());
}

// The order matters: the list is opened first and the hero's breakthrough over it. The list is
// also told the name of its child, and the hero is passed on as the same object.
TEST_F(TempleLinksTest, TheBreakthroughOfOneHeroOpensOverTheList) {
  const Value hero = data::DataManager::getHeroDataById(Value(9002));
  TempleLinks::heroBreakShow(hero);
  templePageShown();
  EXPECT_EQ(changes, (std::vector<std::string>{ModuleName::HERO_BREAK_LIST}));
  ASSERT_EQ(StubModules::openedNames(), (std::vector<std::string>{ModuleName::HERO_TEMPLE, ModuleName::HERO_BREAK_LIST,
                                                                  ModuleName::HERO_BREAK_SHOW}));
  EXPECT_TRUE(StubModules::opened[2].second.get("data").sameRef(hero));
  EXPECT_EQ(breakListChild, ModuleName::HERO_BREAK_SHOW);
  EXPECT_FALSE(core::RouteWait::pending());
}

// Leaving for another module while the link waits must drop the wait at once. Otherwise a later
// show event would open the book over a place the player has left.
TEST_F(TempleLinksTest, ASwitchElsewhereEndsTheLink) {
  TempleLinks::heroBook();
  core::ModuleManager::switchModule(ModuleName::FUBEN);
  EXPECT_FALSE(core::RouteWait::pending());
  templePageShown();
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(StubModules::openedNames(), (std::vector<std::string>{ModuleName::HERO_TEMPLE, ModuleName::FUBEN}));
}

// With the temple already current, the call leaves no wait behind, and the show event that follows
// changes nothing.
TEST_F(TempleLinksTest, NoLinkWhileTheTempleIsCurrent) {
  core::ModuleManager::switchModule(ModuleName::HERO_TEMPLE);
  StubModules::reset();
  TempleLinks::heroBook();
  EXPECT_FALSE(core::RouteWait::pending());
  templePageShown();
  EXPECT_TRUE(changes.empty());
}

// The first of the two events starts its link and stops the page from hearing either one. The
// second event therefore opens nothing, and the show event goes on to the break list and not to
// the book.
TEST_F(TempleLinksTest, TheRolePageLinksOnceAndHearsNoMore) {
  build();
  page->_heroProBox->dispatchEventWith(modules::common::HeroProBox::GOTO_HERO_BREAK);
  EXPECT_EQ(StubModules::openedNames(), (std::vector<std::string>{ModuleName::HERO_TEMPLE}));
  page->_heroProBox->dispatchEventWith(modules::common::HeroProBox::GOTO_HERO_BOOK);
  EXPECT_EQ(StubModules::opened.size(), 1u) << "both links stopped";
  templePageShown();
  EXPECT_EQ(StubModules::openedNames().back(), ModuleName::HERO_BREAK_LIST);
}
