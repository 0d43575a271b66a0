// The deep link into the temple's pages: it opens the wanted page over a recruitment page only,
// and never fires into a later visit of the temple.
#include <gtest/gtest.h>

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/RouteWait.h"
#include "events/ModuleMsgEvent.h"
#include "support/data/BusRecorder.h"
#include "support/temple/TempleFixture.h"

namespace {

using core::ModuleManager;
using core::ModuleName;
using core::RouteWait;
using events::ModuleMsgEvent;
using modules::heroTemple::HeroTemple;
using platform::Value;

// Starts a deep link to the hero book from four situations: home without a visit, home with an
// unfinished visit, inside the temple, and home with a switch away before the temple shows. Only
// the first ends with the book open, and in the others it is never built. RouteWait::pending()
// tells whether a link is still waiting, and each test sees it go false, so nothing is left to
// fire in a later visit.
class TempleDeepLink : public testsupport::TempleTest {
 protected:
  void fromHome() {
    showHud();
    ModuleManager::switchModule(ModuleName::HOME);
    ASSERT_TRUE(waitFor([&] { return ModuleManager::getCurrentModule() && ModuleManager::getCurrentModule()->isShow(); }));
  }
};

TEST_F(TempleDeepLink, FromHomeItOpensTheBookAfterTheRecruitmentPageShows) {
  fromHome();
  HeroTemple::openPage(ModuleName::HERO_BOOK, Value::object({{"from", "test"}}));
  // Heard before the wait's own listener (the newest runs first).
  testsupport::BusRecorder bus({ModuleMsgEvent::MOD_SHOW, ModuleMsgEvent::CHILD_MOD_CHANGE});
  ASSERT_TRUE(waitFor([&] { return recording(ModuleName::HERO_BOOK) != nullptr; }));
  // The book may come only after the recruitment page has shown, so the order matters and not just
  // the count. The change is the third event, index 2, and its payload names the wanted page.
  EXPECT_EQ(bus.names(), (std::vector<std::string>{"mod_show", "mod_show", "child_mod_change", "mod_show"}))
      << "the temple's show, the recruitment page's show, the change, the book's show";
  EXPECT_EQ(bus.events[2].second.toText(), ModuleName::HERO_BOOK);
  EXPECT_EQ(page(), ModuleName::HERO_BOOK);
  EXPECT_EQ(ModuleManager::getModule(ModuleName::HERO_VISIT, false), nullptr);
  ASSERT_EQ(recording(ModuleName::HERO_BOOK)->openings.size(), 1u);
  EXPECT_EQ(recording(ModuleName::HERO_BOOK)->openings[0]["from"].toText(), "test");
  EXPECT_FALSE(temple()->_heroTempleUI->stripShown());
  EXPECT_FALSE(RouteWait::pending());
}

TEST_F(TempleDeepLink, AnUnfinishedVisitKeepsTheVisitPage) {
  fromHome();
  // The state reply has to be queued before openPage, because the temple asks for it on entry. Its
  // visit object is what makes GET_TOKEN the first page.
  queue("03016", Value::object({{"data", Value::object({{"visit", Value::object({{"item_id", 239}, {"phase", 1}})}})}}));
  HeroTemple::openPage(ModuleName::HERO_BOOK);
  ASSERT_TRUE(waitFor([&] { return tokenUI() != nullptr; }));
  // A few more frames give a link that fires late the chance to show itself before the checks that
  // nothing happened.
  frames(3);
  EXPECT_EQ(page(), ModuleName::GET_TOKEN);
  EXPECT_EQ(recording(ModuleName::HERO_BOOK), nullptr);
  EXPECT_FALSE(RouteWait::pending());
}

TEST_F(TempleDeepLink, StartedWhileTheTempleIsCurrentItNeverFires) {
  openTemple();
  HeroTemple::openPage(ModuleName::HERO_BOOK);
  EXPECT_FALSE(RouteWait::pending());
  // The close brings up the recruitment page, which is just what a leftover wait would react to.
  core::MessageManager::dispatch(ModuleMsgEvent::CHILD_MOD_CLOSE);
  ASSERT_TRUE(waitFor([&] { return visitUI() && visitUI()->stage(); }));
  frames(3);
  EXPECT_EQ(recording(ModuleName::HERO_BOOK), nullptr);
  EXPECT_EQ(page(), ModuleName::HERO_VISIT);
}

TEST_F(TempleDeepLink, ASwitchElsewhereBeforeTheTempleShowsEndsIt) {
  fromHome();
  HeroTemple::openPage(ModuleName::HERO_BOOK);
  ASSERT_TRUE(RouteWait::pending()) << "the temple's group is still loading";
  ModuleManager::switchModule(ModuleName::HERO);
  // No frame runs between the switch and this check, so the wait has to end within the switch
  // itself.
  EXPECT_FALSE(RouteWait::pending());
  ASSERT_TRUE(waitFor([&] { return recording(ModuleName::HERO) && recording(ModuleName::HERO)->isShow(); }));
  ModuleManager::switchModule(ModuleName::HERO_TEMPLE);
  ASSERT_TRUE(waitFor([&] { return visitUI() && visitUI()->stage(); }));
  frames(3);
  EXPECT_EQ(recording(ModuleName::HERO_BOOK), nullptr);
}

}  // namespace
