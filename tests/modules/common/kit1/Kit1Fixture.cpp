/*
 * Builds a fresh stage for each widget test on top of state that the whole process shares. SetUp
 * starts virtual time, prepares the fonts, fills the asset managers with plain textures and only
 * then creates the stage and its root; TearDown undoes this in an order that lets frames run once
 * more before the borrowed pointers go. The font files and the shared textures are made once and
 * reused, while the font registration is repeated for each test. The two logs at the end record
 * touches and events, so that tests can count them.
 */
#include "Kit1Fixture.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "modules/common/GameText.h"
#include "modules/common/StudentServices.h"
#include "platform/display/TouchEvent.h"
#include "platform/fs/AppDir.h"
#include "platform/runtime/Loop.h"
#include "platform/runtime/NativeStage.h"
#include "platform/text/Fonts.h"
#include "support/assets/TempAppDir.h"
#include "support/display/RenderFixture.h"
#include "support/text/TextFixtures.h"

namespace kit1 {

namespace {

// Written anew by prepareFonts in each SetUp, so it speaks for the current test.
bool g_firstRegistered = false;

// The app directory with the two bitmap fonts, one per process: CTest runs tests in parallel
// processes.
const std::filesystem::path& fontDir() {
  static testsupport::TempAppDir dir("kit1_app_" + std::to_string(::getpid()));
  static const std::filesystem::path made = [] {
    // Registered after dir was constructed, so it runs before dir is destroyed at exit. The
    // error_code form keeps a failed removal from throwing there.
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(dir.path(), ec);
    });
    testsupport::writeBitmapFontFiles(dir, "outline");
    testsupport::writeBitmapFontFiles(dir, "vip");
    return dir.path();
  }();
  return made;
}

// Each test starts as the run's first text would: the bitmap fonts not yet registered, the first
// text registering them from the app directory. Only here: other benches register fonts of their
// own before their first text, which must not replace them.
void prepareFonts() {
  // The root must point at the font files before the first text below looks for them.
  platform::fs::AppDir::setRoot(fontDir());
  testsupport::registerGameFace();
  auto& fonts = platform::text::Fonts::instance();
  // Registrations outlive a test within the process; without these two calls and the reset, a
  // second test would find the fonts already there.
  fonts.unregister("outline");
  fonts.unregister("vip");
  modules::common::GameText::reset();
  // Its text is empty because constructing it is what sets off the registration.
  modules::common::GameText first(10, 10, "");
  g_firstRegistered = modules::common::GameText::inited() && fonts.isBitmapFont("outline") &&
                      fonts.isBitmapFont("vip");
}

}  // namespace

bool fontsRegisteredByFirstText() { return g_firstRegistered; }

// Each row is name, width, height and colour. The first match wins in the lookups below, so a name
// should stand here once. The reference stays valid until the process exits.
const std::vector<TexSpec>& textureSpecs() {
  static const std::vector<TexSpec> specs = {
      {"globalBtn1", 180, 60, 0x8A5A2B}, {"closeBtn", 50, 50, 0x7A2020},     {"navBtn0", 120, 50, 0x4A4A6A},
      {"navBtn1", 120, 50, 0x9A7A2A},    {"windowCloseBtn", 60, 60, 0x6A2A2A}, {"titleBg", 320, 70, 0x5A3A1A},
      {"commonBg1", 40, 64, 0x3A3020},   {"commonBg2", 64, 64, 0x4A4030},    {"leftTop", 40, 60, 0x5A4A30},
      {"leftMiddle", 40, 50, 0x6A5A40},  {"leftBottom", 40, 60, 0x5A4A30},   {"middleTop", 90, 60, 0x6A5030},
      {"middleMid", 90, 50, 0xD8C8A0},   {"middleBottom", 90, 60, 0x6A5030}, {"titleBg1", 260, 60, 0x4A2A10},
      {"yellowBg", 100, 100, 0xE8D8A0},  {"greenGridBg", 101, 101, 0x2A5A2A}, {"pubicMsgBg", 400, 60, 0x202020},
      {"sessMv1", 100, 80, 0x7A5A10},    {"sessMv2", 640, 120, 0x301808},    {"sessMv3", 320, 100, 0x502810},
      {"sessMv4", 40, 64, 0xA08040},     {"GeffectBg1", 200, 200, 0x806020}, {"GeffectBg2", 200, 200, 0x907030},
      {"GeffectWord", 200, 80, 0xC09040}, {"top_bg", 640, 100, 0x6A6A7A},    {"vip_ico", 30, 25, 0xC0A020},
      {"xiaoquanquan", 24, 24, 0xE02020}, {"can1", 40, 40, 0x20A020},        {"can2", 40, 40, 0x30B030},
      {"can3", 40, 40, 0x40C040},        {"can4", 40, 40, 0x50D050},         {"close", 60, 60, 0x802020},
      {"side11", 30, 76, 0x404040},      {"side12", 30, 76, 0x404040},       {"mid", 40, 76, 0x505050},
      {"shadow", 10, 40, 0x101010},
  };
  return specs;
}

// An unknown name gives 0 and no failure: texW("navBtn0") is 120, while a misspelt name would
// silently put 0 into a test's sums.
int texW(const std::string& name) {
  for (const auto& s : textureSpecs())
    if (name == s.name) return s.w;
  return 0;
}
int texH(const std::string& name) {
  for (const auto& s : textureSpecs())
    if (name == s.name) return s.h;
  return 0;
}

void Kit1Test::SetUp() {
  VirtualTimeTest::SetUp();
  core::Global::STAGE = &platform::NativeStage::instance();
  // Must be read before prepareFonts, which replaces the root.
  previousRoot_ = platform::fs::AppDir::root();
  prepareFonts();
  auto& am = core::Global::assetManager();
  // The shared manager keeps its textures between tests, so only names it lacks are added.
  for (const auto& s : textureSpecs())
    if (!am.getTexture(s.name)) am.addTexture(s.name, testsupport::solidTexture(s.w, s.h, s.rgb));
  studentAssets = std::make_unique<platform::assets::AssetManager>();
  studentAssets->addTexture("recordBg", testsupport::solidTexture(20, 20, 0xB0A080));
  studentAssets->addTexture("list_line", testsupport::solidTexture(500, 4, 0x604020));
  // The service borrows a raw pointer; the fixture stays the owner.
  modules::common::services::studentAssets = studentAssets.get();
  stage = std::make_shared<platform::Stage>();
  root = std::make_shared<core::Main3D>();
  // The root becomes child 0 of the stage, which the gallery relies on when it clears everything
  // after it.
  stage->addChild(root);
  // A first pass at time 0, so that the next frames measure their time from here.
  platform::Loop::instance().pass();
}

void Kit1Test::TearDown() {
  layers.removeAlertAllChild();
  if (stage) stage->removeChildren(0, -1, true);
  frames(3);  // dead entries leave the loop and the juggler
  // The borrowed pointer is cleared before its owner lets the manager go, so it does not dangle.
  modules::common::services::studentAssets = nullptr;
  studentAssets.reset();
  platform::fs::AppDir::setRoot(previousRoot_);
  // Comes last, since the frames above still need the virtual clock.
  VirtualTimeTest::TearDown();
}

// The object is captured by reference and must outlive the listener. A touch event that holds no
// touch on this object is passed over, and so are phases other than the three named.
void TouchLog::listen(platform::DisplayObject& o) {
  o.addEventListener(platform::TouchEvent::TOUCH, platform::EventListener::bound(this, "log", [this, &o](platform::Event& e) {
                       const auto* te = platform::TouchEvent::cast(e);
                       const platform::Touch* t = te ? te->getTouch(&o) : nullptr;
                       if (!t) return;
                       switch (t->phase) {
                         case platform::TouchPhase::Began: phases.push_back("began"); break;
                         case platform::TouchPhase::Moved: phases.push_back("moved"); break;
                         case platform::TouchPhase::Ended: phases.push_back("ended"); break;
                         default: break;
                       }
                     }));
}

int TouchLog::count(const std::string& phase) const {
  return static_cast<int>(std::count(phases.begin(), phases.end(), phase));
}

void EventLog::listen(platform::EventDispatcher& d, const std::string& type) {
  // The type is part of the key, so one log can listen for several types under separate keys;
  // count then tells them apart.
  d.addEventListener(type, platform::EventListener::bound(this, "log" + type, [this](platform::Event& e) {
                       types.push_back(e.type());
                     }));
}

int EventLog::count(const std::string& type) const {
  return static_cast<int>(std::count(types.begin(), types.end(), type));
}

}  // namespace kit1
