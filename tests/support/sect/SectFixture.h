#pragma once
// The sect screens on the HUD fixture, against the stand-in in scenario "sect": the real sect
// host, camp choice, disciple host and status page; the pages of later features as recording
// stand-ins; a battle module whose shown state the test sets; and a loading bar that writes
// its calls into the same log as the feature-closed signals, so their order can be checked.
#include <memory>
#include <string>
#include <vector>

#include "core/Module.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "modules/side/Side.h"
#include "modules/sideJoin/SideJoin.h"
#include "modules/student/Student.h"
#include "modules/studentStatus/StudentStatus.h"
#include "platform/value/Value.h"
#include "support/hud/HudFixture.h"

namespace testsupport {

// The battle module as far as the disciple host asks it.
class ShowableFight : public core::Module {
 public:
  ShowableFight() : core::Module(core::ModuleName::FIGHT) {}
  bool isShow() const override { return showing; }
  static inline bool showing = false;
};

class LoggingBar : public core::Module {
 public:
  LoggingBar() : core::Module(core::ModuleName::LOADINGBAR) {}
  void show() override;
  void hide() override;
};

class SectTest : public HudTest {
 protected:
  std::string scenario() const override { return "sect"; }
  void SetUp() override;
  void TearDown() override;

  // Placeholder pictures of every name the sect screens draw, in the managers they come from.
  static void fillArt();
  // The stored role's camp, as the login left it.
  static void setCamp(const platform::Value& camp);
  // Switches to the sect screen and lets its first page show.
  void openSide();
  std::shared_ptr<modules::side::Side> side() const;
  std::shared_ptr<modules::side::SideUI> sideUI() const;
  std::shared_ptr<modules::sideJoin::SideJoinUI> joinUI() const;
  std::shared_ptr<modules::student::StudentUI> studentUI() const;
  std::shared_ptr<modules::studentStatus::StudentStatusUI> statusUI() const;
  // Enters the disciple host alone (as the sect host's tab does) and waits for its first page.
  void openStudent();
  // Pumps until the stand-in has seen n requests of the reply id.
  bool waitRequests(const std::string& replyId, int n);
  // Pumps until the bus has carried the id once more than it had.
  bool waitReply(const std::string& replyId, const std::function<void()>& action);
  void queue(const std::string& id, const std::string& body);
  // Names the stand-in pages opened, in order.
  static std::vector<std::string> opened();

 public:
  // The loading bar's calls and "83005", in order.
  static inline std::vector<std::string> log;
};

}  // namespace testsupport
