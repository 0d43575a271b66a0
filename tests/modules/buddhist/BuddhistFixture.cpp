/*
 * Builds and takes down a bench on which real pages run against a scripted server, and gives tests
 * the steps to drive them. SetUp needs its order: the base bench, cleared registries, module
 * factories, the toast sink, pictures, and the HUD last. The page accessors look their module up
 * at each call and give null when there is none, so a test holds no stale view and can poll them
 * while replies arrive. Steps that open or switch a page refill the pictures first and run ten
 * frames afterwards.
 */
#include "BuddhistFixture.h"

#include <algorithm>

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "modules/common/KitSupport.h"
#include "modules/hero/Hero.h"
#include "modules/loadingbar/LoadingBar.h"
#include "platform/text/TextField.h"
#include "support/data/BusRecorder.h"
#include "support/display/RenderFixture.h"
#include "support/display/ShownTexts.h"
#include "support/home/StubModules.h"

namespace testsupport {

using core::ModuleManager;
using core::ModuleName;
using platform::Value;

namespace {

struct Art {
  std::string name;
  int w, h;
};

// A name already registered keeps its picture, so calling this again only makes the ones that are
// gone.
void fill(platform::assets::AssetManager& am, const std::vector<Art>& art, std::uint32_t rgb) {
  for (const auto& a : art)
    if (!am.getTexture(a.name)) am.addTexture(a.name, solidTexture(a.w, a.h, rgb));
}

}  // namespace

void BuddhistTest::fillArt() {
  std::vector<Art> shared = {{"bg_public", 320, 480},  {"navBg", 640, 70},       {"navBtn0", 120, 56},
                             {"navBtn1", 120, 56},     {"windowCloseBtn", 60, 60}, {"xiaoquanquan", 30, 30},
                             {"top_bg", 640, 110},     {"buttomBg2", 640, 120},  {"navBgLight", 150, 110},
                             {"mergeBoxBg", 180, 180}, {"mergeBoxPoint", 24, 24}, {"gestPoint", 16, 16},
                             {"gestNameBg", 150, 30},  {"globalBtn1", 180, 70},  {"titleBg", 590, 70},    {"globalBtn2", 120, 56},
                             {"proBg", 640, 60},       {"listBtnBg", 640, 110}, {"heroNull", 100, 100},
                             {"level_bg", 40, 24},
                             {"commonBg1", 64, 633},   {"commonBg2", 64, 633},   {"loading", 64, 64}};
  // Numbered names start at 1: this loop adds lightSide1 and gongPosTitle1 up to lightSide4 and
  // gongPosTitle4.
  for (int i = 1; i <= 4; ++i) {
    shared.push_back({"lightSide" + std::to_string(i), 90, 90});
    shared.push_back({"gongPosTitle" + std::to_string(i), 60, 30});
  }
  for (int i = 1; i <= 5; ++i) shared.push_back({"smBorder" + std::to_string(i), 90, 90});
  for (int id : {3101, 3102, 3103, 3104, 3105, 3106, 3201}) shared.push_back({"item" + std::to_string(id), 90, 90});
  fill(core::Global::assetManager(), shared, 0x505050);
  std::vector<Art> kinds;
  for (int i = 1; i <= 4; ++i) kinds.push_back({"gestType" + std::to_string(i), 120, 90});
  fill(modules::gestMerge::GestMerge::assetManager(), kinds, 0x705020);
  std::vector<Art> info = {{"itemBg", 300, 330}, {"proBg", 290, 330}};
  for (int i = 1; i <= 10; ++i) info.push_back({"fire" + std::to_string(i), 30, 40});
  fill(modules::gestPatchInfo::GestPatchInfo::assetManager(), info, 0x805030);
  fill(modules::gestlog::GestLog::assetManager(), {{"gestLogHead", 440, 30}, {"gestLogLine", 600, 4}}, 0x303030);
}

void BuddhistTest::SetUp() {
  HudTest::SetUp();
  // A fatal assertion in the base only returns from the base's SetUp, so without this check the
  // rest would run on a half-built bench.
  if (HasFatalFailure()) return;
  StubModules::reset();
  modules::home::FeatureHooks::reset();
  // The texture is looked up when the module is created, not here, so fillArt may still run
  // further down.
  ModuleManager::registerModuleFactory(ModuleName::LOADINGBAR, [] {
    return core::Module::create<modules::loadingbar::LoadingBar>(core::Global::assetManager().getTexture("loading"));
  });
  modules::hero::registerHeroModules();
  modules::buddhist::Buddhist::registerFactory();
  modules::gestMerge::GestMerge::registerFactory();
  modules::gestPatchInfo::GestPatchInfo::registerFactory();
  modules::gestlog::GestLog::registerFactory();
  StubModules::registerNames({ModuleName::GEST_PATCH_LOOT, ModuleName::HOME});
  // The sink captures this fixture, so TearDown has to clear it before the fixture goes away.
  modules::common::kit::setToastSink([this](const std::string& m) { toasts.push_back(m); });
  fillArt();
  showHud();
}

// Runs even when SetUp stopped early, hence the null check on the page. The page goes first, while
// the sink and the base bench still stand, and the base goes last.
void BuddhistTest::TearDown() {
  if (auto m = ModuleManager::getModule(ModuleName::BUDDHIST, false)) m->destroy();
  modules::common::kit::setToastSink(nullptr);
  modules::home::FeatureHooks::reset();
  StubModules::reset();
  HudTest::TearDown();
}

void BuddhistTest::openPage() {
  fillArt();
  ModuleManager::switchModule(ModuleName::BUDDHIST);
  settle();
}

// Casting a null pointer yields null, so one check covers both an absent module and one of another
// type.
std::shared_ptr<modules::buddhist::BuddhistUI> BuddhistTest::page() const {
  auto m = std::dynamic_pointer_cast<modules::buddhist::Buddhist>(ModuleManager::getModule(ModuleName::BUDDHIST, false));
  return m ? m->view() : nullptr;
}

std::shared_ptr<modules::gestMerge::GestMergeUI> BuddhistTest::recipes() const {
  auto m = std::dynamic_pointer_cast<modules::gestMerge::GestMerge>(ModuleManager::getModule(ModuleName::GEST_MERGE, false));
  return m ? m->view() : nullptr;
}

std::shared_ptr<modules::gestPatchInfo::GestPatchInfoUI> BuddhistTest::fragments() const {
  auto m = std::dynamic_pointer_cast<modules::gestPatchInfo::GestPatchInfo>(
      ModuleManager::getModule(ModuleName::GEST_PATCH_INFO, false));
  return m ? m->view() : nullptr;
}

std::shared_ptr<modules::gestlog::GestLogUI> BuddhistTest::log() const {
  auto m = std::dynamic_pointer_cast<modules::gestlog::GestLog>(ModuleManager::getModule(ModuleName::GESTLOG, false));
  return m ? m->view() : nullptr;
}

// Asks for the view at every poll, since it may not exist at the first one.
bool BuddhistTest::waitGrid() {
  return pumpUntil([&] { return recipes() && !recipes()->boxes().empty(); });
}

// The index counts from 0: with three boxes, 0 to 2 pass. A failed assertion leaves only this
// helper, and the calling test goes on.
void BuddhistTest::tapRecipe(std::size_t i) {
  auto r = recipes();
  ASSERT_TRUE(r);
  ASSERT_LT(i, r->boxes().size());
  fillArt();
  press(r->boxes()[i]->frame);
  settle();
}

// The page must already be open. An index of -1 turns into a huge size_t, which at() rejects like
// any other index past the end.
void BuddhistTest::tapTab(int index) {
  fillArt();
  tapOn(page()->nav()->buttons().at(static_cast<std::size_t>(index)));
  settle();
}

void BuddhistTest::press(const platform::DisplayObjectPtr& o) {
  ASSERT_TRUE(o);
  tapOn(o);
  frame(400);  // past the press lock
}

bool BuddhistTest::shown(const std::string& module) const {
  auto m = ModuleManager::getModule(module, false);
  return m && m->isShow();
}

bool BuddhistTest::barShown() const {
  auto m = ModuleManager::getModule(ModuleName::LOADINGBAR, false);
  return m && m->isShow();
}

std::vector<Value> BuddhistTest::sent(const std::string& replyId) {
  return server->requestsSent(replyId);
}

// n is compared with everything sent() returns, not with what follows the call: with two requests
// already there, waiting for one more takes n = 3.
bool BuddhistTest::waitRequests(const std::string& replyId, std::size_t n) {
  return pumpUntil([&] { return sent(replyId).size() >= n; });
}

// Id "02008" with case "full" reads queued/02008.full.json. If the file is absent, the assertion
// names both parts and nothing is queued.
void BuddhistTest::queueCanned(const std::string& id, const std::string& kase) {
  const auto body = (*server)->fixtures().file("queued/" + id + "." + kase + ".json");
  ASSERT_TRUE(body) << id << "." << kase;
  (*server)->queueReply(id, *body);
}

bool BuddhistTest::waitEvent(const std::string& id, const std::function<void()>& action) {
  // Recording starts before the action, so an event raised while the action is still running
  // counts too.
  BusRecorder rec({id});
  action();
  return pumpUntil([&] { return rec.count(id) > 0; });
}

std::vector<std::string> BuddhistTest::texts(const platform::DisplayObject& o) {
  return testsupport::allTexts(o);
}

// Compares whole strings: "10" is not found in a text reading "10/50".
bool BuddhistTest::shows(const platform::DisplayObject& o, const std::string& text) {
  const auto all = texts(o);
  return std::find(all.begin(), all.end(), text) != all.end();
}

// Runs a fixed ten frames and checks no condition, so what depends on a server reply needs one of
// the waiting helpers.
void BuddhistTest::settle() {
  for (int i = 0; i < 10; ++i) frame();
}

}  // namespace testsupport
