// Both editions' start-up over a small app directory, on the virtual clock, with the real asset
// manager, loaders, module manager and loading bar.
#include <gtest/gtest.h>

#include <fstream>

#include "core/BGLoadingManager.h"
#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/Layer3DManager.h"
#include "core/MessageManager.h"
#include "core/Module.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/ResourceManager.h"
#include "core/SoundManager.h"
#include "modules/loadingbar/LoadingBar.h"
#include "platform/assets/Fetcher.h"
#include "platform/audio/AudioEngine.h"
#include "platform/device/Analytics.h"
#include "platform/device/Device.h"
#include "platform/package/Package.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/NativeStage.h"
#include "platform/settings/Settings.h"
#include "platform/text/Fonts.h"
#include "platform/texture/AtfContainer.h"
#include "shell/AndroidOrca.h"
#include "shell/Test99.h"
#include "support/assets/TempAppDir.h"
#include "support/audio/RecordingAudio.h"
#include "support/display/RenderFixture.h"
#include "support/runtime/VirtualTime.h"

using core::Global;
using core::ModuleManager;
using platform::Value;

namespace {

// Modules that only record that they were opened (the real ones come with their screens).
class Recorder : public core::Module {
 public:
  explicit Recorder(std::string name) : Module(std::move(name)) {}
  // Opening finishes inside this one call: the name is recorded, the arguments are kept and
  // resLoadCallback(1) is called at once, with no loading of its own in between.
  void preResLoad(const Value& args) override {
    opened().push_back(_moduleName);
    _moduleArgs = args;
    resLoadCallback(1);
  }
  // One list shared by all recorders, so it shows the order in which different modules were
  // opened. It outlives a test, which is why SetUp clears it.
  static std::vector<std::string>& opened() {
    static std::vector<std::string> o;
    return o;
  }
};

// The constructor adds the listener, so an instance has to be made after SetUp, which removes all
// listeners, and before the start-up whose message it is to catch.
struct BusLog : platform::HasLife {
  std::vector<std::string> ids;
  void on82000(const platform::Args&) { ids.push_back("82000"); }
  BusLog() { core::MessageManager::addListener("82000", core::MsgFunc(this, &BusLog::on82000)); }
};

// A small table with the awkward cases in it: a path with line breaks around it, an .atf file
// typed "png", two entries with the id 12, and two groups named Start. Common2 has five entries,
// so the two with id 12 are at index 3 and 4.
const char* kResPath = R"(<?xml version="1.0" encoding="utf-8"?>
<root>
  <Module name="Common2">
    <res id="1" type="jpg">./Resource/bgImg/bg_public.png</res>
    <res id="3" type="atf">
      ./atf_a/common/global.atf
    </res>
    <res id="7" type="png">./atf_a/common/skill.atf</res>
    <res id="12" type="dat">./atf_a/item/itemOrgiWH.json</res>
    <res id="12" type="dat">./atf_a/headImg/headOrgiWH.json</res>
  </Module>
  <Module name="Start"><res id="1" type="png">./Resource/old.png</res></Module>
  <Module name="Start"><res id="1" type="png">./Resource/start.png</res></Module>
</root>)";

// Gives each test a clean set of managers and a pack writer. A test writes its pack, creates a
// shell, usually starts it, then steps frames and looks at the managers, the recorded modules and
// the loading bar. The managers are process-wide, so whatever one test leaves in them would be
// seen by the next; SetUp and TearDown both reset them.
class Startup : public testsupport::VirtualTimeTest {
 protected:
  void SetUp() override {
    VirtualTimeTest::SetUp();
    audio = testsupport::RecordingAudio::install();
    platform::assets::Fetcher::install(nullptr);
    ModuleManager::reset();
    core::MessageManager::removeAll();
    core::ResourceManager::reset();
    core::BGLoadingManager::getInstance().reset();
    Global::MODULE_RES_LIST.clear();
    Global::assetManager().purge();
    Global::assetManager().waitMsgEvent.clear();
    core::Layer3DManager::getInstance().removeAlertAllChild();
    core::ModuleName::resetVariables();
    platform::device::Analytics::instance().reset();
    platform::NativeStage::instance().setActive(true);
    Recorder::opened().clear();
    // The shell's table adds its own screens to these.
    registerRecorders({core::ModuleName::DROP, core::ModuleName::START, "qvstart.QVStart"});
  }
  // The shell is destroyed first, while the managers it worked with are still filled, and the base
  // class is torn down last, the reverse of SetUp. Clearing the settings keeps the analytics key
  // of the store test from reaching later tests.
  void TearDown() override {
    shell.reset();
    ModuleManager::reset();
    core::MessageManager::removeAll();
    core::ResourceManager::reset();
    Global::MODULE_RES_LIST.clear();
    Global::assetManager().purge();
    core::ModuleName::resetVariables();
    platform::NativeStage::instance().setActive(true);
    platform::Settings::instance().clear();
    VirtualTimeTest::TearDown();
  }

  // With withResPath false only Data/ResPath.xml is left out, so a test can run without a table or
  // write its own in that place.
  void writePack(const testsupport::TempAppDir& dir, bool withResPath = true) {
    if (withResPath) dir.write("Data/ResPath.xml", std::string(kResPath));
    dir.write("Resource/loading/loading.png", testsupport::makePng(64, 64, 0xFFFFFFFF));
    dir.write("Resource/bgImg/bg_public.png", testsupport::makePng(8, 8, 0x202020FF));
    // One wrapped 16 by 16 picture serves as both .atf files; the tests tell them apart by name,
    // not by content.
    auto atf = platform::atf::wrap(testsupport::makePng(16, 16, 0xFF0000FF));
    dir.write("atf_a/common/global.atf", atf);
    dir.write("atf_a/common/skill.atf", atf);
    dir.write("atf_a/item/itemOrgiWH.json", std::string(R"({"item1":{"w":80,"h":80}})"));
    dir.write("atf_a/headImg/headOrgiWH.json", std::string(R"({"h1":{"w":90,"h":90}})"));
    platform::package::PackageWriter fight("fight");
    fight.definition("hit", "sound", testsupport::makeWav(50));
    dir.write("Resource/fight/fight.pkg", fight.write());
  }
  // The factory runs long after this loop has ended, so it captures its own copy of the name and
  // not the loop variable.
  void registerRecorders(std::initializer_list<const char*> names) {
    for (const char* n : names) {
      std::string name = n;
      ModuleManager::registerModuleFactory(name, [name] { return core::Module::create<Recorder>(name); });
    }
  }
  // Steps a fixed number of frames instead of waiting for a condition. If start-up comes to need
  // more than 20, the checks after this call fail although nothing hangs.
  void runUntilCommon(int frames = 20) {
    for (int i = 0; i < frames; ++i) frame();
  }
  // Gives null when there is no loading bar or the module under that name is of another type, so
  // callers have to test the result before using it.
  std::shared_ptr<modules::loadingbar::LoadingBar> bar() {
    return std::dynamic_pointer_cast<modules::loadingbar::LoadingBar>(
        ModuleManager::getModule(core::ModuleName::LOADINGBAR, false));
  }

  std::shared_ptr<testsupport::RecordingAudio> audio;
  // Held by the fixture and not by the test body, so TearDown can destroy it before the managers
  // are reset, even when a failed ASSERT has left the body early.
  std::unique_ptr<shell::AppShell> shell;
};

TEST_F(Startup, DefaultEditionRunsItsStepsInOrder) {
  testsupport::TempAppDir dir("startup-default");
  writePack(dir);
  // Made before the shell, so a message sent at any point of the start-up is counted.
  BusLog bus;
  shell = shell::Test99::create();
  // Already true after create(), before start() is called.
  EXPECT_TRUE(platform::device::Device::awake());
  shell->start(nullptr);
  EXPECT_FALSE(platform::Renderer::restoresLostTextures());  // only the store edition asks
  // The groups are read when the root exists; a later group of the same name replaces the earlier.
  ASSERT_EQ(Global::MODULE_RES_LIST.count("Common2"), 1u);
  EXPECT_EQ(Global::MODULE_RES_LIST["Start"][0].path, "./Resource/start.png");
  const auto& common = Global::MODULE_RES_LIST["Common2"];
  ASSERT_EQ(common.size(), 5u);
  // The XML has line breaks and spaces around this path; they must be gone, or the file would not
  // be found.
  EXPECT_EQ(common[1].path, "./atf_a/common/global.atf");
  // An entry's id is the group name, an underscore and the number in the table: "Common2" and "12"
  // give "Common2_12". Two entries with the same id are both kept, while two groups with the same
  // name are not.
  EXPECT_EQ(common[3].id, "Common2_12");
  EXPECT_EQ(common[4].id, "Common2_12");
  EXPECT_TRUE(shell->rendering());

  // The first show of the bar: spinner, no text, transparent veil.
  frame();
  // The pointer is kept for the rest of the test, so the same bar can be asked again once loading
  // is over.
  auto b = bar();
  ASSERT_TRUE(b);
  EXPECT_TRUE(b->isShow());
  EXPECT_TRUE(b->spinner()->texture());
  EXPECT_FALSE(b->label()->visible());
  EXPECT_DOUBLE_EQ(core::Layer3DManager::getInstance().alertVeil()->alpha(), 0);
  // Only the "atf"-typed entry is awaited; the "png"-typed compressed texture loads plainly.
  EXPECT_EQ(Global::assetManager().waitList(), std::vector<std::string>{"global"});
  // The message that is due when the awaited textures are in. The bus log further down shows that
  // it went out exactly once.
  EXPECT_EQ(Global::assetManager().waitMsgEvent, "82000");

  runUntilCommon();
  // The order matters here: the drop module is opened before the start module, and the start
  // module is the current one at the end.
  EXPECT_EQ(Recorder::opened(), (std::vector<std::string>{"drop.Drop", "start.Start"}));
  EXPECT_EQ(ModuleManager::getCurrentModule()->Name(), "start.Start");
  EXPECT_FALSE(b->isShow());
  EXPECT_EQ(bus.ids, std::vector<std::string>{"82000"});
  // Both entries of one id loaded.
  EXPECT_TRUE(Global::assetManager().getObject("itemOrgiWH").isObject());
  EXPECT_TRUE(Global::assetManager().getObject("headOrgiWH").isObject());
  // Assets are looked up by file name without folder and extension, so ./atf_a/common/skill.atf is
  // found as "skill".
  EXPECT_TRUE(Global::assetManager().getTexture("skill"));
  // The fight package is stored with its sounds.
  EXPECT_EQ(core::ResourceManager::RES_TYPE["Fight_1"], "pkg");
  EXPECT_TRUE(core::ResourceManager::getReourece("Fight_1", "hit").definition);
}

// A missing table does not stop the start-up: the list stays empty, nothing is awaited, and the
// same two modules open in the same order.
TEST_F(Startup, WithoutResPathEveryModuleOpensWithNoResources) {
  testsupport::TempAppDir dir("startup-nores");
  writePack(dir, false);
  shell = shell::Test99::create();
  shell->start(nullptr);
  EXPECT_TRUE(Global::MODULE_RES_LIST.empty());
  runUntilCommon();
  EXPECT_EQ(Recorder::opened(), (std::vector<std::string>{"drop.Drop", "start.Start"}));
  EXPECT_FALSE(Global::assetManager().hasWaitRes());
}

TEST_F(Startup, MalformedResPathGivesNoGroups) {
  testsupport::TempAppDir dir("startup-badxml");
  writePack(dir, false);
  // The text breaks off inside a tag. The Common2 group that had already been opened must not be
  // left behind half read.
  dir.write("Data/ResPath.xml", std::string("<root><Module name=\"Common2\"><res"));
  shell = shell::Test99::create();
  shell->start(nullptr);
  // No frame is run first, because the table is read within start().
  EXPECT_TRUE(Global::MODULE_RES_LIST.empty());
}

TEST_F(Startup, DeactivationStopsRenderingAndSoundActivationRestoresBoth) {
  testsupport::TempAppDir dir("startup-activation");
  writePack(dir);
  shell = shell::Test99::create();
  shell->start(nullptr);
  auto& native = platform::NativeStage::instance();
  auto& engine = platform::audio::AudioEngine::instance();
  // The checks follow without a frame in between, so the shell has to react while setActive() is
  // still running.
  native.setActive(false);
  EXPECT_FALSE(shell->rendering());
  EXPECT_DOUBLE_EQ(engine.masterVolume(), 0);
  native.setActive(true);
  EXPECT_TRUE(shell->rendering());
  EXPECT_DOUBLE_EQ(engine.masterVolume(), 1);
  // A second activation without a deactivation does nothing.
  engine.setMasterVolume(0.3);
  native.activate().dispatch();
  EXPECT_DOUBLE_EQ(engine.masterVolume(), 0.3);
}

TEST_F(Startup, FontPackageRegistersTheGameFace) {
  std::ifstream in("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", std::ios::binary);
  if (!in) GTEST_SKIP() << "no CJK face installed";
  platform::Bytes ttf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  testsupport::TempAppDir dir("startup-font");
  writePack(dir);
  platform::package::PackageWriter fonts("fonts");
  fonts.member("lishu_fonts", "font", ttf);
  dir.write("Resource/font/fonts.pkg", fonts.write());
  // The font registry is process-wide. Dropping the face first makes sure that finding it later is
  // the work of this shell.
  platform::text::Fonts::instance().unregister("lishu_fonts");
  shell = shell::Test99::create();
  // start() is not called: creating the shell and stepping three frames is enough to have the font
  // package loaded.
  frames(3);
  EXPECT_TRUE(platform::text::Fonts::instance().has("lishu_fonts"));
}

TEST_F(Startup, BackKeyIsEscape) {
  testsupport::TempAppDir dir("startup-back");
  writePack(dir);
  int presses = 0;
  // The handler is static and refers to the local counter, so it must be set back to null before
  // this test returns. There is no ASSERT in between that could skip that.
  shell::AppShell::backKeyHandler = [&] { ++presses; };
  shell = shell::Test99::create();
  // Escape and the Android back key each count once and the letter key does not, which gives 2.
  for (int code : {int(SDLK_ESCAPE), int(SDLK_AC_BACK), int(SDLK_a)}) {
    platform::KeyEvent e{code};
    platform::NativeStage::instance().dispatchKeyDown(e);
  }
  EXPECT_EQ(presses, 2);
  shell::AppShell::backKeyHandler = nullptr;
}

TEST_F(Startup, StoreEditionPointsTheStoreScreensFirstAndPausesAnalyticsInTheBackground) {
  testsupport::TempAppDir dir("startup-store");
  writePack(dir);
  // Stored before the shell is created, so the key is there whenever the start-up reads it.
  platform::Settings::instance().set(shell::AndroidOrca::kAnalyticsKeySetting, "0123456789abcdef01234567");
  auto store = shell::AndroidOrca::create();
  // The module names are switched within create(), before any module exists. They are shared
  // variables, and resetVariables() in SetUp and TearDown puts them back for the other tests.
  EXPECT_EQ(core::ModuleName::RECHARGE, "qvrecharge.QVRecharge");
  EXPECT_EQ(core::ModuleName::CARD, "qvcard.QVCard");
  EXPECT_TRUE(ModuleManager::modules().empty());
  ASSERT_TRUE(store->splashScreen());
  EXPECT_TRUE(store->splashScreen()->parent());
  // The fixture holds the shell by its base type, so this pointer keeps the store edition's own
  // methods within reach. It is valid only as long as the fixture owns the shell.
  auto* raw = store.get();
  shell = std::move(store);
  shell->start(nullptr);
  EXPECT_TRUE(raw->restoresGpuContext());
  EXPECT_TRUE(platform::Renderer::restoresLostTextures());  // told before the GPU stage
  // The splash screen object is still there after start(), but it has been taken off its parent.
  EXPECT_FALSE(raw->splashScreen()->parent());
  runUntilCommon();
  // The second module is qvstart.QVStart here and start.Start in the default edition, which is why
  // SetUp registers recorders for both.
  EXPECT_EQ(Recorder::opened(), (std::vector<std::string>{"drop.Drop", "qvstart.QVStart"}));
  auto& analytics = platform::device::Analytics::instance();
  EXPECT_TRUE(analytics.keyEquals("0123456789abcdef01234567"));
  EXPECT_EQ(analytics.channel(), "Orca");
  frame();
  EXPECT_TRUE(analytics.initialised());
  EXPECT_EQ(analytics.calls().back(), "resume");  // on "status_init"
  platform::NativeStage::instance().setActive(false);
  EXPECT_TRUE(analytics.paused());
  platform::NativeStage::instance().setActive(true);
  EXPECT_FALSE(analytics.paused());
}

}  // namespace

namespace {

TEST_F(Startup, ViewportRuleAppliedToTheScreen) {
  testsupport::TempAppDir dir("startup-viewport");
  writePack(dir);
  testsupport::RenderFixture render(600, 800);
  ASSERT_TRUE(render.ok());
  shell = shell::Test99::create();
  shell->start(&render.renderer());
  // The 640 by 960 stage is scaled to fit the height: 800 / 960 = 0.8333, so the width is 640 *
  // 0.8333 = 533.33. The rest, 600 - 533.33 = 66.67, is split between both sides, and the left
  // margin of 33.33 comes out as the whole number 33.
  const auto v = render.renderer().viewport();
  EXPECT_DOUBLE_EQ(v.x, 33);
  EXPECT_DOUBLE_EQ(v.y, 0);
  EXPECT_NEAR(v.width, 533.33, 0.01);
  EXPECT_DOUBLE_EQ(v.height, 800);
  // The stage keeps its own size whatever the window is; only the viewport is scaled.
  EXPECT_DOUBLE_EQ(shell->stage3D()->stageWidth(), 640);
  EXPECT_DOUBLE_EQ(shell->stage3D()->stageHeight(), 960);
}

}  // namespace
