/*
 * Runs the rankings screen on the HUD with recording stubs for the modules around it. SetUp
 * prepares the HUD, stubs, page and textures before it shows the HUD; a test then calls openTop(),
 * which switches to the screen and waits for its request and, if asked, its data. The remaining
 * helpers reach the live screen through top(), which is null while the screen is closed, or read
 * what StubModules recorded. TearDown destroys the screen first and then the modules opened from
 * it.
 */
#include "RankingsFixture.h"

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "support/display/RenderFixture.h"
#include "support/home/StubModules.h"

namespace testsupport {

using core::ModuleManager;
using core::ModuleName;
using modules::top::Top;
using modules::top::TopUI;
using platform::Value;

namespace {
// Skips names the manager already has, so openTop() can run several times in one test without
// adding a texture twice.
void fill(platform::assets::AssetManager& am, std::initializer_list<const char*> names, int w, int h) {
  for (const char* n : names)
    if (!am.getTexture(n)) am.addTexture(n, solidTexture(w, h, 0x605040));
}
}  // namespace

void RankingsTest::SetUp() {
  HudTest::SetUp();
  // A fatal failure in the base setup returns only from that function, so it has to be checked
  // here before the HUD is used.
  if (HasFatalFailure()) return;
  StubModules::reset();
  StubModules::registerNames({ModuleName::HOME, ModuleName::OTHER});
  Top::registerFactory();
  // The selected page is static and outlives the screen, so a tab chosen in an earlier test would
  // otherwise be the first one shown.
  TopUI::setPage(0);
  auto& am = core::Global::assetManager();
  // The pack's sizes: the first row's button then lies where the tour points.
  fill(am, {"globalBtn2"}, 120, 56);
  fill(am, {"choseBoxBg"}, 306, 121);
  fill(am, {"topSign"}, 70, 60);
  fill(am, {"nameBg1"}, 200, 30);
  fill(am, {"navBg"}, 640, 70);
  fill(am, {"bg_public"}, 320, 480);
  fill(am, {"windowCloseBtn"}, 60, 60);
  // Portraits of the scenario's players.
  fill(am, {"h1", "h2", "h3", "h4", "h5", "h6", "h7", "h8", "h9", "h10", "h11", "h12"}, 90, 90);
  showHud();
}

void RankingsTest::TearDown() {
  if (auto m = ModuleManager::getModule(ModuleName::TOP, false)) m->destroy();
  // Walks the recorded openings, so it has to run before reset(). A module opened twice is looked
  // up again and skipped once it is gone.
  for (const auto& [name, args] : StubModules::opened)
    if (auto m = ModuleManager::getModule(name, false)) m->destroy();
  StubModules::reset();
  HudTest::TearDown();
}

void RankingsTest::openTop(bool drawn) {
  fill(Top::assetManager(), {"topTab0", "topTab1"}, 130, 52);
  fill(Top::assetManager(), {"topRank"}, 70, 48);
  // Counted before the switch, so that a second opening waits for its own request and is not
  // satisfied by the first one.
  const int before = requestsOf("03030");
  ModuleManager::switchModule(ModuleName::TOP);
  ASSERT_TRUE(pumpUntil([&] { return requestsOf("03030") > before && top(); }));
  // Waits for the reply's data to reach the screen. A test that withholds the reply has to pass
  // false.
  if (drawn) {
    ASSERT_TRUE(pumpUntil([&] { return !top()->topData().isNullish(); }));
  }
  frame();
}

TopUI* RankingsTest::top() const {
  auto m = std::dynamic_pointer_cast<Top>(ModuleManager::getModule(ModuleName::TOP, false));
  return m ? m->view().get() : nullptr;
}

void RankingsTest::tapTab(int page) {
  auto b = top()->nav()->buttons().at(page);
  tapOn(b);
  frame(400);
}

std::vector<std::string> RankingsTest::rowIds() const {
  std::vector<std::string> out;
  for (const auto& r : top()->rows()) out.push_back(r->_heroData["id"].toText());
  return out;
}

// The text is pasted in unescaped, so it must be valid JSON; a string needs its own quotes. Queue
// it before openTop() sends the request.
void RankingsTest::queueRankings(const std::string& dataJson) {
  (*server)->queueReply("03030", "{\"data\":" + dataJson + "}");
}

std::vector<Value> RankingsTest::views() const {
  std::vector<Value> out;
  for (const auto& [name, args] : StubModules::opened)
    if (name == ModuleName::OTHER) out.push_back(args);
  return out;
}

// A view that exists but has not shown yet counts as not open.
bool RankingsTest::viewOpen() const {
  auto m = ModuleManager::getModule(ModuleName::OTHER, false);
  return m && m->isShow();
}

std::string RankingsTest::currentModule() const {
  auto m = ModuleManager::getCurrentModule();
  return m ? m->Name() : std::string();
}

}  // namespace testsupport
