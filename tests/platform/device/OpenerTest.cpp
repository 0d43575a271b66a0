/*
 * Checks which addresses are accepted and how the accepted ones are opened. openUrl() turns others
 * away before the installed opener is asked, and otherwise passes on that opener's result. The
 * opener and the settings are shared, so a test that changes one resets it at its end.
 */
#include <gtest/gtest.h>

#include "platform/device/Opener.h"
#include "platform/settings/Settings.h"

using namespace platform::device;

TEST(Opener, OnlyWebAddressesPass) {
  struct Case {
    const char* url;
    bool ok;
  } cases[] = {
      {"http://example.com", true},
      {"HTTPS://example.com/pay?x=1&y=2", true},
      {"https://a", true},
      {"ftp://example.com", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"http://", false},
      {"http:///path", false},
      {"https://host/a b", false},
      {"https://host/\n--help", false},
      {"-http://host", false},
      {"", false},
      {" http://host", false},
  };
  for (auto& c : cases) EXPECT_EQ(isWebAddress(c.url), c.ok) << c.url;
  // Refused for its 5009 characters alone, since the same form with a short path is accepted.
  EXPECT_FALSE(isWebAddress("http://h/" + std::string(5000, 'a')));
}

TEST(Opener, RefusedAddressesNeverReachTheOpener) {
  auto rec = std::make_shared<RecordingOpener>();
  setOpener(rec);
  EXPECT_FALSE(openUrl("https://example.com/x;rm -rf", "_blank"));  // refused: has a blank
  EXPECT_FALSE(openUrl("file:///tmp/x"));
  EXPECT_TRUE(openUrl("https://example.com/x;$(id)", "pay"));
  ASSERT_EQ(rec->calls.size(), 1u);
  EXPECT_EQ(rec->calls[0].url, "https://example.com/x;$(id)");  // handed over untouched
  EXPECT_EQ(rec->calls[0].target, "pay");
  // The address is fine this time, so the false comes from the opener itself.
  rec->succeed = false;
  EXPECT_FALSE(openUrl("https://example.com"));
  setOpener(nullptr);
}

TEST(Opener, SystemOpenerStartsTheProgramWithoutAShell) {
  auto& s = platform::Settings::instance();
  SystemOpener o;
  s.set(kOpenerProgramKey, platform::Value("true"));
  // A shell would go on to run false and report failure; passed as one plain argument, the address
  // is ignored by true.
  EXPECT_TRUE(o.open("https://example.com/;false", "_blank"));
  s.set(kOpenerProgramKey, platform::Value("no-such-opener-program"));
  EXPECT_FALSE(o.open("https://example.com", "_blank"));
  s.clear();
}
