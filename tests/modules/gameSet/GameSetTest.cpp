// The settings screen: the switches against the per-server file, the feedback button acting once
// per tab build, the official rows, and the logout road's order.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/Config.h"
#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/ModuleManager.h"
#include "core/SoundName.h"
#include "data/ClientDataManager.h"
#include "data/DataManager.h"
#include "modules/bottommenu/BottomMenu.h"
#include "modules/gameSet/GameSetFixture.h"
#include "modules/gameSet/GameSetUI.h"
#include "modules/gameSet/LogoutRoad.h"
#include "modules/gameSet/SoundSettings.h"
#include "modules/guide/GuideSteps.h"
#include "modules/home/Home.h"
#include "modules/home/HomeUI.h"
#include "modules/start/logic/SoundAtLogin.h"
#include "platform/device/Opener.h"
#include "platform/value/Json.h"
#include "support/home/StubModules.h"

using modules::gameSet::GameSetUI;
using modules::gameSet::LogoutRoad;
using modules::gameSet::SoundSettings;
using platform::Value;

namespace {
using GameSetTest = gameset_test::GameSetFixture;
}  // namespace

// Works on SoundSettings directly, without a screen. The first change with no file has to write
// all three keys, with the untouched ones at 1, because a key missing from an object reads as off.
TEST_F(GameSetTest, NoFileMusicOffWritesAWholeObject) {
  ASSERT_FALSE(storage->exists(data::ClientDataManager::MUSIC_CONFIG_FILE));
  core::Global::nowMusic = SoundSettings::SCENE_MUSIC;
  SoundSettings::setMusic(false);
  const Value f = file();
  EXPECT_EQ(f["music"].toInt(), 0);
  EXPECT_EQ(f["sound"].toInt(), 1);
  EXPECT_EQ(f["fight"].toInt(), 1);
  // A volume of 0 means music off; -1 is the value while it is on.
  EXPECT_EQ(core::SoundName::MusicVolume, 0);
  EXPECT_EQ(core::Global::nowMusic, SoundSettings::SCENE_MUSIC);  // kept: only faded out
  // The file exists by now, so this change must alter fight and leave the stored music 0 alone.
  SoundSettings::setFight(false);
  EXPECT_FALSE(core::Config::fubenFight);
  EXPECT_EQ(file()["music"].toInt(), 0);
  EXPECT_EQ(file()["fight"].toInt(), 0);
  SoundSettings::setFight(true);
  SoundSettings::setSound(true);
}

// Content that isn't an object counts as no settings, and every switch is on. In an object, a
// switch is on for 1 or "1" and off for 0 or a missing key: {"music":1} therefore gives on, off,
// off.
TEST_F(GameSetTest, SwitchesShowTheFileByItsRules) {
  struct Case {
    const char* content;
    bool music, sound, fight;
  } cases[] = {
      {"", true, true, true},
      {"{\"music\":1}", true, false, false},
      {"{\"music\":\"1\",\"sound\":0,\"fight\":1}", true, false, true},
      {"[1,2]", true, true, true},   // not an object: as missing
      {"not json", true, true, true},
  };
  for (const auto& c : cases) {
    // Written before the screen opens, because the switches take their state from the file when
    // the rows are built.
    storage->write(data::ClientDataManager::MUSIC_CONFIG_FILE, c.content);
    if (ui) ui->destroy();
    open();
    ASSERT_EQ(ui->rows().size(), 3u);
    EXPECT_EQ(ui->rows()[0]->_switchBox->_status, c.music) << c.content;
    EXPECT_EQ(ui->rows()[1]->_switchBox->_status, c.sound) << c.content;
    EXPECT_EQ(ui->rows()[2]->_switchBox->_status, c.fight) << c.content;
  }
}

// Six rows are shown, with ids 11 to 16, and the list stops at the fourth. Those ids avoid 5, so
// the hidden last row is the only one the feedback button can find, and its address isn't a web
// one.
TEST_F(GameSetTest, OfficialRowsAtMostFourAndLinksOnlyOverHttp) {
  Value rows = Value::array();
  for (int i = 1; i <= 6; ++i)
    rows.push(Value::object({{"id", i + 10}, {"show", "1"}, {"name", "客服" + std::to_string(i)},
                             {"contents", i == 1 ? "https://example.org/help" : "QQ 1234"}, {"url", i == 1 ? 1 : 0}}));
  rows.push(Value::object({{"id", 5}, {"show", 0}, {"contents", "javascript:alert(1)"}, {"url", 1}}));
  data::DataManager::setConfigData("game_set", rows);
  open();
  tapTab("contactBtn");
  ASSERT_EQ(ui->rows().size(), 4u);
  EXPECT_EQ(ui->rows()[3]->title->text(), "客服4");
  tapTab("passportBtn");
  ASSERT_EQ(ui->rows().size(), 3u);
  // The feedback address is not http(s): the opener refuses it.
  auto bug = ui->rows()[2]->_btn;
  EXPECT_EQ(bug->sname, "bugBtn");
  tapOn(*bug->_bg);
  EXPECT_TRUE(opener->calls.empty());
}

// Each piece of state is first set to the opposite of what logout leaves, so that a skipped step
// shows: the menu flag true, the movie flag false, the guide steps 3 and 2, and a stored VisitPos.
TEST_F(GameSetTest, LogoutRunsItsStepsInOrder) {
  core::ModuleManager::reset();
  testsupport::StubModules::reset();
  testsupport::StubModules::registerNames({"start.Start"});
  auto hud = core::Module::create<modules::bottommenu::BottomMenu>();
  modules::home::Home::createBottomMenu = true;
  modules::home::HomeUI::NEED_ACTIVE_MV = false;
  modules::guide::Guide05::step = 3;
  modules::guide::Guide17::step = 2;
  data::DataManager::setData("VisitPos", Value::object({{"page", 1}, {"index", 2}}));
  std::vector<std::string> steps;
  // The hook gets each step's name as the road runs, which makes the order itself testable. The
  // start screen comes last, after the old session's state has been cleared.
  LogoutRoad::onStep = [&](const std::string& s) { steps.push_back(s); };
  LogoutRoad::run();
  // The lambda refers to the local steps vector, so it must not stay in the static hook after this
  // test ends.
  LogoutRoad::onStep = nullptr;
  EXPECT_EQ(steps, (std::vector<std::string>{"socket", "fuben", "fight", "createBottomMenu", "hud", "visitPos", "drop",
                                             "guides", "activeMv", "start"}));
  EXPECT_FALSE(modules::home::Home::createBottomMenu);
  EXPECT_TRUE(modules::home::HomeUI::NEED_ACTIVE_MV);
  EXPECT_EQ(modules::guide::Guide05::step, 0);
  EXPECT_EQ(modules::guide::Guide17::step, 0);
  EXPECT_TRUE(data::DataManager::getData("VisitPos").isNullish());
  // Asks the manager, not the local hud pointer, which still holds its object.
  EXPECT_EQ(core::ModuleManager::getModule("bottommenu.BottomMenu", false), nullptr);
  ASSERT_TRUE(core::ModuleManager::getCurrentModule());
  EXPECT_EQ(core::ModuleManager::getCurrentModule()->Name(), "start.Start");
  // The manager is shared between tests and GameSetFixture's own teardown doesn't reset it, so the
  // start module is dropped here.
  core::ModuleManager::reset();
}

// The row has show 0 and no url field at all; feedback needs only the id and the address.
TEST_F(GameSetTest, FeedbackOpensOncePerTabBuild) {
  data::DataManager::setConfigData(
      "game_set", Value::array({Value::object({{"id", "5"}, {"show", 0}, {"contents", "https://example.org/bug"}})}));
  open();
  // The button is looked up on every call, since a tab change replaces the rows and a kept pointer
  // would name the old one.
  auto tapButton = [&] {
    auto btn = ui->rows()[2]->_btn;
    const auto p = btn->localToGlobal({btn->pivotX(), btn->pivotY()});
    tap(p.x, p.y);
    frame(400);  // past the press lock
  };
  tapTab("passportBtn");
  tapButton();
  // The press lock has run out by now, so it is the once-only rule that stops this second tap.
  tapButton();
  ASSERT_EQ(opener->calls.size(), 1u);
  EXPECT_EQ(opener->calls[0].url, "https://example.org/bug");
  // The detour is needed because a tap on the selected tab builds nothing. Coming back makes a new
  // button that may open once more, so the count goes from 1 to 2.
  tapTab("musicBtn");
  tapTab("passportBtn");
  tapButton();
  EXPECT_EQ(opener->calls.size(), 2u);
}

TEST_F(GameSetTest, EachServerKeepsItsOwnSettings) {
  core::Global::nowMusic = SoundSettings::SCENE_MUSIC;
  SoundSettings::setMusic(false);
  // Copied as a string, because setServerName changes MUSIC_CONFIG_FILE.
  const std::string fileA = data::ClientDataManager::MUSIC_CONFIG_FILE;
  data::ClientDataManager::setServerName("二区");
  EXPECT_NE(data::ClientDataManager::MUSIC_CONFIG_FILE, fileA);
  // The second server has no saved settings in the fresh storage, so login turns the music on (-1)
  // although it was 0 for the first server. Going back must read the first file again and give 0.
  modules::start::logic::SoundAtLogin::apply();
  EXPECT_EQ(core::SoundName::MusicVolume, -1);
  data::ClientDataManager::setServerName("一区");
  modules::start::logic::SoundAtLogin::apply();
  EXPECT_EQ(core::SoundName::MusicVolume, 0);
  core::SoundName::MusicVolume = -1;
}

TEST_F(GameSetTest, FirstChangeWritesTheFileObjectOrAWholeOneInPlaceOfAnythingElse) {
  struct Case {
    const char* before;
    const char* after;  // once the sound switch is tapped off
  } cases[] = {
      {nullptr, R"({"music":1,"sound":0,"fight":1})"},
      {"", R"({"music":1,"sound":0,"fight":1})"},
      {"[1,2]", R"({"music":1,"sound":0,"fight":1})"},
      {"{broken", R"({"music":1,"sound":0,"fight":1})"},
      // An object is kept as it is: a missing key stays missing (and so off).
      {R"({"music":1,"sound":1,"note":"x"})", R"({"music":1,"sound":0,"note":"x"})"},
  };
  for (const auto& c : cases) {
    // A null before means no file at all, unlike the empty string, which writes an empty one.
    // Removing a file that doesn't exist is no error, so the first round needs no check.
    if (c.before) writeFile(c.before);
    else std::filesystem::remove(storage->file(data::ClientDataManager::MUSIC_CONFIG_FILE));
    if (ui) ui->destroy();
    open();
    // The sound switch must start on, or the tap would turn it on instead of off.
    ASSERT_TRUE(ui->rows()[1]->_switchBox->_status) << (c.before ? c.before : "no file");
    tapOn(*ui->rows()[1]->_switchBox->_img);
    frame(400);
    // Key order carries no meaning.
    const Value got = file(), want = platform::json::parse(c.after).value;
    auto sorted = [](std::vector<std::string> k) {
      std::sort(k.begin(), k.end());
      return k;
    };
    // Comparing the key sets first catches keys added or lost, which the value loop would miss: in
    // the last case, fight must not appear and note must survive.
    ASSERT_EQ(sorted(got.keys()), sorted(want.keys())) << c.after;
    for (const auto& k : want.keys()) EXPECT_TRUE(got[k].looseEquals(want[k])) << c.after << " " << k;
  }
}
