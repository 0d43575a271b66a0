// The stamina countdown of the HUD against the stand-in, on the virtual clock.
#include <gtest/gtest.h>

#include "core/Global.h"
#include "core/CustomAssetManager.h"
#include "data/DataManager.h"
#include "support/net/Loopback.h"
#include "modules/bottommenu/StaminaCountdown.h"
#include "platform/value/Json.h"
#include "support/data/BusRecorder.h"
#include "support/hud/HudFixture.h"

using modules::bottommenu::StaminaCountdown;
using platform::Value;

TEST(StaminaCountdownFormat, MinutesWithoutLeadingZeroAndTwoDigitSeconds) {
  struct Case {
    std::int64_t s;
    bool below;
    const char* text;
  } cases[] = {{125, true, "2:05"}, {3600, true, "60:00"}, {59, true, "0:59"}, {90, false, "1:30"},
               {0, true, "0:00"},   {0, false, ""},        {-7, true, "0:00"}, {-7, false, ""}};
  for (const auto& c : cases) EXPECT_EQ(StaminaCountdown::format(c.s, c.below), c.text) << c.s;
}

TEST(StaminaCountdownReply, NeedTimeUnderDataElseAtTopLevel) {
  EXPECT_EQ(StaminaCountdown::needTimeOf(platform::json::parse(R"({"data":{"need_time":"42"},"need_time":7})").value), 42);
  EXPECT_EQ(StaminaCountdown::needTimeOf(platform::json::parse(R"({"need_time":7,"vit_time":300})").value), 7);
  EXPECT_EQ(StaminaCountdown::needTimeOf(platform::json::parse(R"({"data":{"vit_time":300},"need_time":8})").value), 8);
  EXPECT_EQ(StaminaCountdown::needTimeOf(Value()), 0);
}

class Stamina : public testsupport::HudTest {
 protected:
  void showAndSettle() {
    testsupport::BusRecorder rec({"02008"});
    showHud();
    ASSERT_TRUE(pumpUntil([&] { return rec.count("02008") == 1; })) << "the build asks {2,8}";
  }
};

// The fixture answers 90 right after the build's tick mark: the ticks then show 1:29 and 1:28.
TEST_F(Stamina, ReplyOfNinetyCountsDownOneSecondPerTick) {
  showAndSettle();
  EXPECT_EQ(requestsOf("02008"), 1);
  frame(1000);
  EXPECT_EQ(ui().timeText->text(), "1:29");
  frame(1000);
  EXPECT_EQ(ui().timeText->text(), "1:28");
}

// A timer held up for 40 s subtracts all 40 at its next tick; a large value shows whole minutes.
TEST_F(Stamina, StalledTimerCatchesUpAndLongValuesShowMinutes) {
  showAndSettle();
  push("02008", Value::object({{"data", Value::object({{"need_time", 60}})}}));
  frame(40000);
  EXPECT_EQ(ui().timeText->text(), "0:20");
  push("02008", platform::json::parse(R"({"need_time":3601,"vit_time":300})").value);
  frame(1000);
  EXPECT_EQ(ui().timeText->text(), "60:00");
}

// At zero with stamina below its maximum the HUD asks again, at most once every five seconds.
TEST_F(Stamina, AtZeroBelowMaximumAsksFourTimesInTwentySeconds) {
  for (int i = 0; i < 8; ++i) (*server)->queueReply("02008", R"({"data":{"need_time":0}})");
  showAndSettle();
  const int before = requestsOf("02008");
  for (int s = 0; s < 20; ++s) {
    frame(1000);
    testnet::pumpFor(5);
    EXPECT_EQ(ui().timeText->text(), "0:00");
  }
  ASSERT_TRUE(pumpUntil([&] { return requestsOf("02008") >= before + 4; }));
  testnet::pumpFor(30);
  EXPECT_EQ(requestsOf("02008") - before, 4);
}

// Full stamina: an empty text and no question; a role change that fills it clears the countdown.
TEST_F(Stamina, FullStaminaClearsTheTextAndAsksNothing) {
  showAndSettle();
  frame(1000);
  EXPECT_EQ(ui().timeText->text(), "1:29");
  Value role = fixtureRole();
  role.set("curr_vit", "50");
  push("08002", role);
  EXPECT_EQ(ui().vitText->text(), "50");
  const int before = requestsOf("02008");
  for (int s = 0; s < 12; ++s) frame(1000);
  testnet::pumpFor(30);
  EXPECT_EQ(ui().timeText->text(), "");
  EXPECT_EQ(requestsOf("02008"), before);
}

// The gauge shows curr_vit / max_vit of its height from the bottom, and its picture follows vit_type.
TEST_F(Stamina, GaugeClipFollowsTheRoleRecord) {
  showAndSettle();
  auto clip = ui().gaugeClip->clipRect();
  ASSERT_TRUE(clip.has_value());
  EXPECT_NEAR(clip->height, 90 * 30.0 / 50.0, 1e-6);
  EXPECT_NEAR(clip->y + clip->height, 45, 1e-6) << "anchored at the bottom";
  Value role = fixtureRole();
  role.set("curr_vit", 10);
  role.set("vit_type", 2);
  testsupport::BusRecorder rec({"role_data_change"});
  push("08002", role);
  EXPECT_EQ(rec.count("role_data_change"), 1);
  EXPECT_NEAR(ui().gaugeClip->clipRect()->height, 90 * 10.0 / 50.0, 1e-6);
  EXPECT_EQ(ui().gauge->texture(), core::Global::assetManager().getTexture("bg4"));
  EXPECT_EQ(ui().vitText->text(), "10");
  EXPECT_EQ(ui().maxVitText->text(), "50");
  // While paying, the numbers and the clip stay.
  ui().inPay();
  role = fixtureRole();
  role.set("curr_vit", 40);
  push("08002", role);
  EXPECT_EQ(ui().vitText->text(), "10");
}

// A hostile "02008" never overflows the countdown: nonsense counts as 0, anything longer than the
// slot shows as its widest time.
TEST_F(Stamina, HostileNeedTimesShowASaneCountdown) {
  showAndSettle();
  // At zero the HUD asks again; those asks get no answer, so only the pushes below count.
  for (int i = 0; i < 20; ++i) (*server)->queueSilence("02008");
  const platform::Value role = data::DataManager::getData("role_data");
  const bool below = role.get("curr_vit").toInt64() < role.get("max_vit").toInt64();
  struct Case {
    const char* body;
    std::string text;
  } cases[] = {{R"({"data":{"need_time":-1e300}})", StaminaCountdown::format(0, below)},
               {R"({"data":{"need_time":"NaN"}})", StaminaCountdown::format(0, below)},
               {R"({"data":{"need_time":"abc"}})", StaminaCountdown::format(0, below)},
               // One tick after the push: a second less than the clamp.
               {R"({"data":{"need_time":1e300}})", "99:58"},
               {R"({"data":{"need_time":6000}})", "99:58"},
               {R"({"data":{"need_time":5000}})", "83:19"},
               {R"({"data":{"need_time":"-9223372036854775808"}})", StaminaCountdown::format(0, below)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    push("02008", platform::json::parse(c.body).value);
    frame(1000);
    EXPECT_EQ(ui().timeText->text(), c.text);
    frame(1000);
  }
}
