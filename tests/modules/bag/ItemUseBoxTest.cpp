// The item use dialog on its own, on the bag scenario's heroes: the count within 1 and the stack,
// the hero strip and its single choice, what "use" reports, and the listeners gone with the stage.
#include <gtest/gtest.h>

#include "BagFixture.h"
#include "data/DataManager.h"
#include "modules/bag/ui/ItemUseBox.h"
#include "support/screen/ScreenCheck.h"

using modules::bag::ItemUseBox;
using platform::Value;

namespace {

// Puts the dialog straight on the scene layer with no bag behind it, so nothing reacts to its
// events except the listeners a test adds.
class ItemUseDialog : public testsupport::BagTest {
 protected:
  // Type 1 is the batch dialog and type 2 the one with the hero strip. The default empty heroes
  // value suits type 1.
  std::shared_ptr<ItemUseBox> put(int num, int type, const Value& heroes = Value()) {
    auto box = std::make_shared<ItemUseBox>(Value::object({{"id", 7106}, {"item_id", 303}, {"num", num}}), type, heroes);
    box->setPosition(40, 200);
    layers.sceneLayer->addChild(box);
    frame();
    return box;
  }
  void press(const std::shared_ptr<ItemUseBox>& box, const std::shared_ptr<modules::common::KitButton>& b, int times = 1) {
    // Each press gets a long frame of its own, so that repeated taps are taken as separate
    // presses.
    for (int i = 0; i < times; ++i) {
      tapOn(b);
      frame(400);
    }
    (void)box;
  }
  static Value threeHeroes() {
    return Value::array({data::DataManager::getHeroDataById(9002), data::DataManager::getHeroDataById(9003),
                         data::DataManager::getHeroDataById(9004)});
  }
};

// Both ends clamp: five reductions from 3 stop at 1, and one addition at 3 stays at 3. A stack of
// 0 still shows 1, so the count never falls below one.
TEST_F(ItemUseDialog, TheCountStaysBetweenOneAndTheStack) {
  struct Case {
    int num, type;
    std::vector<std::pair<const char*, int>> presses;
    const char* shown;
  } cases[] = {
      {3, 1, {}, "3"},
      {3, 1, {{"add", 1}}, "3"},
      {3, 1, {{"reduce", 5}}, "1"},
      {3, 1, {{"reduce", 2}, {"add", 1}}, "2"},
      {1, 2, {{"add", 2}}, "1"},
      {0, 1, {{"add", 1}}, "1"},  // junk stack: one all the same
  };
  for (const auto& c : cases) {
    auto box = put(c.num, c.type, threeHeroes());
    for (const auto& [which, n] : c.presses) press(box, std::string(which) == "add" ? box->_addBtn : box->_reduceBtn, n);
    EXPECT_EQ(box->_useNumText->text(), c.shown) << c.num << " " << c.presses.size();
    // The boxes share one position, so the old one has to go before the next is tapped.
    box->removeFromParent(true);
  }
}

TEST_F(ItemUseDialog, TheStripChoosesOneHeroAndKeepsHimWhenTheCountChanges) {
  auto box = put(3, 2, threeHeroes());
  ASSERT_EQ(box->_headBoxArr.size(), 3u);
  ASSERT_TRUE(box->_strip);
  EXPECT_DOUBLE_EQ(box->_strip->width(), ItemUseBox::STRIP_W);
  // Heads are laid side by side: the second starts one head width plus HEAD_GAP from the first.
  EXPECT_DOUBLE_EQ(box->_headBoxArr[1]->x(), box->_headBoxArr[0]->width() + ItemUseBox::HEAD_GAP);
  EXPECT_TRUE(box->_headBoxArr[0]->choseStatus);
  EXPECT_EQ(box->_heroId, 9002);
  tapOn(box->_headBoxArr[2]);
  frame(400);
  EXPECT_EQ(box->_heroId, 9004);
  int chosen = 0;
  for (const auto& h : box->_headBoxArr) chosen += h->choseStatus;
  // The sum of the flags shows that choosing the third head released the first.
  EXPECT_EQ(chosen, 1);
  // Changing the count must not redraw the strip back to its first hero.
  press(box, box->_reduceBtn);
  EXPECT_EQ(box->_heroId, 9004);
  EXPECT_TRUE(box->_headBoxArr[2]->choseStatus);

  // With no heroes the strip is still made but empty, and the id stays 0.
  auto empty = put(1, 2, Value::array());
  EXPECT_TRUE(empty->_headBoxArr.empty());
  EXPECT_EQ(empty->_heroId, 0);
  ASSERT_TRUE(empty->_strip);
}

// The dialog only reports. Its owner has to send the request and take it off the stage.
TEST_F(ItemUseDialog, UseAndCloseDispatchOnlyAndNothingHearsThemOffTheStage) {
  auto box = put(3, 1);
  int uses = 0, closes = 0;
  box->addEventListener(ItemUseBox::USE, platform::EventListener::anonymous([&](platform::Event&) { ++uses; }));
  box->addEventListener(ItemUseBox::CLOSE, platform::EventListener::anonymous([&](platform::Event&) { ++closes; }));
  press(box, box->_sureBtn);
  press(box, box->_closeBtn);
  EXPECT_EQ(uses, 1);
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(box->stage()) << "it closes nothing itself";
  EXPECT_EQ(box->_heroId, 0);
  box->removeFromParent();
  // The listener was called while the dialog was on the stage; after removal the same event must
  // reach nobody, so the total stays at 1.
  box->dispatchEventWith(ItemUseBox::USE);
  EXPECT_EQ(uses, 1);
}

// The count is read between its two buttons: it stands in the middle of its band however many
// digits it has (it was drawn at the band's left).
TEST_F(ItemUseDialog, TheCountStandsInTheMiddleOfItsBand) {
  for (int type : {1, 2}) {
    auto box = put(120, type, threeHeroes());
    // The stack of 120 is measured first with three digits, then after 30 reductions as 90 with
    // two. Text fixed at one side would drift from the middle as its width changes.
    for (int presses : {0, 30}) {
      press(box, box->_reduceBtn, presses);
      const auto t = testsupport::stageBounds(*box->_useNumText);
      const auto a = testsupport::stageBounds(*box->_addBtn), r = testsupport::stageBounds(*box->_reduceBtn);
      // The middle is the average of the two button centres, so the check still holds if the
      // buttons move together.
      const double middle = (a.x + a.width / 2 + r.x + r.width / 2) / 2;
      EXPECT_NEAR(t.x + t.width / 2, middle, 2) << "type " << type << ", count " << box->_useNumText->text();
    }
    box->removeFromParent(true);
  }
}

}  // namespace
