/*
 * Registers the real loot, save and rebel modules over the sect bench, gives the two asset stores
 * plain-coloured textures, and destroys the modules again after each test. A test enters a page
 * through ModuleManager, then looks at its view, the toasts and the requests the server logged.
 * The view getters return null when the module is absent or of another type. SectTest::SetUp has
 * to succeed before the rest is built on it.
 */
#include "RebelFixture.h"

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "modules/common/PublicMsgBox.h"
#include "modules/common/SectNet.h"
#include "modules/common/StudentServices.h"
#include "support/display/RenderFixture.h"
#include "support/hud/Toasts.h"
#include "support/net/Loopback.h"

namespace testsupport {

using core::ModuleManager;
using core::ModuleName;
using platform::Value;

void RebelTest::SetUp() {
  SectTest::SetUp();
  // A failed ASSERT in the base SetUp returns from that function alone, so without this check the
  // registrations would run on a half-built bench.
  if (HasFatalFailure()) return;
  modules::studentLoot::StudentLoot::registerFactory();
  modules::studentSave::StudentSave::registerFactory();
  modules::studentRebel::StudentRebel::registerFactory();
  ModuleManager::registerModuleFactory(ModuleName::OTHER,
                                       [] { return core::Module::create<RecordingModule>(ModuleName::OTHER); });
  // A global pointer to the Student module's store. It is set before a page can open and cleared
  // last in TearDown, after the modules are destroyed.
  modules::common::services::studentAssets = &modules::student::Student::assetManager();
  auto& host = modules::student::Student::assetManager();
  for (const char* n : {"pro1", "pro2", "pro3"})
    if (!host.getTexture(n)) host.addTexture(n, solidTexture(120, 120, 0x7A2A2A));
  if (!host.getTexture("bg_studentRebel")) host.addTexture("bg_studentRebel", solidTexture(640, 530, 0x2A2A5A));
  auto& shared = core::Global::assetManager();
  for (const char* n : {"navBtn0", "navBtn1"})
    if (!shared.getTexture(n)) shared.addTexture(n, solidTexture(150, 50, 0x606060));
  if (!shared.getTexture("navBg")) shared.addTexture("navBg", solidTexture(640, 40, 0x303030));
  for (const char* n : {"h101", "h102", "h103", "smBorder1", "smBorder2", "smBorder3", "smBorder4", "smBorder5"})
    if (!shared.getTexture(n)) shared.addTexture(n, solidTexture(80, 80, 0x8A6A4A));
  if (!shared.getTexture("globalBtn1")) shared.addTexture("globalBtn1", solidTexture(120, 56, 0x505050));
}

void RebelTest::TearDown() {
  for (const char* n : {ModuleName::STUDENT_LOOT, ModuleName::STUDENT_SAVE, ModuleName::STUDENT_REBEL, ModuleName::OTHER})
    if (auto m = ModuleManager::getModule(n, false)) m->destroy();
  SectTest::TearDown();
  modules::common::services::studentAssets = nullptr;
}

void RebelTest::openPage(const char* name, const std::string& replyId, const Value& arg) {
  // A failed ASSERT leaves this helper and not the test, so a caller that goes on to use the view
  // should expect it to be null.
  ASSERT_TRUE(waitReply(replyId, [&] { ModuleManager::enterModule(name, arg); })) << name;
  frame();
}

std::shared_ptr<modules::studentLoot::StudentLootUI> RebelTest::lootUI() const {
  auto m = std::dynamic_pointer_cast<modules::studentLoot::StudentLoot>(
      ModuleManager::getModule(ModuleName::STUDENT_LOOT, false));
  return m ? m->view() : nullptr;
}

std::shared_ptr<modules::studentSave::StudentSaveUI> RebelTest::saveUI() const {
  auto m = std::dynamic_pointer_cast<modules::studentSave::StudentSave>(
      ModuleManager::getModule(ModuleName::STUDENT_SAVE, false));
  return m ? m->view() : nullptr;
}

std::shared_ptr<modules::studentRebel::StudentRebelUI> RebelTest::rebelUI() const {
  auto m = std::dynamic_pointer_cast<modules::studentRebel::StudentRebel>(
      ModuleManager::getModule(ModuleName::STUDENT_REBEL, false));
  return m ? m->view() : nullptr;
}

std::vector<Value> RebelTest::sent(const std::string& replyId) {
  return server->requestsSent(replyId);
}

void RebelTest::settle() {
  // The count is taken before sending, so an earlier 06099 cannot satisfy the wait: with two
  // already logged, it waits for the third.
  const int n = requestsOf("06099");
  modules::common::sendRequest(Value::object({{"mod", 6}, {"act", 99}}));
  ASSERT_TRUE(waitRequests("06099", n + 1));
  frame();
}

std::vector<std::string> RebelTest::toasts() const {
  return testsupport::toastTexts(modules::common::PublicMsgBox::mySp.lock());
}

std::shared_ptr<RecordingModule> RebelTest::other() const {
  return std::dynamic_pointer_cast<RecordingModule>(ModuleManager::getModule(ModuleName::OTHER, false));
}

}  // namespace testsupport
