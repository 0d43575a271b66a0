/*
 * Drives the events screen from its server list to its pages. Message 06056 carries the list, from
 * which the screen builds its tabs, countdowns and the page of the chosen tab; tests either let
 * the scripted server answer or send a list themselves through list(). A test calls openActive()
 * first, because goals() and cdKey() read the current screen without a null check. The home
 * screen's NEED_ACTIVE_MV flag is static and is set again around each test.
 */
#include <gtest/gtest.h>

#include "MallFixture.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "modules/active/Active.h"
#include "modules/active/ui/CDKeyView.h"
#include "modules/active/ui/ContentBox.h"
#include "modules/home/HomeUI.h"
#include "support/data/ScenarioStore.h"
#include "support/display/RenderFixture.h"

namespace testsupport {
namespace {

using core::ModuleManager;
using core::ModuleName;
using modules::active::ActiveBox;
using modules::active::CDKeyView;
using platform::Value;

// The events screen on the shop's fixture: a text event, a goal event with a day left (goals done,
// open without a stamp, open), and the gift code.
class ActiveScreenTest : public MallTest {
 protected:
  void SetUp() override {
    MallTest::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so without this check the
    // setup would carry on with a half-built fixture.
    if (HasFatalFailure()) return;
    modules::active::Active::registerFactory();
    // Set to true so that the first test can see the opening of the screen turn it off.
    modules::home::HomeUI::NEED_ACTIVE_MV = true;
  }
  void TearDown() override {
    // The module is destroyed while the base fixture still stands. The lookup may return null when
    // a test never opened the screen.
    if (auto m = ModuleManager::getModule(ModuleName::ACTIVE, false)) m->destroy();
    modules::home::HomeUI::NEED_ACTIVE_MV = true;
    MallTest::TearDown();
  }
  void openActive() {
    // The asset manager is reached through a static call, so textures from an earlier test may
    // still be there; only missing ones are added.
    auto& own = modules::active::Active::assetManager();
    for (const char* n : {"tab0", "tab1", "stamp"})
      if (!own.getTexture(n)) own.addTexture(n, solidTexture(150, 80, 0x305070));
    ModuleManager::switchModule(ModuleName::ACTIVE);
    // Tabs exist only once the list has been answered, so the wait is for the tabs and not just
    // for the screen.
    ASSERT_TRUE(pumpUntil([&] { return screen() && !screen()->tabs().empty(); }));
    frame();
  }
  // Null when the module is not open. The pointer is not an owner, so fetch it again after a
  // module switch and do not keep it.
  modules::active::ActiveUI* screen() const {
    auto m = std::dynamic_pointer_cast<modules::active::Active>(ModuleManager::getModule(ModuleName::ACTIVE, false));
    return m ? m->view().get() : nullptr;
  }
  // Null when the shown page is of another kind, so asserting goals() also checks that the right
  // page is up.
  ActiveBox* goals() const { return dynamic_cast<ActiveBox*>(screen()->page().get()); }
  CDKeyView* cdKey() const { return dynamic_cast<CDKeyView*>(screen()->page().get()); }
  void list(const Value& entries) {
    core::MessageManager::dispatch("06056", Value::object({{"data", Value::object({{"list", entries}})}}));
  }
};

TEST_F(ActiveScreenTest, OpensOnTheFirstTabAndClearsTheHomeRing) {
  openActive();
  // Opening the screen alone clears the flag; no tab has to be tapped.
  EXPECT_FALSE(modules::home::HomeUI::NEED_ACTIVE_MV);
  EXPECT_EQ(requestsOf("06056"), 1);
  ASSERT_EQ(screen()->tabs().size(), 3u);
  EXPECT_TRUE(screen()->tabs()[0]->_choseStatus);
  EXPECT_EQ(screen()->countdowns().size(), 1u);
  ASSERT_TRUE(screen()->page());
  EXPECT_EQ(screen()->page()->name(), "activePreview");
}

TEST_F(ActiveScreenTest, TheGoalPageOpensOnTheFirstOpenGoal) {
  openActive();
  tapOn(screen()->tabs()[1]);
  frame(400);
  ASSERT_TRUE(goals());
  ASSERT_EQ(goals()->_rows.size(), 4u);
  EXPECT_TRUE(goals()->_rows[0]->_stamp);
  EXPECT_FALSE(goals()->_rows[1]->_stamp) << "complete 1 has no stamp";
  EXPECT_EQ(goals()->_rows[1]->_progress->text(), "进度:300/500");
  EXPECT_EQ(goals()->_rows[0]->_items.size(), 2u);
  // The count 5 belongs to the row's own item data. The next check makes sure it was not written
  // into the shared config row of item 2001, where it would show up wherever else that item is
  // used.
  EXPECT_EQ(goals()->_rows[0]->_items[1]->_itemData.get("num").toInt(), 5);
  EXPECT_TRUE(data::DataManager::getConfigDataById(data::DataManager::T_BASE_ITEM, Value("2001")).get("num").isNullish());
  EXPECT_TRUE(goals()->_rows[1]->_items.empty());
  // Scrolled to the third row (complete 0), not the second (complete 1).
  // (as far as the list scrolls).
  EXPECT_GT(goals()->_list->verticalScrollPosition(), goals()->_rows[1]->y());
  EXPECT_EQ(goals()->_lastTime->text(), "") << "empty until the next tick";
  seconds(2);
  // A day less one or two ticks reads 23:59:59 or 23:59:58. Matching only the start "23:59:5"
  // accepts both, so the test does not hang on the exact tick.
  EXPECT_EQ(goals()->_lastTime->text().rfind("23:59:5", 0), 0u) << goals()->_lastTime->text();
}

// Each reward's name stands under its box, centred on it, inside its goal row.
TEST_F(ActiveScreenTest, GoalRewardNamesStandUnderTheirBoxes) {
  openActive();
  tapOn(screen()->tabs()[1]);
  frame(400);
  ASSERT_TRUE(goals());
  const auto& row = goals()->_rows[0];
  // Equal sizes are required before the loop, which uses one index for both lists.
  ASSERT_EQ(row->_names.size(), row->_items.size());
  ASSERT_FALSE(row->_items.empty());
  for (std::size_t i = 0; i < row->_items.size(); ++i) {
    const auto box = row->_items[i]->getBounds(row.get());
    const auto name = row->_names[i]->getBounds(row.get());
    EXPECT_GE(name.y, box.bottom()) << "item " << i << ": the name lies on its box";
    EXPECT_NEAR(name.x + name.width / 2, box.x + box.width / 2, 2) << "item " << i;
    EXPECT_LE(name.bottom(), modules::active::ContentBox::HEIGHT) << "item " << i;
  }
}

TEST_F(ActiveScreenTest, CountdownsTouchOnlyTheShownGoalPageAndReaskAtZero) {
  openActive();
  auto goal = [](const char* id, int left) {
    return Value::object({{"ac_id", id}, {"ac_type", 2}, {"ac_title", id}, {"surplus_time", left},
                          {"list", Value::array()}});
  };
  // The three events have different times left. The second is the one shown below, while the third
  // runs out after 3 seconds without being shown.
  list(Value::array({goal("a", 86400), goal("b", 3600), goal("c", 3)}));
  ASSERT_EQ(screen()->countdowns().size(), 3u);
  tapOn(screen()->tabs()[1]);
  frame(400);
  ASSERT_TRUE(goals());
  EXPECT_EQ(goals()->_activeData.get("ac_id").toText(), "b");
  // Opening the screen has already sent a request, so the test looks for a rise in the count. The
  // loop stops at the first new request and gives up after five seconds.
  const int before = requestsOf("06056");
  for (int i = 0; i < 5 && requestsOf("06056") == before; ++i) seconds(1);
  ASSERT_TRUE(pumpUntil([&] { return screen()->tabs()[0]->_choseStatus; })) << "the reply selects the first tab";
  EXPECT_GT(requestsOf("06056"), before);
}

TEST_F(ActiveScreenTest, TheGiftCode) {
  openActive();
  tapOn(screen()->tabs()[2]);
  frame(400);
  ASSERT_TRUE(cdKey());
  auto input = cdKey()->_input;
  EXPECT_EQ(input->text(), "请输入礼包序列号");
  EXPECT_EQ(input->maxChars(), 10u);
  tapOn(cdKey()->_submitBtn);
  frame(400);
  ASSERT_FALSE(toasts.empty());
  EXPECT_EQ(toasts.back(), "请输入序列号");
  // Only the untouched hint text counts as nothing entered. A field emptied by hand gets the
  // wrong-length message, the same as "abc".
  for (const char* bad : {"", "abc"}) {
    input->setText(bad);
    cdKey()->submit();
    EXPECT_EQ(toasts.back(), "序列号长度有误") << bad;
  }
  tapOn(input);
  frame(100);
  input->typeText("Xy");
  EXPECT_EQ(input->text(), "Xy") << "a tap selects the whole text, so typing replaces it";
  input->setText("");
  // Typed text is filtered: the hyphen is dropped and the letters around it stay.
  input->typeText("ab-c");
  EXPECT_EQ(input->text(), "abc");
  // Exactly ten characters, the field's limit. Two submits in a row send two requests, so the
  // first does not lock the view.
  input->setText("Ab3De5Gh7J");
  cdKey()->submit();
  cdKey()->submit();
  ASSERT_TRUE(pumpUntil([&] { return sent(58).size() == 2; }));
  EXPECT_EQ(sent(58)[0].get("key").toText(), "Ab3De5Gh7J");
}

TEST_F(ActiveScreenTest, EmptyAndWrongLists) {
  openActive();
  list(Value::array());
  EXPECT_TRUE(screen()->tabs().empty());
  EXPECT_FALSE(screen()->page());
  // A list that is text and a body that is a bare number must both be ignored without building
  // tabs.
  core::MessageManager::dispatch("06056", Value::object({{"data", Value::object({{"list", "x"}})}}));
  core::MessageManager::dispatch("06056", Value(5));
  EXPECT_TRUE(screen()->tabs().empty());
  // The bare number 1 is skipped, while the object of unknown type 7 still gets a tab, which
  // leaves one tab from two entries.
  list(Value::array({Value(1), Value::object({{"ac_id", "9"}, {"ac_type", 7}})}));
  ASSERT_EQ(screen()->tabs().size(), 1u);
  EXPECT_FALSE(screen()->page()) << "an unknown kind shows an empty page";
}

}  // namespace
}  // namespace testsupport
