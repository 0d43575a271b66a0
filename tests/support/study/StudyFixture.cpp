#include "support/study/StudyFixture.h"

#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "platform/value/Json.h"
#include "support/data/BusRecorder.h"
#include "support/home/StubModules.h"
#include "support/net/Loopback.h"

namespace testsupport {

using core::ModuleManager;
using core::ModuleName;
using platform::Value;

void StudyTest::SetUp() {
  SectTest::SetUp();
  if (HasFatalFailure()) return;
  modules::studentLearn::StudentLearn::registerFactory();
  modules::studentTeach::StudentTeach::registerFactory();
  modules::studentTalk::StudentTalk::registerFactory();
  modules::studentOut::StudentOut::registerFactory();
  StubModules::registerNames({ModuleName::OTHER});
}

void StudyTest::TearDown() {
  for (const char* n : {ModuleName::STUDENT_LEARN, ModuleName::STUDENT_TEACH, ModuleName::STUDENT_TALK,
                        ModuleName::STUDENT_OUT, ModuleName::OTHER})
    if (auto m = ModuleManager::getModule(n, false)) m->destroy();
  SectTest::TearDown();
}

void StudyTest::openPage(const std::string& name, const Value& arg, const std::string& replyId) {
  ASSERT_TRUE(waitReply(replyId, [&] { ModuleManager::enterModule(name, arg); })) << name;
  frame();
}

template <class M>
static auto viewOf(const char* name) -> std::decay_t<decltype(std::declval<M&>().view())> {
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
  std::vector<Value> out;
  for (const auto& e : (*server)->log().requests(replyId)) out.push_back(e.request);
  return out;
}

Value StudyTest::identity(int status, const std::string& listJson) {
  return platform::json::parse(R"({"user_status":)" + std::to_string(status) + R"(,"list":)" + listJson + "}").value;
}

std::string StudyTest::listReply(const std::string& entriesJson) { return R"({"data":{"list":)" + entriesJson + "}}"; }

void StudyTest::settle() {
  for (int i = 0; i < 5; ++i) frame();
}

}  // namespace testsupport
