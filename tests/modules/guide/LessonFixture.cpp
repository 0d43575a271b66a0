/*
 * Prepares the HUD and, on request, the formation page for the live lessons, with solid-colour
 * pictures under the names the screens use. SetUp registers the pictures, the toast sink and the
 * stub modules before it shows the HUD. A test then calls buildTeam for the page and reads the
 * outcome through hitAt, onHud, reports and navHolds. TearDown ends the lessons before it destroys
 * the page they may point at.
 */
#include "LessonFixture.h"

#include <filesystem>

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "data/DataManager.h"
#include "modules/common/KitSupport.h"
#include "modules/team/Team.h"
#include "platform/fs/AppDir.h"
#include "support/assets/TempAppDir.h"
#include "support/display/RenderFixture.h"
#include "support/guide/LiveSteps.h"
#include "support/home/StubModules.h"

namespace guidetest {

void LessonTest::SetUp() {
  testsupport::HudTest::SetUp();
  auto& am = core::Global::assetManager();
  const std::pair<const char*, std::pair<int, int>> shared[] = {
      {"heroNull", {100, 100}}, {"level_bg", {40, 24}}, {"icon_pos_1", {36, 39}}, {"icon_pos_2", {36, 39}},
      {"icon_pos_3", {36, 39}}, {"icon_team_1", {30, 30}}, {"icon_team_2", {30, 30}}, {"icon_team_3", {30, 30}},
      {"windowCloseBtn", {60, 60}}, {"choseBox0", {40, 40}}, {"choseBox1", {40, 40}}};
  // The shared manager may already hold some of these names; those pictures are kept.
  for (const auto& [n, wh] : shared)
    if (!am.getTexture(n)) am.addTexture(n, testsupport::solidTexture(wh.first, wh.second, 0x506070));
  auto& t = modules::team::Team::assetManager();
  t.addTexture("teamBench", testsupport::solidTexture(640, 130, 0x303030));
  t.addTexture("posLeft", testsupport::solidTexture(60, 60, 0x705030));
  t.addTexture("posRight", testsupport::solidTexture(60, 60, 0x705031));
  t.addTexture("teamBuff", testsupport::solidTexture(120, 50, 0x307050));
  t.addTexture("templeBtn", testsupport::solidTexture(120, 50, 0x305070));
  t.addTexture("teamBuffBg", testsupport::solidTexture(300, 120, 0x202040));
  modules::common::kit::setToastSink([this](const std::string& m) { toasts.push_back(m); });
  testsupport::StubModules::registerNames({"fuben.Fuben", "home.Home", "roleInfo.RoleInfo"});
  testsupport::resetLiveSteps();
  showHud();
}

void LessonTest::TearDown() {
  testsupport::resetLiveSteps();
  if (team) team->destroy();
  team.reset();
  // The sink captures this, so it must be gone before the fixture is.
  modules::common::kit::setToastSink(nullptr);
  modules::team::Team::assetManager().purge();
  handPicture(false);
  testsupport::HudTest::TearDown();
}

void LessonTest::handPicture(bool present) {
  const auto file = platform::fs::AppDir::root() / "Resource/common/guide/hand.png";
  // With an error code, removing a file that is not there does not throw; TearDown relies on this,
  // as it removes the picture whether or not a test wrote it.
  std::error_code ec;
  if (!present) {
    std::filesystem::remove(file, ec);
    return;
  }
  std::filesystem::create_directories(file.parent_path(), ec);
  const auto png = testsupport::makePng(50, 60, 0xF0C090FF);
  std::FILE* f = std::fopen(file.string().c_str(), "wb");
  ASSERT_TRUE(f);
  std::fwrite(png.data(), 1, png.size(), f);
  std::fclose(f);
}

void LessonTest::buildTeam(const std::string& guideSetp) {
  // Set before the page is built, so that the page finds this test's slots from the start.
  data::DataManager::getData("role_data").set("guide_setp", guideSetp);
  team = std::make_shared<modules::team::TeamUI>();
  layers.sceneLayer->addChild(team);
  frame();
}

platform::DisplayObject* LessonTest::hitAt(double x, double y) { return stage->hitTest({x, y}); }

// Climbs from the touched object to its ancestors. With no HUD shown the root is null and the
// answer is false.
bool LessonTest::onHud(double x, double y) {
  const auto* hud = menu ? menu->_bottomUI.get() : nullptr;
  for (auto* o = hitAt(x, y); o; o = o->parent())
    if (o == hud) return true;
  return false;
}

// Returns what has arrived so far without waiting, so callers poll it with pumpUntil.
std::vector<int> LessonTest::reports() {
  std::vector<int> out;
  for (const auto& e : (*server)->log().requests("03040")) out.push_back(e.request.get("step").toInt());
  return out;
}

bool LessonTest::navHolds(const platform::DisplayObject* o) const {
  return o && layers.NavLayer && o->parent() == layers.NavLayer.get();
}

}  // namespace guidetest
