// The comprehension swap through its real host and the real picker: slots filled by choice, the
// exclusions, the swap request and the three ends of a pending swap (push, refusal, give-up).
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "PickerFixture.h"
#include "core/MessageManager.h"
#include "core/ModuleName.h"
#include "data/DataManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/heroList/HeroList.h"
#include "modules/swapMind/SwapMind.h"
#include "platform/input/TouchProcessor.h"
#include "support/data/BusRecorder.h"
#include "support/net/Loopback.h"

using core::ModuleManager;
using core::ModuleName;
using modules::swapMind::SwapMindChoseBox;
using modules::swapMind::SwapMindUI;
using platform::Value;

namespace {

// The distance of two angles on the circle (rotations are kept within one turn).
double apart(double a, double b) {
  const double d = std::remainder(a - b, 2 * std::numbers::pi);
  return std::abs(d);
}

class MindSwapTest : public testsupport::picker::PickerTest {
 protected:
  void SetUp() override {
    PickerTest::SetUp();
    fillModuleTextures();
    ModuleManager::enterModule(ModuleName::SWAP_MIND);
    auto h = host<modules::swapMind::SwapMind>(ModuleName::SWAP_MIND);
    ASSERT_TRUE(h && h->view());
    ui = h->view();
  }
  void TearDown() override {
    ui.reset();
    if (auto m = ModuleManager::getModule(ModuleName::SWAP_MIND, false)) m->destroy();
    PickerTest::TearDown();
  }
  std::shared_ptr<modules::heroList::HeroListUI> picker() {
    auto h = host<modules::heroList::HeroList>(ModuleName::HERO_LIST);
    return h ? h->view() : nullptr;
  }
  std::vector<std::string> pickerIds() {
    std::vector<std::string> ids;
    for (const auto& r : picker()->_rows) ids.push_back(r->_heroData["id"].toText());
    return ids;
  }
  // Opens the picker on the slot and chooses the row of that hero.
  void choose(SwapMindChoseBox& slot, const char* heroId) {
    press(*slot._bg);
    ASSERT_TRUE(picker());
    for (const auto& r : picker()->_rows)
      if (r->_heroData["id"].toText() == heroId) return press(*r->_choseBtn);
    FAIL() << heroId << " not offered";
  }
  void fillBoth() {
    choose(*ui->_box1, "9002");
    choose(*ui->_box2, "9003");
  }
  // The stand-in's hero push with the two heroes' comprehension exchanged.
  void pushExchanged() {
    Value a = data::DataManager::getHeroDataById(Value("9002")).clone();
    Value b = data::DataManager::getHeroDataById(Value("9003")).clone();
    const Value lwA = a["lw"], lwB = b["lw"];
    a.set("lw", lwB);
    b.set("lw", lwA);
    push("08003", Value::array({Value::object({{"type", 2}, {"val", a}}), Value::object({{"type", 2}, {"val", b}})}));
  }
  std::shared_ptr<SwapMindUI> ui;
};


}  // namespace

TEST_F(MindSwapTest, TheScreenItsDiscsAndTheirEndlessTurns) {
  EXPECT_EQ(ui->_title->text(), "领悟转换");
  EXPECT_EQ(ui->_tip->text(), "可以将任意两个侠客的领悟成果互换");
  constexpr double turn = 2 * std::numbers::pi;
  frames(250, 20);  // 5 s
  EXPECT_NEAR(apart(ui->_rightShadow->rotation(), -turn / 2), 0, 1e-6);
  EXPECT_NEAR(apart(ui->_leftPanel->rotation(), turn / 2), 0, 1e-6);
  EXPECT_NEAR(apart(ui->_rightBg->rotation(), 0), 0, 1e-6);
  frames(50, 20);  // 6 s: the two slow discs turn opposite ways
  EXPECT_NEAR(apart(ui->_rightShadow->rotation(), -turn * 0.6), 0, 1e-6);
  EXPECT_NEAR(apart(ui->_leftPanel->rotation(), turn * 0.6), 0, 1e-6);
  frames(75, 20);  // 7.5 s: the fast disc goes on after its first turn
  EXPECT_NEAR(apart(ui->_rightShadow->rotation(), -turn * 0.75), 0, 1e-6);
  EXPECT_NEAR(apart(ui->_rightBg->rotation(), turn / 2), 0, 1e-6);
}

TEST_F(MindSwapTest, SlotsFillThroughThePickerWhichExcludesBothPlacedHeroes) {
  testsupport::BusRecorder rec({events::ModuleMsgEvent::HERO_LIST_CLOSE});
  press(*ui->_box1->_bg);
  EXPECT_FALSE(ui->touchable());
  EXPECT_EQ(ui->_enterModName, ModuleName::HERO_LIST);
  ASSERT_TRUE(picker());
  EXPECT_EQ(picker()->_type, 2);
  EXPECT_EQ(pickerIds(), (std::vector<std::string>{"9001", "9002", "9003", "9004"}));
  press(*picker()->_rows[1]->_choseBtn);
  // The host closed the picker and gave the screen back before the view read the answer.
  EXPECT_FALSE(picker());
  EXPECT_TRUE(ui->touchable());
  EXPECT_TRUE(ui->_enterModName.empty());
  EXPECT_EQ(ui->_box1->_heroData["id"].toText(), "9002");
  ASSERT_EQ(rec.events.size(), 1u);
  EXPECT_EQ(rec.events[0].second["otherData"][0].toInt(), 1);

  choose(*ui->_box2, "9004");
  EXPECT_EQ(ui->_box2->_heroData["id"].toText(), "9004");
  EXPECT_TRUE(ui->_enterModName.empty());
  EXPECT_TRUE(ui->touchable());
  press(*ui->_box1->_bg);
  ASSERT_TRUE(picker());
  EXPECT_EQ(pickerIds(), (std::vector<std::string>{"9001", "9003"})) << "both placed heroes left out";
  // Closed without a choice: both slots stay, the screen is usable again.
  press(*picker()->_closeBtn);
  EXPECT_FALSE(picker());
  EXPECT_TRUE(ui->touchable());
  EXPECT_EQ(ui->_box1->_heroData["id"].toText(), "9002");
  EXPECT_EQ(ui->_box2->_heroData["id"].toText(), "9004");
}

TEST_F(MindSwapTest, SwappingWithASlotEmptyToastsAndSendsNothing) {
  choose(*ui->_box1, "9002");
  press(*ui->_swapBtn);
  EXPECT_EQ(toasts(), (std::vector<std::string>{"请选择两个需要转换的侠客"}));
  testnet::pumpFor(30);
  EXPECT_TRUE(sent("03013").empty());
  EXPECT_FALSE(ui->pending());
}

TEST_F(MindSwapTest, TheAnsweringHeroPushRedrawsBothSlotsOnceAndTurnsTheMarkers) {
  fillBoth();
  const double left0 = ui->_leftPos->rotation(), right0 = ui->_rightPos->rotation();
  press(*ui->_swapBtn);
  EXPECT_TRUE(ui->pending());
  EXPECT_TRUE(barShown());
  ASSERT_TRUE(pumpUntil([&] { return sent("03013").size() == 1; }));
  const Value req = sent("03013")[0];
  EXPECT_EQ(req["mod"].toInt(), 3);
  EXPECT_EQ(req["act"].toInt(), 13);
  EXPECT_EQ(req["hero_id1"].toText(), "9002");
  EXPECT_EQ(req["hero_id2"].toText(), "9003");
  EXPECT_EQ(ui->_box1->_lwText->text(), "领悟:30");
  pushExchanged();
  EXPECT_FALSE(ui->pending());
  EXPECT_FALSE(barShown());
  EXPECT_EQ(ui->_box1->_lwText->text(), "领悟:12");
  EXPECT_EQ(ui->_box2->_lwText->text(), "领悟:30");
  EXPECT_EQ(toasts(), (std::vector<std::string>{"转换成功"}));
  frames(60, 20);
  EXPECT_NEAR(apart(ui->_leftPos->rotation(), left0 + std::numbers::pi), 0, 1e-6);
  EXPECT_NEAR(apart(ui->_rightPos->rotation(), right0 + std::numbers::pi), 0, 1e-6);
  pushExchanged();  // nothing pending now
  EXPECT_EQ(toasts().size(), 1u);
}

TEST_F(MindSwapTest, ARefusalOrTheGiveUpEndsThePendingSwapWithNothingChanged) {
  for (bool refusal : {true, false}) {
    SCOPED_TRACE(refusal ? "03013 with err" : "no push in 15 s");
    if (!ui->_box1->_heroData.isObject()) fillBoth();  // the slots stay filled for the second round
    if (refusal) (*server)->queueReply("03013", R"({"err":"no_lw"})");
    seconds(1);  // the button's press lock
    press(*ui->_swapBtn);
    ASSERT_TRUE(ui->pending());
    if (refusal) {
      ASSERT_TRUE(pumpUntil([&] { return !ui->pending(); }));
    } else {
      seconds(14);
      EXPECT_TRUE(ui->pending());
      seconds(2);
    }
    EXPECT_FALSE(ui->pending());
    EXPECT_FALSE(barShown());
    EXPECT_EQ(ui->_box1->_lwText->text(), "领悟:30");
    pushExchanged();
    EXPECT_TRUE(toasts().empty()) << "a later push is no success";
    EXPECT_EQ(ui->_box1->_lwText->text(), "领悟:30") << "slots stay as they were";
    // Put the store back for the next round.
    pushExchanged();
  }
}

TEST_F(MindSwapTest, TheCloseButtonAsksTheHostToClose) {
  testsupport::BusRecorder rec({events::ModuleMsgEvent::CHILD_MOD_CLOSE});
  press(*ui->_closeBtn);
  EXPECT_EQ(rec.events.size(), 1u);
}
