/*
 * Puts the four real student pages on top of the sect fixture and drives them through the module
 * manager. A test queues a body made by listReply, opens a page with openPage, then reads the page
 * through its view getter and the client's requests through asked.
 */
#include "support/study/StudyFixture.h"

#include "core/CustomAssetManager.h"
#include "core/Global.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "platform/value/Json.h"
#include "support/data/BusRecorder.h"
#include "support/display/RenderFixture.h"
#include "support/home/StubModules.h"
#include "support/net/Loopback.h"

namespace testsupport {

using core::ModuleManager;
using core::ModuleName;
using platform::Value;

void StudyTest::SetUp() {
  SectTest::SetUp();
  // A failed ASSERT in the base only leaves the base's SetUp, so the failure has to be checked
  // here before going on.
  if (HasFatalFailure()) return;
  modules::studentLearn::StudentLearn::registerFactory();
  modules::studentTeach::StudentTeach::registerFactory();
  modules::studentTalk::StudentTalk::registerFactory();
  modules::studentOut::StudentOut::registerFactory();
  StubModules::registerNames({ModuleName::OTHER});
  auto& am = core::Global::assetManager();
  auto add = [&](const std::string& name, int w, int h) {
    // A name that already has a texture keeps it, with its own size and colour.
    if (!am.getTexture(name)) am.addTexture(name, solidTexture(w, h, 0x6A5A3A));
  };
  add("globalBtn1", 180, 70);
  add("globalBtn2", 120, 50);
  add("choseBoxBg", 306, 121);
  add("nameBg1", 200, 30);
  for (const char* h : {"h101", "h102", "h103", "h4"}) add(h, 80, 80);
  for (int r = 0; r <= 5; ++r) add("smBorder" + std::to_string(r), 84, 84);
}

void StudyTest::TearDown() {
  // The pages go before the base fixture they run on is taken down; one that was not opened may
  // come back null and is skipped.
  for (const char* n : {ModuleName::STUDENT_LEARN, ModuleName::STUDENT_TEACH, ModuleName::STUDENT_TALK,
                        ModuleName::STUDENT_OUT, ModuleName::OTHER})
    if (auto m = ModuleManager::getModule(n, false)) m->destroy();
  SectTest::TearDown();
}

void StudyTest::openPage(const std::string& name, const Value& arg, const std::string& replyId) {
  // The page is entered inside the action so that the reply it causes is counted as the new one.
  // On a time-out the ASSERT leaves only this helper, not the calling test.
  ASSERT_TRUE(waitReply(replyId, [&] { ModuleManager::enterModule(name, arg); })) << name;
  frame();
}

template <class M>
static auto viewOf(const char* name) -> std::decay_t<decltype(std::declval<M&>().view())> {
  // Null both when the module does not exist yet and when another type is registered under the
  // name.
  auto m = std::dynamic_pointer_cast<M>(ModuleManager::getModule(name, false));
  if (!m) return nullptr;
  return m->view();
}

std::shared_ptr<modules::studentLearn::StudentLearnUI> StudyTest::learnUI() const {
  return viewOf<modules::studentLearn::StudentLearn>(ModuleName::STUDENT_LEARN);
}
std::shared_ptr<modules::studentTeach::StudentTeachUI> StudyTest::teachUI() const {
  return viewOf<modules::studentTeach::StudentTeach>(ModuleName::STUDENT_TEACH);
}
std::shared_ptr<modules::studentTalk::StudentTalkUI> StudyTest::talkUI() const {
  return viewOf<modules::studentTalk::StudentTalk>(ModuleName::STUDENT_TALK);
}
std::shared_ptr<modules::studentOut::StudentOutUI> StudyTest::outUI() const {
  return viewOf<modules::studentOut::StudentOut>(ModuleName::STUDENT_OUT);
}

std::vector<Value> StudyTest::asked(const std::string& replyId) {
  return server->requestsSent(replyId);
}

Value StudyTest::identity(int status, const std::string& listJson) {
  // The list is pasted in as raw JSON: identity(2) parses {"user_status":2,"list":[]}.
  return platform::json::parse(R"({"user_status":)" + std::to_string(status) + R"(,"list":)" + listJson + "}").value;
}

std::string StudyTest::listReply(const std::string& entriesJson) { return R"({"data":{"list":)" + entriesJson + "}}"; }

void StudyTest::settle() {
  // A fixed five frames with no condition tested, so it also ends when no reply is due.
  for (int i = 0; i < 5; ++i) frame();
}

}  // namespace testsupport
