// The sect host: what it shows by the stored camp, its tabs and public entries, the lobby's
// hooks into it, and the camp pushes it follows only in its top bar.
#include <gtest/gtest.h>

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "modules/home/FeatureHooks.h"
#include "platform/value/Json.h"
#include "support/data/BusRecorder.h"
#include "support/home/StubModules.h"
#include "support/screen/ScreenCheck.h"
#include "support/sect/SectFixture.h"

using core::ModuleManager;
using core::ModuleName;
using platform::Value;
using testsupport::SectTest;

namespace {

// Reads the selected tab's sname. A missing host, tab bar or selection gives an empty text, so a
// test fails on the comparison instead of reading through null.
std::string selected(const std::shared_ptr<modules::side::SideUI>& ui) {
  return ui && ui->nav() && ui->nav()->chickBtn ? ui->nav()->chickBtn->sname : std::string();
}

}  // namespace

TEST_F(SectTest, WithoutACampTheChoiceShowsAndTheEntriesDoNothing) {
  // The camp can be stored as a number or as text, and both forms of zero have to count as having
  // none.
  for (const Value& camp : {Value(0), Value("0")}) {
    setCamp(camp);
    openSide();
    auto ui = sideUI();
    ASSERT_TRUE(ui) << camp.toText();
    EXPECT_TRUE(joinUI()) << "the camp choice is open";
    EXPECT_FALSE(ui->nav()) << "no tab bar";
    EXPECT_EQ(ui->_enterModName, ModuleName::SIDE_JOIN);
    // With the choice open there is no tab bar to select on, so the three entries must return
    // before they touch it or open a page.
    ui->gotoLearn();
    ui->gotoStudent();
    ui->gotoSwap();
    EXPECT_TRUE(opened().empty());
    EXPECT_TRUE(joinUI()) << "the choice stays";
    // Leaving for HOME and running a frame lets the next round open a new host. The reset empties
    // the list of opened pages, which outlives the host and would otherwise carry over.
    ModuleManager::switchModule(ModuleName::HOME);
    frame();
    testsupport::StubModules::reset();
  }
}

TEST_F(SectTest, InACampTabZeroIsSelectedAndTheInformationPageOpens) {
  for (const Value& camp : {Value(1), Value("2")}) {
    setCamp(camp);
    openSide();
    auto ui = sideUI();
    ASSERT_TRUE(ui);
    EXPECT_EQ(selected(ui), "sideBtn") << camp.toText();
    EXPECT_EQ(ui->_enterModName, ModuleName::SIDE_INFO);
    // Exactly one page may open on entry: selecting tab zero and entering its page must not open
    // it twice.
    EXPECT_EQ(opened(), std::vector<std::string>{ModuleName::SIDE_INFO});
    EXPECT_FALSE(joinUI());
    ModuleManager::switchModule(ModuleName::HOME);
    frame();
    testsupport::StubModules::reset();
  }
}

TEST_F(SectTest, ACampWithoutAViewShowsNothingBelowTheTopBar) {
  // 5 is neither zero nor a camp with a view, so the host falls between both cases: no choice, no
  // tabs and no entered module. The host itself still opens.
  setCamp(Value(5));
  openSide();
  auto ui = sideUI();
  ASSERT_TRUE(ui);
  EXPECT_FALSE(ui->nav());
  EXPECT_TRUE(ui->_enterModName.empty());
  EXPECT_FALSE(joinUI());
  EXPECT_TRUE(opened().empty());
}

TEST_F(SectTest, TabTapsReplaceThePageAndTheSelectedTabDoesNothing) {
  setCamp(Value(1));
  openSide();
  auto ui = sideUI();
  ASSERT_TRUE(ui && ui->nav());
  const auto& tabs = ui->nav()->buttons();
  ASSERT_EQ(tabs.size(), 4u);
  // Tab zero was selected when the host opened, so the tap must leave the list at the one page
  // opened on entry.
  tapOn(tabs[0]);
  frame(400);
  EXPECT_EQ(opened().size(), 1u) << "the selected tab opens nothing";
  // Asserted present first, so that its absence after the next tap shows a removal and not a page
  // that was missing all along.
  auto info = ModuleManager::getModule(ModuleName::SIDE_INFO, false);
  ASSERT_TRUE(info);
  tapOn(tabs[3]);
  frame(400);
  EXPECT_EQ(opened().back(), ModuleName::SIDE_SWAP);
  EXPECT_FALSE(ModuleManager::getModule(ModuleName::SIDE_INFO, false)) << "the old page is destroyed";
  EXPECT_EQ(ui->_enterModName, ModuleName::SIDE_SWAP);
  EXPECT_EQ(selected(ui), "swapBtn");
}

TEST_F(SectTest, PublicEntriesSelectWithoutEventAndRebuildAnOpenPage) {
  setCamp(Value(1));
  openSide();
  auto ui = sideUI();
  ASSERT_TRUE(ui);
  // The entries take effect within the call: selection and opened page are checked at once,
  // without a frame in between.
  ui->gotoSwap();
  EXPECT_EQ(selected(ui), "swapBtn");
  EXPECT_EQ(opened().back(), ModuleName::SIDE_SWAP);
  ui->gotoLearn();
  EXPECT_EQ(selected(ui), "learnBtn");
  EXPECT_EQ(opened().back(), ModuleName::SIDE_LEARN);
  ui->gotoStudent();
  frame();
  auto first = ModuleManager::getModule(ModuleName::STUDENT, false);
  ASSERT_TRUE(first);
  EXPECT_EQ(selected(ui), "apprenBtn");
  // The tab is already selected here. A tap on it would do nothing, but the public entry replaces
  // the open page with a new one.
  ui->gotoStudent();
  frame();
  auto second = ModuleManager::getModule(ModuleName::STUDENT, false);
  ASSERT_TRUE(second);
  EXPECT_NE(first, second) << "the disciple host is built anew";
  EXPECT_FALSE(first->isShow());
  EXPECT_TRUE(second->isShow());
}

TEST_F(SectTest, ACampPushRefreshesOnlyTheTopBar) {
  struct Case {
    // One case starts without a camp and is pushed into camp 1, the other moves from 1 to 2. The
    // pushed camp comes once as a number and once as text.
    Value start;
    const char* push;
  } cases[] = {{Value(0), R"({"id":"501","faction":1,"yb":"777"})"},
               {Value(1), R"({"id":"501","faction":"2","yb":"777"})"}};
  for (const auto& c : cases) {
    setCamp(c.start);
    // A starting value other than the pushed one, so that 777 in the top bar can have come from
    // nothing but the push.
    data::DataManager::getData("role_data").set("yb", "100");
    openSide();
    auto ui = sideUI();
    ASSERT_TRUE(ui);
    // Taken before the push and compared after it: false when starting without a camp, true in
    // camp 1. The push must turn neither into the other.
    const bool hadTabs = ui->nav() != nullptr;
    const auto before = opened();
    push("08002", platform::json::parse(c.push).value);
    frame();
    EXPECT_EQ(ui->topPro()->ybText->text(), "777");
    EXPECT_EQ(ui->nav() != nullptr, hadTabs);
    EXPECT_EQ(opened(), before) << "no page is entered";
    // The choice stays open for the first case even though the pushed role now has camp 1.
    EXPECT_EQ(static_cast<bool>(joinUI()), c.start.toInt() == 0);
    ModuleManager::switchModule(ModuleName::HOME);
    frame();
    testsupport::StubModules::reset();
  }
}

TEST_F(SectTest, LobbyHooksReachTheHostAndNothingOnceItIsGone) {
  setCamp(Value(2));
  openSide();
  modules::home::FeatureHooks::sideGotoLearn();
  EXPECT_EQ(opened().back(), ModuleName::SIDE_LEARN);
  modules::home::FeatureHooks::sideGotoStudent();
  frame();
  EXPECT_TRUE(ModuleManager::getModule(ModuleName::STUDENT, false));
  ModuleManager::switchModule(ModuleName::HOME);
  frame();
  // The hooks are free functions that can be called at any time, so once the host is gone they
  // have to find that out themselves and open nothing.
  EXPECT_FALSE(side()) << "the host left the registry";
  const auto before = opened();
  modules::home::FeatureHooks::sideGotoLearn();
  modules::home::FeatureHooks::sideGotoStudent();
  EXPECT_EQ(opened(), before);
}

TEST_F(SectTest, TabButtonsLieWhereTheToursPoint) {
  setCamp(Value(1));
  openSide();
  auto ui = sideUI();
  ASSERT_TRUE(ui && ui->nav());
  // The expected centres lie 150 apart, starting at 95. Moving a tab means moving the tour's quad
  // as well.
  const double xs[] = {95, 245, 395, 545};
  const auto& tabs = ui->nav()->buttons();
  for (std::size_t i = 0; i < 4; ++i) {
    const auto b = testsupport::stageBounds(*tabs[i]);
    EXPECT_NEAR(b.x + b.width / 2, xs[i], 1) << tabs[i]->sname;
    EXPECT_NEAR(b.y + b.height / 2, 167, 1) << tabs[i]->sname;
  }
  // The disciple tour's 80 x 80 quad at (207, 125) has its centre on the disciples tab.
  const auto appren = testsupport::stageBounds(*tabs[1]);
  // 207 + 40 and 125 + 40 give (247, 165). The tab's own centre is near (245, 167), so the check
  // is that the point falls on the tab, not that the centres match.
  EXPECT_TRUE(appren.contains(247, 165));
}
