// Options of the stand-in as settings give them.
#include <gtest/gtest.h>

#include "platform/settings/Settings.h"
#include "standin/StandinServer.h"

TEST(StandinOptions, SettingsGiveTheDefaultsAndBadPortsKeepThem) {
  auto& s = platform::Settings::instance();
  // The settings are one shared instance, so they are cleared before the defaults are read and
  // again once the changed values have been taken.
  s.clear();
  auto d = standin::StandinOptions::fromSettings();
  EXPECT_EQ(d.httpPort, 8888);
  EXPECT_EQ(d.gamePort, 9999);
  EXPECT_EQ(d.scenario, "default");
  EXPECT_DOUBLE_EQ(d.compressShare, 0.5);

  // 70000 is above the highest port, 65535, so the default 8888 stays. Zero is accepted for the
  // game port.
  s.set("standin.http_port", 70000);
  s.set("standin.game_port", 0);
  s.set("standin.scenario", "level30");
  s.set("standin.compress_share", 1);
  auto o = standin::StandinOptions::fromSettings();
  s.clear();
  EXPECT_EQ(o.httpPort, 8888);
  EXPECT_EQ(o.gamePort, 0);
  EXPECT_EQ(o.scenario, "level30");
  EXPECT_DOUBLE_EQ(o.compressShare, 1.0);
}
