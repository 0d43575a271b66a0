// The passive-skill wheel on scenario "mind_arts": the slots and selection, the price and its
// modes, the one-time confirm, a comprehension's spin on the virtual clock, and "更换".
#include <gtest/gtest.h>

#include "PickerFixture.h"
#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/Layer3DManager.h"
#include "core/MessageManager.h"
#include "data/DataManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/bottommenu/BottomUI.h"
#include "modules/common/FristPayAlert.h"
#include "modules/common/GotoRechargeAlert.h"
#include "modules/mental/ui/MentalUI.h"
#include "platform/input/TouchProcessor.h"
#include "support/data/BusRecorder.h"
#include "support/display/RenderFixture.h"
#include "support/net/Loopback.h"

using modules::mental::MentalUI;
using platform::Value;

namespace {

// Runs a MentalUI on the scene layer without its host. Requests are read back with sent(), replies
// are queued on the server before the press that needs them, and spins advance only as the test
// steps frames.
class MentalWheelTest : public testsupport::picker::PickerTest {
 protected:
  void SetUp() override {
    PickerTest::SetUp();
    auto& am = core::Global::assetManager();
    // Plain 80 by 80 pictures stand in for the skill art. Names that already have a texture are
    // skipped, so a loaded picture is kept.
    for (const char* n : {"bsk201", "bsk202", "skillBorder1", "skillBorder2", "skillLock", "skillNull", "skillNull2",
                          "skill_chose_status", "choseBox0", "choseBox1"})
      if (!am.getTexture(n)) am.addTexture(n, testsupport::solidTexture(80, 80, 0x406080));
  }
  void TearDown() override {
    if (ui) ui->destroy();
    ui.reset();
    PickerTest::TearDown();
  }
  // The hero is looked up at the time of the call, so store changes meant for the opening state
  // must come first.
  void build(const char* heroId = "9001") {
    ui = std::make_shared<MentalUI>(Value::object({{"choseHero", data::DataManager::getHeroDataById(Value(heroId))}}));
    layers.sceneLayer->addChild(ui);
  }
  // Lays the given fields over fixtureRole() and stores the result as "role_data". Called after
  // build(), it acts as a role push to the open view.
  void storeRole(std::initializer_list<std::pair<const char*, Value>> fields) {
    Value role = fixtureRole();
    for (const auto& [k, v] : fields) role.set(k, v);
    data::DataManager::setData("role_data", role);
  }
  // Returns the first child of the alert layer that has the type T, or null. Tests use the null
  // result to prove that an alert is closed or never came.
  template <class T>
  std::shared_ptr<T> alert() {
    auto& layer = *layers.alertLayer();
    for (int i = 0; i < layer.numChildren(); ++i)
      if (auto a = std::dynamic_pointer_cast<T>(layer.getChildAt(i))) return a;
    return nullptr;
  }
  // The index counts from 0, and -1 means that no slot is selected.
  int selected() const { return ui->_mentalArea->getChoseId(); }
  std::shared_ptr<MentalUI> ui;
};

}  // namespace

TEST_F(MentalWheelTest, TheWheelSelectsThePassiveSkillsSlot) {
  build();
  ASSERT_EQ(ui->_mentalArea->_skillBoxArr.size(), 8u);
  EXPECT_EQ(ui->_title->text(), "招式");
  // The hero's stored list is "201,0,-1,202,0,0,-1,0" and the passive skill is 202, so counting
  // from 0 the selection lands on 3.
  EXPECT_EQ(selected(), 3) << "202";
  EXPECT_TRUE(ui->_mentalInfo->parent());
  EXPECT_EQ(ui->_mentalInfo->_nameText->text(), "金钟罩");
  EXPECT_FALSE(ui->_mentalArea->_skillBoxArr[1]->touchable()) << "0 is locked";
  EXPECT_FALSE(ui->_mentalArea->_skillBoxArr[2]->touchable()) << "-1 is empty";
  EXPECT_EQ(ui->_rankText->text(), "最高可领悟成紫色");
  press(*ui->_mentalArea->_skillBoxArr[0]);
  EXPECT_EQ(selected(), 0);
  EXPECT_EQ(ui->_mentalInfo->_nameText->text(), "铁布衫");
}

TEST_F(MentalWheelTest, AHeroWhosePassiveIsInNoSlotOpensWithNothingSelected) {
  build("9002");
  EXPECT_EQ(selected(), -1);
  // The info panel and its background are taken off the display list, not just hidden, so a
  // missing parent is the thing to check.
  EXPECT_FALSE(ui->_mentalInfo->parent());
  EXPECT_FALSE(ui->_infoBg->parent());
  press(*ui->_changeBtn);
  // Pumping gives a wrongly sent request time to arrive; without it the empty check would pass too
  // early.
  testnet::pumpFor(30);
  EXPECT_TRUE(sent("03003").empty());
}

TEST_F(MentalWheelTest, PriceByFreeTimesAndMode) {
  storeRole({{"gest_savvy_times", "0"}});  // VIP 1 has one free comprehension
  build();
  EXPECT_EQ(ui->_priceText->text(), "免费1次");
  press(*ui->_batchBox->_img);
  ASSERT_TRUE(ui->batch());
  EXPECT_EQ(ui->_upBtn->caption(), "领悟10次");
  EXPECT_EQ(ui->_priceText->text(), "100");
  // The one free time is now used. The batch price of 100 stays, and leaving batch mode must work
  // the single price out again: 10, not the earlier free text.
  storeRole({{"gest_savvy_times", "1"}});
  EXPECT_EQ(ui->_priceText->text(), "100") << "a role push keeps the batch price";
  press(*ui->_batchBox->_img);
  EXPECT_EQ(ui->_upBtn->caption(), "元宝领悟");
  EXPECT_EQ(ui->_priceText->text(), "10");
}

TEST_F(MentalWheelTest, ThePaidSingleComprehensionAsksOnceAndBatchNever) {
  build();  // no free time left, confirm due
  press(*ui->_upBtn);
  auto ask = alert<modules::common::FristPayAlert>();
  ASSERT_TRUE(ask);
  // While the question is open nothing may have been sent, and closing it must leave both buttons
  // usable.
  testnet::pumpFor(30);
  EXPECT_TRUE(sent("03004").empty());
  press(*ask->closeBtn);
  EXPECT_FALSE(alert<modules::common::FristPayAlert>());
  EXPECT_TRUE(ui->_upBtn->touchable());
  EXPECT_TRUE(ui->_changeBtn->touchable());
  press(*ui->_batchBox->_img);
  seconds(1);  // the button's press lock
  // The question was closed, not confirmed, so it is still due. Batch mode passes it by and sends
  // at once, with times 10.
  press(*ui->_upBtn);
  ASSERT_TRUE(pumpUntil([&] { return sent("03004").size() == 1; }));
  EXPECT_EQ(sent("03004")[0]["times"].toInt(), 10);
  EXPECT_FALSE(ui->touchable());
}

TEST_F(MentalWheelTest, ConfirmingTheOneTimeQuestionSendsExactlyOneRequest) {
  build();
  press(*ui->_upBtn);
  auto ask = alert<modules::common::FristPayAlert>();
  ASSERT_TRUE(ask);
  press(*ask->okBtn);
  ASSERT_TRUE(pumpUntil([&] { return sent("03004").size() == 1; }));
  // pumpUntil returns as soon as the first request is there, so a further wait is needed to catch
  // a second one.
  testnet::pumpFor(50);
  EXPECT_EQ(sent("03004").size(), 1u);
  EXPECT_FALSE(sent("03004")[0].has("times"));
  EXPECT_FALSE(ui->touchable());
}

TEST_F(MentalWheelTest, AReplySpinsToItsSlotThenToastsItsWordsInOrder) {
  build();
  press(*ui->_batchBox->_img);
  (*server)->queueReply("03004", R"({"data":{"result":true,"passive_skill_digestion":"201,202,-1,202,0,0,-1,0",
      "passive_skill":"202","position":4,"tipWords":[{"words":"领悟铁布衫"},{"words":"领悟金钟罩"}]}})");
  press(*ui->_upBtn);
  ASSERT_TRUE(pumpUntil([&] { return ui->_mentalArea->spinning(); }));
  EXPECT_FALSE(ui->_mentalInfo->parent());
  // The new slots are in the store while the wheel is still turning; the spin does not hold the
  // data back.
  EXPECT_EQ(data::DataManager::getHeroDataById(Value("9001"))["passive_skill_digestion"].toText(),
            "201,202,-1,202,0,0,-1,0");
  // The stop slot is the start slot: one whole ring, 1.6 s.
  frames(159, 10);
  EXPECT_TRUE(ui->_mentalArea->spinning());
  // 159 frames of 10 ms make 1590 ms, just short of the 1600 ms ring, and two more bring it to
  // 1610 ms. A change to the spin's length needs both counts changed.
  frames(2, 10);
  EXPECT_FALSE(ui->_mentalArea->spinning());
  // The reply's position counts from 1, so 4 is index 3. Its list holds 202 at index 1 as well, so
  // a search for the first match would select the wrong slot.
  EXPECT_EQ(selected(), 3);
  EXPECT_TRUE(ui->_mentalInfo->parent());
  EXPECT_TRUE(ui->touchable());
  EXPECT_EQ(toasts(), (std::vector<std::string>{"领悟铁布衫", "领悟金钟罩"}));
}

TEST_F(MentalWheelTest, RefusedOrMalformedRepliesLeaveTheScreenUsable) {
  struct Case {
    const char* reply;
    bool recharge;
  };
  // Only "need_yb" leads to the recharge alert. The last reply has no err, but its data is an
  // array where an object is due.
  const Case cases[] = {{R"({"err":"need_yb"})", true}, {R"({"err":"digestion_max"})", false}, {R"({"data":[1]})", false}};
  // With this role the paid single press goes out without the one-time question, so each queued
  // reply is really used.
  storeRole({{"cost_tips", "0|0|1|0"}});
  build();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    (*server)->queueReply("03004", c.reply);
    seconds(1);
    press(*ui->_upBtn);
    ASSERT_TRUE(pumpUntil([&] { return ui->touchable(); }));
    EXPECT_EQ(static_cast<bool>(alert<modules::common::GotoRechargeAlert>()), c.recharge);
    // The alert is closed before the next pass, whose lookup would otherwise find it and take it
    // for a new one.
    if (auto a = alert<modules::common::GotoRechargeAlert>()) press(*a->closeBtn);
    EXPECT_FALSE(ui->_mentalArea->spinning());
  }
  EXPECT_EQ(data::DataManager::getHeroDataById(Value("9001"))["passive_skill_digestion"].toText(), "201,0,-1,202,0,0,-1,0");
}

TEST_F(MentalWheelTest, ChangeSetsThePassiveSkillOnlyWithoutErr) {
  testsupport::BusRecorder rec({events::ModuleMsgEvent::CHILD_MOD_CLOSE});
  build();
  press(*ui->_mentalArea->_skillBoxArr[0]);
  (*server)->queueReply("03003", R"({"err":"hero_not_exist"})");
  press(*ui->_changeBtn);
  ASSERT_TRUE(pumpUntil([&] { return sent("03003").size() == 1; }));
  // The wait above ends when the request is seen, which can be before its reply is handled. This
  // pump lets the refusal reach the view before the store is checked.
  testnet::pumpFor(50);
  EXPECT_EQ(data::DataManager::getHeroDataById(Value("9001"))["passive_skill"].toText(), "202");
  EXPECT_TRUE(rec.events.empty());
  EXPECT_FALSE(barShown());
  (*server)->queueReply("03003", R"({"data":true})");
  seconds(1);
  press(*ui->_changeBtn);
  ASSERT_TRUE(pumpUntil([&] { return !rec.events.empty(); }));
  // Index 1 is the second request; index 0 is the one that was refused.
  const Value req = sent("03003")[1];
  EXPECT_EQ(req["id"].toText(), "9001");
  EXPECT_EQ(req["skill_id"].toText(), "201");
  // The reply holds only true, so the new id in the store comes from the selected slot, 201.
  EXPECT_EQ(data::DataManager::getHeroDataById(Value("9001"))["passive_skill"].toText(), "201");
}

// Under the wheel, above the HUD: the two buttons whole with their captions on one line, and
// the VIP hint below them, clear of the buttons and of the HUD's gauge.
TEST_F(MentalWheelTest, ButtonsAndTheVipHintStandAboveTheHud) {
  // The row is pushed to a clone and then stored as the table. This must happen before build(), so
  // that the view has a VIP hint to measure.
  Value rows = data::DataManager::getConfigData(data::DataManager::T_VIP_TIMES).clone();
  rows.push(Value::object({{"code", "1"}, {"vip_lv", "9"}, {"times", "9"}, {"tips", "VIP9每天可免费领悟9次"}}));
  data::DataManager::setConfigData(data::DataManager::T_VIP_TIMES, rows);
  // The button picture at the pack's size.
  auto& am = core::Global::assetManager();
  am.removeTexture("globalBtn2");
  am.addTexture("globalBtn2", testsupport::solidTexture(120, 56, 0x806040));
  build();
  ASSERT_TRUE(ui->_vipTip);
  using modules::bottommenu::BottomUI;
  const double gaugeTop = BottomUI::VIEW_Y + BottomUI::FIGHT_Y;
  // Gives the area of the text itself in the view's coordinates: the field's place plus the text's
  // offset inside it. A field at y 700 whose text starts at 4 gives 704. The sum holds only for
  // fields that are not scaled.
  auto ink = [&](platform::TextField& t) {
    const auto r = t.textBounds();
    const auto at = t.getBounds(ui.get());
    return platform::Rectangle{at.x + r.x, at.y + r.y, r.width, r.height};
  };
  const auto tip = ink(*ui->_vipTip);
  EXPECT_LE(tip.bottom(), gaugeTop) << "the hint runs under the HUD's gauge";
  for (const auto& b : {ui->_upBtn, ui->_changeBtn}) {
    const auto r = b->getBounds(ui.get());
    EXPECT_LE(r.bottom(), tip.top()) << b->caption() << " meets the hint";
    EXPECT_LE(r.bottom(), gaugeTop) << b->caption();
  }
  // The order matters: the box is a toggle, so the single caption is measured first and one press
  // then brings the batch caption.
  for (bool batch : {false, true}) {
    if (batch) press(*ui->_batchBox->_img);
    ASSERT_EQ(ui->batch(), batch);
    const auto caption = ink(*ui->_upBtn->_text);
    // One line is about one font size high and two lines about two, so 1.5 separates them: at size
    // 20 the limit is 30, which a wrapped caption of about 40 exceeds.
    EXPECT_LT(caption.height, 1.5 * ui->_upBtn->_text->format().size) << ui->_upBtn->caption() << " wraps";
    EXPECT_LE(caption.width, ui->_upBtn->_bg->width()) << ui->_upBtn->caption();
  }
}
