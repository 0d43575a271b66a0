// Advertising attribution on the virtual clock against the stand-in's activation endpoint.
#include <gtest/gtest.h>

#include "com/AdUtils.h"
#include "com/AdUtils_Android.h"
#include "core/MessageManager.h"
#include "data/DataManager.h"
#include "platform/extensions/AdSdk.h"
#include "platform/settings/Settings.h"
#include "support/net/Loopback.h"
#include "support/runtime/VirtualTime.h"
#include "support/standin/StandinHarness.h"

namespace {

using platform::Value;
using platform::extensions::AdSdk;

constexpr const char* kAppKey = "0123456789abcdef0123456789abcdef";
constexpr const char* kSecret = "fedcba9876543210fedcba9876543210";
constexpr const char* kIfa = "AD000000-0000-4000-8000-000000000001";
// md5("0123456789abcdef0123456789abcdef" "1234567" kIfa "02:00:00:00:00:00" kSecret), computed apart.
constexpr const char* kSign = "17efc2e0f3b5c6ff7e757a33f34eb23c";

// Gives each test a running local server, a reset AdSdk and a virtual clock. TearDown undoes the
// process-wide changes, so one test's role, settings or manufacturer text cannot reach the next.
class AdAttributionTest : public testsupport::VirtualTimeTest {
 protected:
  void SetUp() override {
    VirtualTimeTest::SetUp();
    standin_ = std::make_unique<standin::support::StandinHarness>();
    // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
    // without its server.
    ASSERT_TRUE(standin_->running());
    AdSdk::instance().reset();
  }
  void TearDown() override {
    com::AdAttribution::setManufacturerText(nullptr);
    AdSdk::instance().reset();
    data::DataManager::reset();
    platform::Settings::instance().clear();
    standin_.reset();
    VirtualTimeTest::TearDown();
  }
  // Tests call this themselves, so that one of them can run with no settings at all.
  void configure() {
    auto& s = platform::Settings::instance();
    s.set("ad.app_id", "00000000-1111-2222-3333-444444444444");
    s.set("ad.secret_key", "dummySecretKey000000");
    // The port is known only once the server runs, so the address is put together here.
    s.set("ad.attribution_host", "http://127.0.0.1:" + std::to_string(standin_->httpPort()));
    s.set("ad.app_key", kAppKey);
    s.set("ad.app_secret", kSecret);
    s.set("ad.ifa", kIfa);
  }
  // Stores just the id, under the key the attribution code is expected to read the role from.
  static void loadRole(long long id) { data::DataManager::setData("role_data", Value::object({{"id", Value(id)}})); }
  // Filters the server's log down to activation requests, so other traffic does not disturb the
  // counts.
  std::vector<standin::LogEntry> reports() const {
    return standin_->server().log().matching([](const standin::LogEntry& e) {
      return e.kind == standin::LogEntry::Kind::Http && e.id == "ad.activate";
    });
  }
  // Virtual seconds in one-second passes, with the loopback polled between them.
  void seconds(int n) {
    for (int i = 0; i < n; ++i) frame(1000);
  }
  // Pumps until at least n reports have arrived and gives false if they do not; tests that need an
  // exact number compare the size afterwards.
  bool waitReports(std::size_t n) {
    return testnet::pumpUntil([&] { return reports().size() >= n; });
  }

  std::unique_ptr<standin::support::StandinHarness> standin_;
};

// Checks the signature alone and then inside the whole body. Here the MAC still has plain colons;
// the form-encoded request in the next test carries the same signature, so encoding must come
// after signing.
TEST_F(AdAttributionTest, SignatureMatchesTheVector) {
  EXPECT_EQ(com::AdAttribution::sign(kAppKey, "1234567", kIfa, kSecret), kSign);
  EXPECT_EQ(com::AdAttribution::reportBody(kIfa, "1234567", kAppKey, kSecret),
            std::string("ifa=") + kIfa + "&mac=02:00:00:00:00:00&uid=1234567&appKey=" + kAppKey + "&sign=" + kSign);
}

TEST_F(AdAttributionTest, RoleLoadedFirstConnectsAt60AndReportsAt180) {
  configure();
  loadRole(1234567);
  com::AdUtils ad;
  // Stops one second short of the connect time, so that the next single second pins it to exactly
  // 60.
  seconds(59);
  EXPECT_TRUE(AdSdk::instance().connects().empty());
  seconds(1);
  ASSERT_EQ(AdSdk::instance().connects().size(), 1u);
  EXPECT_EQ(AdSdk::instance().connects()[0].appId, "00000000-1111-2222-3333-444444444444");
  EXPECT_TRUE(AdSdk::instance().connects()[0].options.empty());
  // 60 + 119 = 179 seconds, one short of the report time.
  seconds(119);
  // Lets a report sent too early reach the log; without this the emptiness check could pass before
  // it arrived.
  testnet::pumpFor(50);
  EXPECT_TRUE(reports().empty());
  seconds(1);
  ASSERT_TRUE(waitReports(1));
  const auto r = reports()[0];
  // The form body as sent: the five fields in order, the MAC's colons form-encoded.
  EXPECT_EQ(r.body, std::string("ifa=") + kIfa + "&mac=02%3A00%3A00%3A00%3A00%3A00&uid=1234567&appKey=" + kAppKey +
                        "&sign=" + kSign);
  // Done once: no further connect or report however long the run goes on.
  seconds(400);
  testnet::pumpFor(50);
  EXPECT_EQ(AdSdk::instance().connects().size(), 1u);
  EXPECT_EQ(reports().size(), 1u);
}

TEST_F(AdAttributionTest, LateRoleIsPickedUpAtTheNextCheck) {
  configure();
  com::AdUtils_Android ad;
  // By 200 seconds the times of the first connect and report have passed without a role, and
  // neither must have happened.
  seconds(200);
  testnet::pumpFor(50);
  EXPECT_TRUE(AdSdk::instance().connects().empty());
  EXPECT_TRUE(reports().empty());
  loadRole(42);
  // The connect is expected at the next multiple of 60 after 200, not at the moment the role
  // loads.
  seconds(39);  // 239 s: the connect check runs at 240 s
  EXPECT_TRUE(AdSdk::instance().connects().empty());
  seconds(1);
  EXPECT_EQ(AdSdk::instance().connects().size(), 1u);
  seconds(119);  // 359 s: the report check runs at 360 s
  testnet::pumpFor(50);
  EXPECT_TRUE(reports().empty());
  seconds(1);
  ASSERT_TRUE(waitReports(1));
  // The ampersands on both sides make this match the whole value, so an id such as 421 would not
  // pass.
  EXPECT_NE(reports()[0].body.find("&uid=42&"), std::string::npos);
}

TEST_F(AdAttributionTest, IosManufacturerAsksForTheMac) {
  configure();
  // Replaces the manufacturer text for the whole process, which is why TearDown sets it back to
  // null. It is set before the object is made.
  com::AdAttribution::setManufacturerText([] { return std::string("Apple iOS 9"); });
  loadRole(1);
  com::AdUtils ad;
  seconds(60);
  ASSERT_EQ(AdSdk::instance().connects().size(), 1u);
  EXPECT_EQ(AdSdk::instance().connects()[0].options.at(AdSdk::OPTION_COLLECT_MAC), "1");
}

TEST_F(AdAttributionTest, NoSettingsNothingIsSent) {
  // The role is loaded so that the absent settings are the one thing holding the connect and the
  // report back.
  loadRole(1234567);
  com::AdUtils ad;
  // 400 seconds covers the report times at 180 and 360.
  seconds(400);
  testnet::pumpFor(100);
  EXPECT_TRUE(AdSdk::instance().connects().empty());
  EXPECT_TRUE(reports().empty());
}

// Progress belongs to each object and not to the process: two objects, one of each class, both
// connect and report for the same role.
TEST_F(AdAttributionTest, TwoObjectsReportTwice) {
  configure();
  loadRole(7);
  com::AdUtils first;
  com::AdUtils_Android second;
  seconds(180);
  ASSERT_TRUE(waitReports(2));
  EXPECT_EQ(AdSdk::instance().connects().size(), 2u);
}

}  // namespace
