/*
 * Drives the tower's ranking page with taps and pushed replies, then checks its rows, its requests
 * and the other player's view it opens. The tests start with openRank(), which goes through the
 * ready screen to the page, and then wait for the rows, since the list is filled by a later reply.
 * The other player's view is a stub module, whose list of openings is shared between tests and so
 * is reset before and after each one.
 */
#include <gtest/gtest.h>

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "modules/activity/shilianta/view/RankOnePageItem.h"
#include "modules/activity/shilianta/view/RankPage.h"
#include "modules/activity/shilianta/view/ReadyUI.h"
#include "modules/activity/shilianta/view/ShiLianTaUI.h"
#include "modules/other/ui/OtherUI.h"
#include "core/MessageManager.h"
#include "RankFixture.h"
#include "support/home/StubModules.h"

namespace {

namespace slt = modules::activity::shilianta;
using platform::Value;

class RankTowerTest : public rankfixture::TowerBench {
 protected:
  void SetUp() override {
    TowerBench::SetUp();
    if (HasFatalFailure()) return;
    testsupport::StubModules::reset();
    testsupport::StubModules::registerNames({core::ModuleName::OTHER});
  }
  void TearDown() override {
    // A test may end with the stub view open or never have opened it, hence the null check. It
    // goes before the bench that it was opened on.
    if (auto m = core::ModuleManager::getModule(core::ModuleName::OTHER, false)) m->destroy();
    TowerBench::TearDown();
    testsupport::StubModules::reset();
  }
  std::shared_ptr<slt::RankPage> page() { return module()->view()->rank(); }
  // Collects the renderers that exist at this moment, so the result can be shorter than the data
  // that shownRows() counts. The tests run a few frames before they index into it.
  std::vector<std::shared_ptr<slt::RankOnePageItem>> rows() {
    std::vector<std::shared_ptr<slt::RankOnePageItem>> out;
    for (std::size_t i = 0; i < page()->list->dataProvider().size(); ++i)
      if (auto r = std::dynamic_pointer_cast<slt::RankOnePageItem>(page()->list->rendererAt(static_cast<int>(i))))
        out.push_back(r);
    return out;
  }
  // Enters the tower only when no ready screen exists yet. A second call in one test therefore
  // stays in the same tower visit, which the single-request check below depends on. Returns false
  // if the page is not attached in time.
  bool openRank() {
    if (!module() || !module()->view() || !module()->view()->ready()) {
      if (!enterReady()) return false;
    }
    pressGap();
    tapOn(module()->view()->ready()->topBtn);
    return until([&] { return page() && page()->parent(); });
  }
  std::size_t shownRows() { return page()->list->dataProvider().size(); }
};

TEST_F(RankTowerTest, OneRequestPerStayAndTheRowsRead) {
  ASSERT_TRUE(openRank());
  ASSERT_TRUE(until([&] { return shownRows() == 3; }));
  EXPECT_EQ(sentFor("04091").at(0)["nodeOrder"].toInt(), 0);
  EXPECT_FALSE(module()->view()->ready()->parent()) << "the ready screen is off while the page shows";
  frames(5);
  auto r = rows();
  ASSERT_GE(r.size(), 3u);
  EXPECT_EQ(r[0]->passText->text(), "闯关12");
  EXPECT_EQ(r[1]->itemText->text(), "剩余0");
  EXPECT_TRUE(r[0]->side->visible());
  EXPECT_FALSE(r[2]->side->visible()) << "faction 0 has no camp";
  tapOn(page()->closeBtn);
  EXPECT_TRUE(module()->view()->ready()->parent());
  EXPECT_FALSE(page()->parent());
  ASSERT_TRUE(openRank());
  // Any second list request would have arrived by now, so a count of 1 means the three rows come
  // from the reply already held.
  settle();
  EXPECT_EQ(requestsOf("04091"), 1);
  EXPECT_EQ(shownRows(), 3u);
}

TEST_F(RankTowerTest, RepliesOfTheWrongShapeChangeNothing) {
  ASSERT_TRUE(openRank());
  ASSERT_TRUE(until([&] { return shownRows() == 3; }));
  // One reply has an object where the list belongs, the other has an error and no data. The three
  // rows survive both.
  push("04091", Value::object({{"data", Value::object({{"top", "1"}})}}));
  push("04091", Value::object({{"err", "x"}}));
  EXPECT_EQ(shownRows(), 3u);
  // One string and one record go in. The record alone makes a row, and its item_num of 7 shows as
  // 剩余7.
  Value mixed = Value::array();
  mixed.push("row");
  mixed.push(Value::object({{"top", "1"}, {"user_name", "戊"}, {"pass_node_num", "2"}, {"item_num", "7"}}));
  push("04091", Value::object({{"data", mixed}}));
  ASSERT_EQ(shownRows(), 1u) << "every row replaced, the non-object skipped";
  frames(3);
  EXPECT_EQ(rows().at(0)->itemText->text(), "剩余7");
}

TEST_F(RankTowerTest, LookOpensThePlayerViewWhichThePageCloses) {
  ASSERT_TRUE(openRank());
  ASSERT_TRUE(until([&] { return shownRows() == 3; }));
  frames(5);
  tapOn(rows().at(1)->lookBtn);
  ASSERT_TRUE(until([&] { return !testsupport::StubModules::opened.empty(); }));
  // Row 1 belongs to player 602, and that id must reach the view along with my set to 0.
  const auto& [name, args] = testsupport::StubModules::opened.back();
  EXPECT_EQ(name, core::ModuleName::OTHER);
  EXPECT_EQ(args["id"].toText(), "602");
  EXPECT_EQ(args["my"].toInt(), 0);
  ASSERT_TRUE(core::ModuleManager::getModule(core::ModuleName::OTHER, false));
  // The close message takes effect within dispatch, so the view is gone on the next line without a
  // frame in between.
  core::MessageManager::dispatch(modules::other::OtherUI::OTHER_CLOSE);
  EXPECT_FALSE(core::ModuleManager::getModule(core::ModuleName::OTHER, false));
  // Leaving the tower with the view open destroys it with the page.
  pressGap();
  tapOn(rows().at(0)->lookBtn);
  ASSERT_TRUE(until([&] { return core::ModuleManager::getModule(core::ModuleName::OTHER, false) != nullptr; }));
  module()->destroy();
  frames(2);
  EXPECT_FALSE(core::ModuleManager::getModule(core::ModuleName::OTHER, false));
}

}  // namespace
