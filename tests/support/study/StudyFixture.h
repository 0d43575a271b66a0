#pragma once
// The study, teaching, interaction and graduation pages on the sect fixture: the real pages in
// place of their stand-ins, the other player's view as a recording stand-in, and helpers to open
// a page on a queued reply and read what the stand-in was asked.
#include <memory>
#include <string>
#include <vector>

#include "modules/studentLearn/StudentLearn.h"
#include "modules/studentOut/StudentOut.h"
#include "modules/studentTalk/StudentTalk.h"
#include "modules/studentTeach/StudentTeach.h"
#include "platform/value/Value.h"
#include "support/sect/SectFixture.h"

namespace testsupport {

class StudyTest : public SectTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Enters a page (with the argument) and waits for its first reply of replyId.
  void openPage(const std::string& name, const platform::Value& arg, const std::string& replyId);
  std::shared_ptr<modules::studentLearn::StudentLearnUI> learnUI() const;
  std::shared_ptr<modules::studentTeach::StudentTeachUI> teachUI() const;
  std::shared_ptr<modules::studentTalk::StudentTalkUI> talkUI() const;
  std::shared_ptr<modules::studentOut::StudentOutUI> outUI() const;
  // The requests of a reply id the stand-in received, decoded.
  std::vector<platform::Value> asked(const std::string& replyId);
  // An identity record as the host hands it over.
  static platform::Value identity(int status, const std::string& listJson = "[]");
  // A "06078" body with the given entries.
  static std::string listReply(const std::string& entriesJson);
  // Pumps until the stand-in has answered what the client sent so far.
  void settle();
};

}  // namespace testsupport
