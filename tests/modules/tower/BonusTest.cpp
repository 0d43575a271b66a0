/*
 * Drives the tower's bonus screen with taps, scripted replies and pushes, then checks its texts
 * and the requests it sends. A 04094 reply fills the cards, tapping a card sets the choice,
 * confirming sends it with 04095, and 04096 asks for a new offer. The way there leads through the
 * ready screen and the map, so a shared helper walks that path first. One test stays on the map
 * and checks the bounce of its bonus panel.
 */
#include <gtest/gtest.h>

#include "core/CustomAssetManager.h"
#include "core/Global.h"

#include <algorithm>

#include "data/DataManager.h"
#include "platform/runtime/BootClock.h"
#include "modules/activity/shilianta/model/ShiLianTaModel.h"
#include "modules/activity/shilianta/view/JiaCheAttr.h"
#include "modules/activity/shilianta/view/JiaCheUI.h"
#include "modules/activity/shilianta/view/ReadyUI.h"
#include "modules/activity/shilianta/view/SLTMap.h"
#include "modules/activity/shilianta/view/StartUI.h"
#include "modules/common/Alert.h"
#include "platform/text/HtmlText.h"
#include "platform/value/Json.h"
#include "support/tower/TowerFixture.h"

namespace {

namespace slt = modules::activity::shilianta;
using platform::Value;

class TowerBonusTest : public testsupport::TowerTest {
 protected:
  slt::StartUI* start() { return module()->view()->start().get(); }
  // Does only the steps still missing, so it works from nothing as well as from an open map. The
  // start screen replaces the map, so a second call needs the way back to the map first. It
  // succeeds once the first card is filled, which means the offer has been applied and not merely
  // that the screen exists.
  bool openStart() {
    if (!module() && !enterReady()) return false;
    if (!module()->view()->map() && !joinMap()) return false;
    frames(3);
    tapOn(module()->view()->map()->danyao);
    return until([&] { return start() && start()->attr->items[0]->filled(); });
  }
  bool toasted(const std::string& text) {
    const auto t = toasts();
    return std::find(t.begin(), t.end(), text) != t.end();
  }
  std::shared_ptr<modules::common::Alert> alert() {
    auto layer = layers.alertLayer();
    return layer ? std::dynamic_pointer_cast<modules::common::Alert>(layer->getChildByName(modules::common::Alert::NAME))
                 : nullptr;
  }
  // Rebuilds the record from the fixture role each time, so nothing set by an earlier call carries
  // over.
  void money(const char* yb, const char* vouchers) {
    Value r = fixtureRole();
    r.set("yb", yb);
    r.set("vouchers", vouchers);
    data::DataManager::setData("role_data", r);
  }
  // The list taken out shares its storage with the reply, so cutting cards from its end shortens
  // what is returned. A count above the fixture's own leaves it whole.
  Value offer(int cool, int cards) {
    Value v = fixture("04094");
    v["data"].set("cool_time", cool);
    Value items = v["data"]["selItem"];
    while (static_cast<int>(items.size()) > cards) items.removeAt(items.size() - 1);
    return v;
  }
};

TEST_F(TowerBonusTest, ConfirmButtonWearsThePressedSkinOnlyWhilePressed) {
  ASSERT_TRUE(openStart());
  pressGap();
  const auto skins = pressSkins(start()->okBtn);
  EXPECT_EQ(skins[0].get(), core::Global::assetManager().getTexture("globalBtn4").get());
  EXPECT_EQ(skins[1].get(), core::Global::assetManager().getTexture("globalBtn5").get());
  EXPECT_EQ(skins[2].get(), skins[0].get());
  EXPECT_TRUE(toasted("请选择加成属性")) << "the release still confirms";
}

TEST_F(TowerBonusTest, StartScreenAsksEachTimeAndShowsTheOffer) {
  ASSERT_TRUE(openStart());
  EXPECT_FALSE(module()->view()->map());
  EXPECT_EQ(requestsOf("04094"), 1);
  EXPECT_EQ(start()->attr->items[1]->key, "attk");
  EXPECT_EQ(start()->attr->items[1]->iconName, "SLT_gongji");
  EXPECT_EQ(start()->attr->items[0]->valText->text(), "+3%");
  pressGap();
  tapOn(start()->backBtn);
  ASSERT_TRUE(until([&] { return module()->view()->map() != nullptr; }));
  EXPECT_FALSE(start());
  ASSERT_TRUE(openStart());
  EXPECT_EQ(requestsOf("04094"), 2);
}

// The offer's numbers are server texts: markup in them shows as typed, in the number's red.
TEST_F(TowerBonusTest, MarkupInTheOfferNumbersShowsAsTyped) {
  Value v = fixture("04094");
  v["data"].set("inspire_times", "<font color='#00ff00'>3");
  v["data"].set("pass_node_num", "<b>15</b>");
  (*server)->queueReply("04094", platform::json::stringify(v));
  ASSERT_TRUE(openStart());
  platform::text::TextFormat f;
  // White is the base, so red can come only from the line's own markup.
  f.color = 0xFFFFFF;
  // Looks for a run whose text matches exactly and gives -1 if there is none. Had the bold tags
  // been read as markup, the run would be just 15 and the lookup would fail.
  auto colourOf = [&](const std::string& markup, const std::string& text) {
    for (const auto& r : platform::text::parseHtml(markup, f))
      if (r.text == text) return static_cast<long>(r.format.color);
    return -1L;
  };
  EXPECT_EQ(colourOf(start()->line1->text(), "<font color='#00ff00'>3"), 0xFF0000) << start()->line1->text();
  EXPECT_EQ(colourOf(start()->line2->text(), "<b>15</b>"), 0xFF0000) << start()->line2->text();
}

TEST_F(TowerBonusTest, ConfirmNeedsAChoiceAndSendsIt) {
  ASSERT_TRUE(openStart());
  tapOn(start()->okBtn);
  EXPECT_TRUE(toasted("请选择加成属性"));
  EXPECT_EQ(requestsOf("04095"), 0);
  tapOn(start()->attr->items[2]);
  EXPECT_EQ(start()->attr->selectKey, "agile");
  pressGap();
  tapOn(start()->okBtn);
  ASSERT_TRUE(until([&] { return requestsOf("04095") == 1; }));
  EXPECT_EQ(sentFor("04095")[0]["attr"].toText(), "agile");
  // The pushed state redraws the panel.
  push("04103", Value::object({{"data", Value::object({{"hp", 0}, {"agile", 4}, {"inspire_times", 1}})}}));
  frames(2);
  EXPECT_EQ(start()->jiache->agileText->text(), "身法  +4%");
  // A new offer clears the choice.
  push("04094", offer(30, 3));
  frames(2);
  EXPECT_EQ(start()->attr->selectKey, "");
}

TEST_F(TowerBonusTest, CountdownReadsTheTimeLeftAndAZeroReplyEndsIt) {
  // The test owns the clock: the 30 second offer arrives at 100 and so ends at 130. At 120 the
  // text reads 00:10, at 130 it reads 00:00, and at 131 it is blank and the countdown is over.
  double boot = 100;
  platform::setBootTimeSource([&] { return boot; });
  ASSERT_TRUE(openStart());
  EXPECT_TRUE(start()->attr->counting());
  EXPECT_EQ(start()->attr->cdText->text(), "00:30");
  boot += 20;
  frames(2);
  EXPECT_EQ(start()->attr->cdText->text(), "00:10");
  boot += 10;
  frames(2);
  EXPECT_EQ(start()->attr->cdText->text(), "00:00");
  boot += 1;
  frames(2);
  EXPECT_EQ(start()->attr->cdText->text(), "") << "over one second after 00:00";
  EXPECT_FALSE(start()->attr->counting());
  // At 231 a fresh 30 second offer starts from 00:30 again, so the time left counts from its
  // arrival.
  boot += 100;
  push("04094", offer(30, 3));
  frames(2);
  EXPECT_EQ(start()->attr->cdText->text(), "00:30");
  // The source captures a local variable by reference, so it is taken out before that variable
  // goes away.
  platform::setBootTimeSource({});
  push("04094", offer(0, 3));
  frames(2);
  EXPECT_EQ(start()->attr->cdText->text(), "");
  EXPECT_FALSE(start()->attr->counting());
  tapOn(start()->attr->refreshBtn);
  ASSERT_TRUE(until([&] { return requestsOf("04096") == 1; }));
  EXPECT_FALSE(alert());
}

TEST_F(TowerBonusTest, PaidRefreshChecksYuanbaoAndVouchersTogether) {
  ASSERT_TRUE(openStart());
  // The price is 10: 5 and 4 make 9 and are refused, while 6 and 4 later make exactly 10 and pass.
  // The refusal comes on the dialog's confirm, not on the first tap.
  money("5", "4");
  tapOn(start()->attr->refreshBtn);
  frames(8);
  ASSERT_TRUE(alert());
  EXPECT_EQ(alert()->label->text(), "是否花费10元宝刷新？");
  tapOn(alert()->okBtn);
  EXPECT_TRUE(toasted("元宝不足"));
  frames(12);
  money("6", "4");
  pressGap();
  tapOn(start()->attr->refreshBtn);
  frames(8);
  ASSERT_TRUE(alert());
  tapOn(alert()->okBtn);
  ASSERT_TRUE(until([&] { return requestsOf("04096") == 1; }));
}

TEST_F(TowerBonusTest, ShortOfferFillsTheCardsItHas) {
  // The third card gets no data, keeps its placeholder text and must not become the choice when
  // tapped.
  queue("04094", offer(30, 2));
  ASSERT_TRUE(enterReady());
  ASSERT_TRUE(joinMap());
  frames(3);
  tapOn(module()->view()->map()->danyao);
  ASSERT_TRUE(until([&] { return start() && start()->attr->items[0]->filled(); }));
  EXPECT_TRUE(start()->attr->items[1]->filled());
  EXPECT_FALSE(start()->attr->items[2]->filled());
  EXPECT_EQ(start()->attr->items[2]->valText->text(), "+2%") << "the sample card stays";
  tapOn(start()->attr->items[2]);
  EXPECT_EQ(start()->attr->selectKey, "");
}

TEST_F(TowerBonusTest, InspireButtonBouncesWhileChoicesAreLeft) {
  ASSERT_TRUE(enterReady());
  ASSERT_TRUE(joinMap());
  auto& panel = *module()->view()->map()->jiache;
  auto state = [&](int times) {
    push("04103", Value::object({{"data", Value::object({{"inspire_times", times}})}}));
    frames(2);
  };
  state(2);
  EXPECT_TRUE(panel.bouncing());
  EXPECT_EQ(panel.numText->text(), "2");
  state(1);
  EXPECT_TRUE(panel.bouncing());
  // Lets the bounce run for a while, so that the stop has to put the scale back to exactly 1.
  frames(20);
  state(0);
  EXPECT_FALSE(panel.bouncing());
  EXPECT_DOUBLE_EQ(panel.guwuBtn->scaleX(), 1);
  // The later frames show that no leftover animation moves the button again.
  frames(30);
  EXPECT_DOUBLE_EQ(panel.guwuBtn->scaleX(), 1);
}

}  // namespace
