/*
 * Sets up and drives the sect screens for tests that share one static log. SetUp builds on the HUD
 * fixture, clears state left by an earlier test, registers real and stub modules, fills in
 * placeholder pictures and only then shows the HUD. Tests then open a screen with openSide() or
 * openStudent(), reach its view through the accessors, and wait by pumping until a request count
 * or a bus event arrives. The loading bar and the signal listener both append to the log, which
 * keeps their relative order. TearDown destroys the hosts before it takes the listener and stubs
 * away.
 */
#include "support/sect/SectFixture.h"

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/MessageManager.h"
#include "data/DataManager.h"
#include "events/ModuleMsgEvent.h"
#include "modules/common/StudentServices.h"
#include "modules/guide/Guide29.h"
#include "modules/home/FeatureHooks.h"
#include "platform/runtime/Random.h"
#include "platform/value/Json.h"
#include "support/data/BusRecorder.h"
#include "support/display/RenderFixture.h"
#include "support/home/StubModules.h"
#include "support/net/Loopback.h"

namespace testsupport {

using core::ModuleManager;
using core::ModuleName;
using platform::Value;

namespace {

struct Art {
  const char* name;
  int w, h;
};

// Names the manager already holds are skipped, so fillArt() can run again before each screen is
// opened without replacing a picture. One colour serves the whole group.
void fill(platform::assets::AssetManager& am, std::initializer_list<Art> art, std::uint32_t rgb) {
  for (const auto& a : art)
    if (!am.getTexture(a.name)) am.addTexture(a.name, solidTexture(a.w, a.h, rgb));
}

// The function object is a static so that TearDown removes the very one SetUp added; building a
// new one on each call would give the two calls different objects.
core::MsgFunc signalLogger() {
  static const core::MsgFunc f = core::MsgFunc::anonymous([](const platform::Args&) { SectTest::log.push_back("83005"); });
  return f;
}

}  // namespace

// The base call comes first, so anything logged while the bar is being shown stands before
// "bar.show".
void LoggingBar::show() {
  core::Module::show();
  SectTest::log.push_back("bar.show");
}

void LoggingBar::hide() {
  core::Module::hide();
  SectTest::log.push_back("bar.hide");
}

// Each group goes to the manager its screen reads from. Short names such as "1" to "10" therefore
// stay within the student module's manager, and sizes matter because layout and hit areas can
// follow them: "sideBg" at 640 x 960 covers the whole design space.
void SectTest::fillArt() {
  fill(modules::side::Side::assetManager(),
       {{"sideBg", 640, 960},  {"sideBtn", 140, 56},   {"sideBtnOn", 140, 56},  {"apprenBtn", 140, 56},
        {"apprenBtnOn", 140, 56}, {"learnBtn", 140, 56}, {"learnBtnOn", 140, 56}, {"swapBtn", 140, 56},
        {"swapBtnOn", 140, 56}, {"s1", 80, 80},        {"s2", 80, 80},         {"s3", 80, 80},
        {"changeBtn", 100, 50}, {"sideTitle1", 200, 40}, {"sideTitle2", 200, 40}, {"swapBg", 600, 500}},
       0x5A3A2A);
  fill(modules::sideJoin::SideJoin::assetManager(),
       {{"sideJoinBg", 640, 860}, {"camp1", 360, 340}, {"camp2", 360, 340}, {"sideJoinMid", 640, 40},
        {"joinBtn1", 50, 200}, {"joinBtn2", 50, 200}, {"choseLight", 380, 360}},
       0x3A5A2A);
  fill(modules::student::Student::assetManager(),
       {{"1", 100, 70}, {"2", 100, 70}, {"3", 100, 70}, {"4", 100, 70}, {"5", 100, 70}, {"6", 100, 70},
        {"7", 100, 70}, {"8", 100, 70}, {"9", 100, 70}, {"10", 100, 70}, {"light", 80, 12},
        {"bg_studentStatus", 640, 530}, {"recordBtn", 100, 50}, {"statusBtn", 100, 50}, {"list_line", 540, 2},
        {"recordBg", 543, 126}},
       0x2A3A5A);
  fill(core::Global::assetManager(),
       {{"buttomBg2", 640, 80}, {"heroNull", 100, 100}, {"heroBoxBg", 80, 80}, {"globalBtn2", 120, 56}, {"closeBtn", 56, 56}},
       0x404040);
}

void SectTest::SetUp() {
  HudTest::SetUp();
  // A fatal assertion in the base SetUp returns only from that function, so without this check the
  // rest would run on a half-built fixture.
  if (HasFatalFailure()) return;
  // The log, the battle flag and the constructed counter are statics that outlive a test object;
  // left alone, one test's values would leak into the next in the same process.
  log.clear();
  ShowableFight::showing = false;
  modules::guide::Guide29::constructed = 0;
  StubModules::reset();
  modules::side::Side::registerFactory();
  modules::sideJoin::SideJoin::registerFactory();
  modules::student::Student::registerFactory();
  modules::studentStatus::StudentStatus::registerFactory();
  StubModules::registerNames({ModuleName::SIDE_INFO, ModuleName::SIDE_LEARN, ModuleName::SIDE_SWAP,
                              ModuleName::STUDENT_LOOT, ModuleName::STUDENT_SAVE, ModuleName::STUDENT_LEARN,
                              ModuleName::STUDENT_REBEL, ModuleName::STUDENT_TALK, ModuleName::STUDENT_OUT,
                              ModuleName::STUDENT_TEACH, ModuleName::HOME});
  // The shown state is a static of the class, not of the module made here, so a test can set it
  // before the factory has run.
  ModuleManager::registerModuleFactory(ModuleName::FIGHT, [] { return core::Module::create<ShowableFight>(); });
  ModuleManager::registerModuleFactory(ModuleName::LOADINGBAR, [] { return core::Module::create<LoggingBar>(); });
  core::MessageManager::addListener(events::ModuleMsgEvent::MODULE_SIDE_TIPS_DESTROY, signalLogger());
  // Pictures go in before the HUD is shown, so the first frame already finds them.
  fillArt();
  showHud();
}

// A host the test never opened gives a null pointer and is passed over. The listener goes after
// the hosts, so a signal sent while they are destroyed still has its receiver.
void SectTest::TearDown() {
  if (auto s = ModuleManager::getModule(ModuleName::SIDE, false)) s->destroy();
  if (auto s = ModuleManager::getModule(ModuleName::STUDENT, false)) s->destroy();
  if (auto s = ModuleManager::getModule(ModuleName::STUDENT_STATUS, false)) s->destroy();
  core::MessageManager::removeListener(events::ModuleMsgEvent::MODULE_SIDE_TIPS_DESTROY, signalLogger());
  modules::home::FeatureHooks::reset();
  StubModules::reset();
  HudTest::TearDown();
}

void SectTest::setCamp(const Value& camp) { data::DataManager::getData("role_data").set("faction", camp); }

void SectTest::openSide() {
  fillArt();
  ModuleManager::switchModule(ModuleName::SIDE);
  frame();
}

std::shared_ptr<modules::side::Side> SectTest::side() const {
  return std::dynamic_pointer_cast<modules::side::Side>(ModuleManager::getModule(ModuleName::SIDE, false));
}

std::shared_ptr<modules::side::SideUI> SectTest::sideUI() const {
  auto s = side();
  return s ? s->_sideUI : nullptr;
}

std::shared_ptr<modules::sideJoin::SideJoinUI> SectTest::joinUI() const {
  auto m = std::dynamic_pointer_cast<modules::sideJoin::SideJoin>(ModuleManager::getModule(ModuleName::SIDE_JOIN, false));
  return m ? m->view() : nullptr;
}

std::shared_ptr<modules::student::StudentUI> SectTest::studentUI() const {
  auto m = std::dynamic_pointer_cast<modules::student::Student>(ModuleManager::getModule(ModuleName::STUDENT, false));
  return m ? m->view() : nullptr;
}

std::shared_ptr<modules::studentStatus::StudentStatusUI> SectTest::statusUI() const {
  auto m = std::dynamic_pointer_cast<modules::studentStatus::StudentStatus>(
      ModuleManager::getModule(ModuleName::STUDENT_STATUS, false));
  return m ? m->view() : nullptr;
}

void SectTest::openStudent() {
  fillArt();
  // The recorder has to exist before the module is entered, or a status event sent during
  // enterModule() or the first frame would be missed and the wait would time out. The assertion
  // below leaves only this helper, so the calling test goes on after a failure unless it checks
  // for one.
  BusRecorder rec({events::ModuleMsgEvent::STUDENT_STATUS});
  ModuleManager::enterModule(ModuleName::STUDENT);
  frame();
  ASSERT_TRUE(pumpUntil([&] { return rec.count(events::ModuleMsgEvent::STUDENT_STATUS) > 0; }))
      << "no status after the identity";
}

bool SectTest::waitRequests(const std::string& replyId, int n) {
  // n is compared with the running total, not with new requests: to wait for one more after two
  // were seen, pass 3.
  return pumpUntil([&] { return requestsOf(replyId) >= n; });
}

bool SectTest::waitReply(const std::string& replyId, const std::function<void()>& action) {
  // Recording starts before the action, so a reply that arrives while the action is still running
  // counts, and replies from before this call do not.
  BusRecorder rec({replyId});
  action();
  return pumpUntil([&] { return rec.count(replyId) > 0; });
}

void SectTest::queue(const std::string& id, const std::string& body) { (*server)->queueReply(id, body); }

std::vector<std::string> SectTest::opened() { return StubModules::openedNames(); }

}  // namespace testsupport
