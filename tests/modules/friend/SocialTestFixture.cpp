#include "modules/friend/SocialTestFixture.h"

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/RouteWait.h"
#include "data/DataManager.h"
#include "modules/common/KitSupport.h"
#include "modules/home/FeatureHooks.h"
#include "support/data/BusRecorder.h"
#include "support/display/RenderFixture.h"
#include "support/home/StubModules.h"

namespace testsupport {

using core::ModuleManager;
using core::ModuleName;
using platform::Value;

namespace {
// Names that already have a texture are skipped, so repeated calls add just what is missing and do
// not replace art that is still there.
void fill(platform::assets::AssetManager& am, std::initializer_list<const char*> names, int w, int h,
          std::uint32_t rgb = 0x406080) {
  for (const char* n : names)
    if (!am.getTexture(n)) am.addTexture(n, solidTexture(w, h, rgb));
}
}  // namespace

void SocialTest::fillSocialArt() {
  fill(modules::friend_::Friend::assetManager(), {"chatBtn"}, 60, 50);
  fill(modules::friend_::Friend::assetManager(), {"inputBg"}, 400, 60);
  auto& task = modules::task::Task::assetManager();
  fill(task, {"taskBg"}, 600, 140, 0x5A4A3A);
  fill(task, {"prizeBg"}, 600, 80, 0x3A4A5A);
  fill(task, {"goBtn"}, 110, 50);
  fill(task, {"doneStamp", "reachStamp"}, 60, 60, 0xC02020);
  fill(task, {"tierPlate"}, 100, 28);
  fill(task, {"tierMarker"}, 40, 20);
  fill(task, {"taskIco1", "taskIco2", "taskIco3", "taskIco4"}, 90, 90);
  auto& am = core::Global::assetManager();
  fill(am, {"navBtn0", "navBtn1"}, 130, 52);
  fill(am, {"globalBtn1"}, 180, 70);
  fill(am, {"windowCloseBtn"}, 60, 60);
  fill(am, {"h1", "h2", "h3"}, 100, 100, 0x9A7A5A);
  fill(am, {"item239", "item1001", "item2001", "item6001", "item6002", "item6003"}, 90, 90);
}

void SocialTest::SetUp() {
  SectTest::SetUp();
  // A fatal failure in the base SetUp returns from that function alone; without this check the
  // setup would go on with a half-built fixture.
  if (HasFatalFailure()) return;
  StubModules::registerNames({ModuleName::OTHER, ModuleName::BUDDHIST, ModuleName::FUBEN, ModuleName::BIWUCHANG,
                              ModuleName::HERO_TEMPLE, ModuleName::EQUIP, ModuleName::HERO, ModuleName::HOCK,
                              ModuleName::ROLE_INFO, ModuleName::LOTTERY, ModuleName::HERO_BOOK});
  modules::friend_::Friend::registerFactory();
  modules::task::Task::registerFactory();
  modules::friend_::FriendUI::PAGE = 0;
  // The sink captures this, so TearDown has to take it out before the fixture object dies.
  modules::common::kit::setToastSink([this](const std::string& m) { toasts.push_back(m); });
  fillSocialArt();
}

void SocialTest::TearDown() {
  core::RouteWait::cancel();
  for (const char* name : {ModuleName::FRIEND, ModuleName::TASK})
    if (auto m = ModuleManager::getModule(name, false)) m->destroy();
  // A module may have been opened twice or destroyed during the test; the lookup then finds
  // nothing and the entry is passed over.
  for (const auto& [name, args] : StubModules::opened)
    if (auto m = ModuleManager::getModule(name, false)) m->destroy();
  modules::common::kit::setToastSink(nullptr);
  modules::friend_::FriendUI::PAGE = 0;
  SectTest::TearDown();
}

// The modules purge their managers when destroyed: the art goes in again at each opening.
void SocialTest::openFriend() {
  fillSocialArt();
  BusRecorder rec({"07030"});
  ModuleManager::switchModule(ModuleName::FRIEND);
  ASSERT_TRUE(pumpUntil([&] { return rec.count("07030") > 0 && friendUI(); }));
  frame();
}

// The recorder is made before the switch so that a reply during it is counted. Both the reply and
// the view are awaited, and one more frame lets the screen draw.
void SocialTest::openTask() {
  fillSocialArt();
  BusRecorder rec({"07050"});
  ModuleManager::switchModule(ModuleName::TASK);
  ASSERT_TRUE(pumpUntil([&] { return rec.count("07050") > 0 && taskUI(); }));
  frame();
}

// Gives null when the module does not exist, so callers can also use it to ask whether the screen
// is open.
std::shared_ptr<modules::friend_::FriendUI> SocialTest::friendUI() const {
  auto m = std::dynamic_pointer_cast<modules::friend_::Friend>(ModuleManager::getModule(ModuleName::FRIEND, false));
  return m ? m->view() : nullptr;
}

std::shared_ptr<modules::task::TaskUI> SocialTest::taskUI() const {
  auto m = std::dynamic_pointer_cast<modules::task::Task>(ModuleManager::getModule(ModuleName::TASK, false));
  return m ? m->view() : nullptr;
}

std::vector<Value> SocialTest::sent(int mod, int act) const {
  std::vector<Value> out;
  // An entry must match both numbers: message 07033 is found with mod 7 and act 33. The order of
  // the log is kept, so back() is the latest.
  for (const auto& e : (*server)->log().snapshot())
    if (e.kind == standin::LogEntry::Kind::Request && e.mod == mod && e.act == act) out.push_back(e.request);
  return out;
}

void SocialTest::setRole(const Value& changes) {
  Value role = data::DataManager::getData("role_data");
  // Fields are merged one by one; those not named in the changes keep their values.
  for (const auto& [k, v] : changes.members()) role.set(k, v);
}

std::string SocialTest::currentModule() const {
  auto m = ModuleManager::getCurrentModule();
  return m ? m->Name() : std::string();
}

void SocialTest::press(const platform::DisplayObjectPtr& o) {
  tapOn(o);
  // The frames after the tap let a second press on the same button count as well.
  frame(400);
}

}  // namespace testsupport
