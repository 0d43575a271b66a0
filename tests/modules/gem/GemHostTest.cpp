/*
 * Checks the GEM host, which reads its arguments, opens the inlay or the merge page inside itself
 * and switches between them by tabs. The inlay page is real, so its hero, rows and expanded piece
 * can be inspected; the merge page is a stub that records the arguments it was opened with. Cases
 * that share a test leave for HOME in between, so that each opening starts afresh.
 */
#include <gtest/gtest.h>

#include "GemFixture.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "events/ModuleMsgEvent.h"
#include "modules/common/PublicTimes.h"
#include "platform/value/Json.h"
#include "support/data/BusRecorder.h"
#include "support/home/StubModules.h"

namespace testsupport {
namespace {

using core::ModuleManager;
using core::ModuleName;
using platform::Value;

class GemHostTest : public GemWorkshopTest {
 protected:
  // Tab 0 is the inlay page and tab 1 the merge page. The button is fetched with at(), so a wrong
  // index throws.
  void tapTab(std::size_t i) {
    auto host = gemHost();
    ASSERT_TRUE(host);
    tapOn(host->nav()->buttons().at(i));
    frame(400);  // past the press lock
  }
};

// One opening of the host and the state expected from it; an expanded of 0 means that every row is
// shut.
struct HostCase {
  const char* name;
  Value args;
  int hero;  // 0: unworn mode
  std::vector<int> rows;
  int expanded;
};

// A null hero alone does not mean the unworn pieces: with item 8104 it lists 8104 and 8105, but
// with item 0 it falls back to the main hero 9001. Missing arguments end in that same default.
TEST_F(GemHostTest, ArgumentsPickTheHeroAndThePiece) {
  const HostCase cases[] = {
      {"none", Value(), 9001, {8101, 8102, 8103}, 0},
      {"detail unworn", Value::object({{"page", 0}, {"heroId", Value::null()}, {"itemId", 8104}}), 0, {8104, 8105}, 8104},
      {"detail worn", Value::object({{"page", 0}, {"heroId", 9001}, {"itemId", 8102}}), 9001, {8101, 8102, 8103}, 8102},
      {"defeat", Value::object({{"page", 0}, {"heroId", Value::null()}, {"itemId", 0}}), 9001, {8101, 8102, 8103}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The host fills in the record it is given, so it gets a clone and the table keeps its own
    // values.
    openGem(c.args.isObject() ? c.args.clone() : c.args);
    auto page = inlay();
    ASSERT_TRUE(page);
    EXPECT_EQ(gemHost()->_enterModName, ModuleName::GEM_INLAY);
    // In unworn mode the chosen hero is no object at all, which is read as 0 to match the table.
    EXPECT_EQ(page->_choseHero.isObject() ? page->_choseHero.get("id").toInt() : 0, c.hero);
    EXPECT_EQ(page->strip()->switchOn(), c.hero == 0);
    EXPECT_EQ(ids(page->_listArr), c.rows);
    EXPECT_EQ(page->_showItemId, c.expanded);
    // Type 19 is an expanded row and 18 a shut one, so this also proves that no second row is
    // open.
    for (const auto& r : page->_listArr)
      EXPECT_EQ(r->_type, r->_itemData.get("id").toInt() == c.expanded ? 19 : 18);
    ModuleManager::switchModule(ModuleName::HOME);
    frame();
  }
}

TEST_F(GemHostTest, ThePageOneOpensMergeAndOtherValuesNothing) {
  openGem(Value::object({{"page", 1}}));
  EXPECT_EQ(gemHost()->_enterModName, ModuleName::GEM_MERGE);
  EXPECT_EQ(gemHost()->nav()->chickBtn->sname, "mergeBtn");
  ASSERT_EQ(StubModules::openedNames().back(), ModuleName::GEM_MERGE);
  // The merge page gets the normalised record: the main hero filled in.
  EXPECT_EQ(StubModules::opened.back().second.get("heroId").toInt(), 9001);
  ModuleManager::switchModule(ModuleName::HOME);
  frame();
  // Page 2 names no page: the host itself still opens, but with an empty _enterModName and no
  // inlay page inside.
  openGem(Value::object({{"page", 2}}));
  EXPECT_EQ(gemHost()->_enterModName, "");
  EXPECT_FALSE(inlay());
}

// One rule with the equipment host: absent or null is the first page, a whole number or a text
// holding one names a page, anything else opens none.
TEST_F(GemHostTest, ThePageIsReadAsTheEquipmentHostReadsIt) {
  // The edge cases are the near misses: true is not taken as 1, 1.5 is not cut down to 1, and an
  // empty text is not treated like an absent page.
  const std::pair<const char*, std::string> cases[] = {
      {R"({"page":null})", ModuleName::GEM_INLAY}, {R"({})", ModuleName::GEM_INLAY},
      {R"({"page":"1"})", ModuleName::GEM_MERGE},  {R"({"page":1.0})", ModuleName::GEM_MERGE},
      {R"({"page":1.5})", ""},                     {R"({"page":true})", ""},
      {R"({"page":"x"})", ""},                     {R"({"page":""})", ""},
  };
  for (const auto& [args, page] : cases) {
    SCOPED_TRACE(args);
    openGem(platform::json::parse(args).value);
    EXPECT_EQ(gemHost()->_enterModName, page);
    ModuleManager::switchModule(ModuleName::HOME);
    frame();
  }
}

TEST_F(GemHostTest, TabsLoseTheArgumentsAndTheSelectedTabDoesNothing) {
  openGem(Value::object({{"page", 0}, {"heroId", Value::null()}, {"itemId", 8104}}));
  // Holding the pointer keeps the first page alive, so equality after the tap proves that the page
  // was not rebuilt.
  const auto first = inlay();
  tapTab(0);
  EXPECT_EQ(inlay(), first);
  tapTab(1);
  EXPECT_FALSE(inlay());
  EXPECT_EQ(gemHost()->_enterModName, ModuleName::GEM_MERGE);
  // The opening record did have a heroId, so its absence here shows that a tab tap passes none of
  // the arguments on.
  EXPECT_FALSE(StubModules::opened.back().second.has("heroId"));
  tapTab(0);
  auto page = inlay();
  ASSERT_TRUE(page);
  // Coming back by tab gives the default view, hero 9001 with nothing expanded, and not the unworn
  // piece 8104 asked for at first.
  EXPECT_EQ(page->_choseHero.get("id").toInt(), 9001);
  EXPECT_EQ(page->_showItemId, 0);
}

// The counts add up over the test: leaving by tab makes 1, and leaving the reopened page for HOME
// makes 2. A page that reported twice on closing would break either figure.
TEST_F(GemHostTest, ClosingTheInlayPageTellsTheTutorialOnce) {
  BusRecorder rec({events::ModuleMsgEvent::MODULE_GEMINLAY_TIPS_DESTROY});
  openGem();
  tapTab(1);
  EXPECT_EQ(rec.count(events::ModuleMsgEvent::MODULE_GEMINLAY_TIPS_DESTROY), 1);
  tapTab(0);
  ModuleManager::switchModule(ModuleName::HOME);
  frame();
  EXPECT_EQ(rec.count(events::ModuleMsgEvent::MODULE_GEMINLAY_TIPS_DESTROY), 2);
  EXPECT_FALSE(ModuleManager::getModule(ModuleName::GEM_INLAY, false));
}

TEST_F(GemHostTest, TheMergeBadgeStaysUntilItsFlagClears) {
  // Index 1 is the merge flag. It is set before the host opens, since the badge is expected right
  // after opening.
  modules::common::PublicTimes::TIMES = Value::array({0, 1, 0});
  openGem();
  // The badge is held by pointer, so its parent can still be checked once it has been taken off
  // the display.
  auto badge = gemHost()->badge();
  ASSERT_TRUE(badge);
  EXPECT_TRUE(badge->parent());
  tapTab(1);
  tapTab(0);
  EXPECT_TRUE(badge->parent());
  // Clears the flag at index 1; visiting the merge tab alone did not remove the badge.
  modules::common::PublicTimes::setTimeWidthPos(1);
  frame();
  EXPECT_FALSE(badge->parent());
}

TEST_F(GemHostTest, NoBadgeWithoutTheFlag) {
  // The neighbouring flags are set on purpose, to show that only index 1 brings up the badge.
  modules::common::PublicTimes::TIMES = Value::array({1, 0, 1});
  openGem();
  EXPECT_FALSE(gemHost()->badge());
}

TEST_F(GemHostTest, TheCloseMarkGoesHome) {
  openGem();
  // Recording starts after the host is open, so the count covers the tap alone.
  BusRecorder rec({"back_to_home"});
  tapOn(gemHost()->nav()->closeMark());
  frame();
  EXPECT_EQ(rec.count("back_to_home"), 1);
}

}  // namespace
}  // namespace testsupport
