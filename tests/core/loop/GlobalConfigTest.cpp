/*
 * Checks the static state of Global and Config: design size, guide progress, language table and
 * settings. setGuide splits a comma-separated text into slots and settles guideOver at once, while
 * guideSlot and setGuideSlot reach single slots. The state outlives a test, so the guide tests set
 * their own text first.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Config.h"
#include "core/Global.h"
#include "platform/settings/Settings.h"

using core::Config;
using core::Global;

namespace {

TEST(Global, DefaultsOfTheDesignSpace) {
  EXPECT_EQ(Global::GameWidth, 640);
  EXPECT_EQ(Global::GameHeight, 960);
  EXPECT_EQ(Global::GameScale, 1);
  EXPECT_EQ(Global::MODULE_RES_LIST.count("NoSuchGroup"), 0u);
}

// A slot is done when its text is exactly 0, so 00 does not count. A 5 in the fifth slot changes
// nothing, but a list of three is too short.
TEST(Global, GuideOverOnlyWhenTheFirstFourSlotsAreDone) {
  const std::pair<const char*, bool> cases[] = {
      {"0,0,0,0,5,1,1,1", true}, {"0,0,0,0", true},  {"0,0,1,0,0,0,0,0", false},
      {"0,0,0", false},          {"", false},        {"0,0,0,00", false},
  };
  for (const auto& [setp, over] : cases) {
    Global::setGuide(setp);
    EXPECT_EQ(Global::guideOver, over) << setp;
  }
}

TEST(Global, ShortGuideIsReadAsNotDoneAndGrowsWhenSet) {
  Global::setGuide("0,0");
  EXPECT_EQ(Global::guideSlot(1), "0");
  EXPECT_EQ(Global::guideSlot(7), "");
  Global::setGuideSlot(7, "1");
  EXPECT_EQ(Global::guide.size(), 8u);
  EXPECT_EQ(Global::guideSlot(7), "1");
  Global::setGuideSlot(static_cast<std::size_t>(-1), "x");  // ignored, no wild growth
  EXPECT_EQ(Global::guide.size(), 8u);
}

// Entries come from l elements, and a name met twice keeps the later text.
TEST(Global, LanguageTable) {
  EXPECT_EQ(Global::getLanguage("never_stored"), "");
  EXPECT_TRUE(Global::parseLanguage(
      "<lang><l name=\"ok\">确定</l><l name=\"back\">返回</l><x name=\"skip\">no</x><l name=\"ok\">好</l></lang>"));
  EXPECT_EQ(Global::getLanguage("ok"), "好");
  EXPECT_EQ(Global::getLanguage("back"), "返回");
  EXPECT_EQ(Global::getLanguage("skip"), "");
  EXPECT_FALSE(Global::parseLanguage("<lang><l name=\"bad\">"));
  EXPECT_EQ(Global::getLanguage("bad"), "");
}

TEST(Config, PathsSwitchesAndSettings) {
  EXPECT_EQ(Config::RES_PATH, "./Resource/");
  EXPECT_EQ(Config::IMAGES_PATH, "./Images/");
  EXPECT_EQ(Config::RESOURCE_VER, "");
  EXPECT_TRUE(Config::fubenFight);
  EXPECT_EQ(Config::SERVER_PORT, 8090);
  platform::Settings::instance().set("config.server_ip", "10.1.2.3");
  // Copies the stored server_ip into Config; with no port stored, SERVER_PORT keeps its default.
  Config::loadSettings();
  EXPECT_EQ(Config::SERVER_IP, "10.1.2.3");
  EXPECT_EQ(Config::SERVER_PORT, 8090);
  platform::Settings::instance().clear();
}

}  // namespace
