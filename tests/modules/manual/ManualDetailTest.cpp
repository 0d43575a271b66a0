// The manual detail over the role page: what it shows, its hand-offs from a filled slot and from
// the chooser's icon, the back-only mode, and a kind outside the four.
#include <gtest/gtest.h>

#include "ManualFixture.h"
#include "core/MessageManager.h"
#include "core/ModuleName.h"
#include "support/data/BusRecorder.h"

using core::ModuleName;
using platform::Value;

namespace {

// Adds button helpers that look up the open detail afresh on each call. With no detail open,
// captions() gives an empty list and pressButton() fails the test.
class ManualDetailTest : public testsupport::manual::ManualTest {
 protected:
  // The local shared pointer keeps the view alive while a tap closes its module. The return
  // straight after the tap matters too, because the handler may change _buttons while the loop
  // stands in it.
  void pressButton(const std::string& caption) {
    auto d = detail();
    ASSERT_TRUE(d);
    for (const auto& b : d->_buttons)
      if (b->caption() == caption) {
        tapAt(*b);
        return;
      }
    ADD_FAILURE() << "no button " << caption;
  }
  std::vector<std::string> captions() {
    std::vector<std::string> out;
    if (auto d = detail())
      for (const auto& b : d->_buttons) out.push_back(b->caption());
    return out;
  }
};

}  // namespace

TEST_F(ManualDetailTest, AFilledSlotShowsItsManualAndLeadsToTheChooserWithoutIt) {
  openRolePage();
  // A touch that only begins is enough here. Slot 0 is filled and opens the detail, while the same
  // press on slot 1 opens the chooser in a later test.
  press(*role()->_gestBoxes[0]);
  frame();
  ASSERT_TRUE(detail());
  for (const char* t : {"武功信息", "独孤九剑", "拥有武功", "1", "攻击+30", "剑意纵横，无招胜有招"})
    EXPECT_EQ(count(*detail(), t), 1) << t;
  EXPECT_EQ(detail()->_gestBox->_gestData.get("id").toInt(), 1);
  ASSERT_TRUE(detail()->_kindTitle);
  EXPECT_EQ(detail()->_kindTitle->name(), "gongPosTitle1");
  EXPECT_EQ(captions(), (std::vector<std::string>{"更 换", "修 炼"}));

  pressButton("更 换");
  EXPECT_FALSE(registered(ModuleName::GEST_INFO));
  ASSERT_TRUE(chooser());
  // The role page records one open child by name, so the hand-off has to replace GEST_INFO with
  // GEST_LIST.
  EXPECT_EQ(role()->_enterModName, ModuleName::GEST_LIST);
  // The worn manual 1 must be absent. The order is checked too, with 10 coming after 17, so the
  // whole vector is compared.
  EXPECT_EQ(rowIds(), (std::vector<int>{11, 12, 13, 14, 15, 16, 17, 10}));
}

TEST_F(ManualDetailTest, TrainingOpensForAWornManualAndClosesTheDetail) {
  openRolePage();
  press(*role()->_gestBoxes[0]);
  frame();
  pressButton("修 炼");
  EXPECT_FALSE(registered(ModuleName::GEST_INFO));
  ASSERT_TRUE(training());
  EXPECT_EQ(role()->_enterModName, ModuleName::GEST_LEARN);
  EXPECT_EQ(training()->_itemData.get("id").toInt(), 1);
  EXPECT_EQ(training()->_heroData.get("id").toInt(), 9001);
}

TEST_F(ManualDetailTest, FromTheChoosersIconAnUnwornManualCannotBeChangedButCanBeTrained) {
  openRolePage();
  press(*role()->_gestBoxes[1]);
  frame();
  ASSERT_TRUE(chooser());
  press(*rowOf(2)->_itemBox);
  frame();
  ASSERT_TRUE(detail());
  EXPECT_FALSE(registered(ModuleName::GEST_LIST));
  pressButton("更 换");
  EXPECT_EQ(toasts, (std::vector<std::string>{"未穿戴的装备不能更换"}));
  // The refusal leaves the detail open, which the next pressButton() relies on.
  EXPECT_TRUE(detail());
  pressButton("修 炼");
  ASSERT_TRUE(training());
  EXPECT_EQ(training()->_itemData.get("id").toInt(), 2);
  // The hero is passed on although manual 2 is not worn: the chooser was opened from a slot of
  // hero 9001.
  EXPECT_EQ(training()->_heroData.get("id").toInt(), 9001);
}

TEST_F(ManualDetailTest, AnotherPlayersManualHasOnlyTheBackButton) {
  openRolePage();
  testsupport::BusRecorder bus({"child_mod_close"});
  openChild(ModuleName::GEST_INFO, Value::object({{"data", Value::object({{"type", 1}, {"itemData", bagRow(4)}})}}));
  ASSERT_TRUE(detail());
  EXPECT_EQ(captions(), (std::vector<std::string>{"返 回"}));
  for (const char* t : {"铁布衫", "防御+20", "外门硬功", "1"}) EXPECT_EQ(count(*detail(), t), 1) << t;
  pressButton("返 回");
  EXPECT_EQ(bus.count("child_mod_close"), 1);
  EXPECT_FALSE(registered(ModuleName::GEST_INFO));
  // openChild() turned the page's touch off, so this shows that closing gave it back.
  EXPECT_TRUE(role()->touchable());
}

TEST_F(ManualDetailTest, TheCloseButtonAndAKindOutsideTheFourAreSafe) {
  openRolePage();
  // Cloned so that the edit stays out of the row bagRow() returned.
  Value odd = bagRow(4).clone();
  odd.set("equ_type", "9");
  openChild(ModuleName::GEST_INFO, Value::object({{"data", Value::object({{"itemData", odd}})}}));
  ASSERT_TRUE(detail());
  EXPECT_FALSE(detail()->_kindTitle);
  // Row 4 reads "防御+20" with its own kind. With kind 9 the word and the title picture drop out and
  // the number stays.
  EXPECT_EQ(detail()->_kindText->text(), "+20");
  tapAt(*detail()->_closeBtn);
  EXPECT_FALSE(registered(ModuleName::GEST_INFO));
  // No arguments, a text where data should be an object, and a number where itemData should be
  // one. The detail must still open, and each round closes it before the next begins.
  for (const Value& args : {Value(), Value::object({{"data", "x"}}), Value::object({{"data", Value::object({{"itemData", 3}})}})}) {
    openChild(ModuleName::GEST_INFO, args);
    ASSERT_TRUE(detail());
    core::MessageManager::dispatch("child_mod_close");
    EXPECT_FALSE(registered(ModuleName::GEST_INFO));
  }
}
