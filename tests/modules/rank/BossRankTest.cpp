/*
 * Checks the ranking page of the boss activity with prepared "04062" replies: which tab asks the
 * server, what each tab keeps in its cache, and what the look and close buttons do. A ranking is
 * opened from the ready screen, and its first reply fills tab 0. After that a tab sends a request
 * only while its cache is empty, and the nodeOrder in a reply decides which cache it fills. The
 * hero view is replaced by a stub that records how it was opened.
 */
#include <gtest/gtest.h>

#include "../boss/BossFixture.h"
#include "core/Global.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "modules/activity/guangmingding/view/GmdUI.h"
#include "modules/activity/guangmingding/view/RankOnePage.h"
#include "modules/activity/guangmingding/view/RankOnePageItem.h"
#include "modules/activity/guangmingding/view/RankPage.h"
#include "modules/activity/guangmingding/view/ReadyUI.h"
#include "modules/other/ui/OtherUI.h"
#include "support/display/RenderFixture.h"
#include "support/home/StubModules.h"

namespace {

namespace gmd = modules::activity::guangmingding;
using platform::Value;

const char* const kRowArt[] = {"rankBg", "rankItemBg", "side1", "side2", "globalBtn2", "choseBoxBg",
                               "nameBg1", "bg_public", "windowCloseBtn", "navBtn0", "navBtn1"};

class RankBossTest : public testsupport::BossTest {
 protected:
  void SetUp() override {
    BossTest::SetUp();
    // A fatal failure in the base set-up ends only that function, so it has to be checked here
    // before going on.
    if (HasFatalFailure()) return;
    auto& am = core::Global::assetManager();
    // Only textures that are not there yet are added, and their names are remembered, so TearDown
    // removes just these and leaves the others alone.
    for (const char* n : kRowArt)
      if (!am.getTexture(n)) {
        am.addTexture(n, testsupport::solidTexture(120, 50, 0x605040));
        added_.push_back(n);
      }
    testsupport::StubModules::reset();
    // Registers a stub under the name OTHER, so tapping a look button records the call and its
    // data instead of building the real view.
    testsupport::StubModules::registerNames({core::ModuleName::OTHER});
  }
  void TearDown() override {
    if (auto m = core::ModuleManager::getModule(core::ModuleName::OTHER, false)) m->destroy();
    BossTest::TearDown();
    for (const auto& n : added_) core::Global::assetManager().removeTexture(n);
    testsupport::StubModules::reset();
  }
  // Builds a reply for the tab `order` whose figures follow from the position: row 1 gets user 701
  // with 1000 and 5000 damage, row 2 gets user 702 with 2000 and 10000. A test can therefore tell
  // from a number which row it belongs to.
  static Value ranking(int order, std::initializer_list<std::pair<const char*, const char*>> rows) {
    Value list = Value::array();
    int top = 1;
    for (const auto& [name, faction] : rows)
      list.push(Value::object({{"top", std::to_string(top)}, {"user_id", std::to_string(700 + top)},
                               {"user_name", name}, {"role", "1"}, {"quality", "2"}, {"level", "20"},
                               {"faction", faction}, {"single_hurt", std::to_string(1000 * top)},
                               {"sum_hurt", std::to_string(5000 * top)}})),
          ++top;
    return Value::object({{"data", Value::object({{"nodeOrder", order}, {"list", list}})}});
  }
  std::shared_ptr<gmd::RankPage> page() { return module()->view()->rank(); }
  std::vector<std::string> shownNames() {
    std::vector<std::string> out;
    for (const auto& row : page()->page->list->dataProvider()) out.push_back(row["user_name"].toText());
    return out;
  }
  std::shared_ptr<gmd::RankOnePageItem> row(int i) {
    return std::dynamic_pointer_cast<gmd::RankOnePageItem>(page()->page->list->rendererAt(i));
  }
  bool openRank() {
    // Queued before the tap because opening the page requests tab 0 at once.
    queue("04062", ranking(0, {{"甲一", "1"}, {"甲二", "0"}}));
    if (!enterReady()) return false;
    pressGap();
    tapOn(module()->view()->ready()->topBtn);
    // Waits until both rows have arrived, then runs three more frames so that the row renderers
    // can be used. The comma expression makes the result true after those frames.
    return until([&] { return page() && shownNames().size() == 2; }) && (frames(3), true);
  }
  void tab(const char* caption) {
    for (const auto& b : page()->nav->buttons())
      if (b->name() == caption) {
        pressGap();
        tapOn(b);
        return;
      }
    // An unknown caption is reported as a failure without ending the test, so a mistyped tab does
    // not pass silently.
    ADD_FAILURE() << "no tab " << caption;
  }
  std::vector<std::string> added_;
};

TEST_F(RankBossTest, TabsAskOnceEachAndShowTheirCache) {
  ASSERT_TRUE(openRank());
  ASSERT_EQ(sentFor("04062").size(), 1u);
  EXPECT_EQ(sentFor("04062")[0]["nodeOrder"].toInt(), 0);
  EXPECT_FALSE(module()->view()->ready()->parent());
  EXPECT_EQ(row(0)->singleText->text(), "单次伤害  1000");
  EXPECT_EQ(row(1)->sumText->text(), "累积伤害  10000");
  EXPECT_TRUE(row(0)->side->visible());
  EXPECT_FALSE(row(1)->side->visible()) << "faction 0 has no camp";

  queue("04062", ranking(2, {{"丙一", "2"}}));
  tab("第二关");
  ASSERT_TRUE(until([&] { return shownNames() == std::vector<std::string>{"丙一"}; }));
  EXPECT_EQ(sentFor("04062").back()["nodeOrder"].toInt(), 2);
  tab("总排行");
  EXPECT_EQ(shownNames(), (std::vector<std::string>{"甲一", "甲二"})) << "from the cache";
  // Lets a request that should not exist reach the server. The count then stays at 2: one for tab
  // 0, one for tab 2.
  settle();
  EXPECT_EQ(requestsOf("04062"), 2);
  // A reply for another ranking fills its cache and leaves the rows shown.
  push("04062", ranking(1, {{"乙一", "1"}}));
  EXPECT_EQ(page()->cached(1).size(), 1u);
  EXPECT_EQ(shownNames(), (std::vector<std::string>{"甲一", "甲二"}));
  tab("第一关");
  settle();
  // Tab 1 was never asked for. Its rows come from the pushed reply, which filled the cache, and so
  // the count is still 2.
  EXPECT_EQ(shownNames(), std::vector<std::string>{"乙一"});
  EXPECT_EQ(requestsOf("04062"), 2);
}

TEST_F(RankBossTest, RepliesForNoTabOrWithoutAListChangeNothing) {
  ASSERT_TRUE(openRank());
  // Orders 7 and -1 lie outside the tabs. The next two do no better: one names tab 0 but has text
  // for its list, the other has no data. None of them may wipe the rows shown.
  push("04062", ranking(7, {{"戊", "1"}}));
  push("04062", ranking(-1, {{"戊", "1"}}));
  push("04062", Value::object({{"data", Value::object({{"nodeOrder", 0}, {"list", "x"}})}}));
  push("04062", Value::object({{"err", "x"}}));
  EXPECT_EQ(shownNames(), (std::vector<std::string>{"甲一", "甲二"}));
  // Starts at 1 because openRank() has already filled the cache of tab 0.
  for (int i = 1; i < gmd::RankPage::RANKINGS; ++i) EXPECT_TRUE(page()->cached(i).empty()) << i;
}

TEST_F(RankBossTest, LookOpensTheViewAndTheListClosesIt) {
  ASSERT_TRUE(openRank());
  tapOn(row(0)->lookBtn);
  ASSERT_TRUE(until([&] { return !testsupport::StubModules::opened.empty(); }));
  EXPECT_EQ(testsupport::StubModules::opened.back().first, core::ModuleName::OTHER);
  // The first row was built as 700 + 1, so this is the user whose look button was tapped.
  EXPECT_EQ(testsupport::StubModules::opened.back().second["id"].toText(), "701");
  EXPECT_EQ(testsupport::StubModules::opened.back().second["my"].toInt(), 0);
  core::MessageManager::dispatch(modules::other::OtherUI::OTHER_CLOSE);
  EXPECT_FALSE(core::ModuleManager::getModule(core::ModuleName::OTHER, false));
  EXPECT_TRUE(page()->parent()) << "the ranking stays";
  pressGap();
  tapOn(row(1)->lookBtn);
  ASSERT_TRUE(until([&] { return core::ModuleManager::getModule(core::ModuleName::OTHER, false) != nullptr; }));
  // Here the view is still open when the activity is left, and it has to go along with it.
  module()->destroy();
  frames(2);
  EXPECT_FALSE(core::ModuleManager::getModule(core::ModuleName::OTHER, false));
}

TEST_F(RankBossTest, CloseButtonPutsTheReadyScreenBackAndKeepsThePage) {
  ASSERT_TRUE(openRank());
  auto kept = page();
  tapOn(page()->closeBtn);
  EXPECT_FALSE(kept->parent());
  EXPECT_TRUE(module()->view()->ready()->parent());
  pressGap();
  tapOn(module()->view()->ready()->topBtn);
  frames(3);
  // The same page object comes back with its cache, so reopening sends no second request.
  EXPECT_EQ(page(), kept);
  EXPECT_EQ(requestsOf("04062"), 1);
}

}  // namespace
