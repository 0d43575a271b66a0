#pragma once
// The arena on the HUD bench against the stand-in in scenario "arena": the group "BiWuChang" as
// small pictures in a test app directory, the shared pictures the pages draw, the loading bar,
// the real battle module (listening only), a toast service, and recording modules under the
// names of "other.Other" and the recharge screen.
#include <memory>
#include <string>
#include <vector>

#include "modules/biwuchang/BiWuChang.h"
#include "modules/biwuchang/view/BiwuchangUI.h"
#include "modules/biwuchang/view/PaiMingSai.h"
#include "modules/common/PublicMsgBox.h"
#include "support/assets/TempAppDir.h"
#include "support/hud/HudFixture.h"

namespace testsupport {

// A module that only remembers how it was opened.
class ArenaRecordingModule : public core::Module {
 public:
  explicit ArenaRecordingModule(std::string name) : core::Module(std::move(name)) {}
  void preResLoad(const platform::Value& args) override {
    openings.push_back(args);
    core::Module::preResLoad(args);
    resLoadCallback(1);
  }
  std::vector<platform::Value> openings;
};

class ArenaTest : public HudTest {
 protected:
  std::string scenario() const override { return "arena"; }
  void SetUp() override;
  void TearDown() override;

  // Opens the arena as the home screen does (or with args) and waits until it shows.
  void open(const platform::Value& args = platform::Value());
  // Polls the socket and steps frames until pred holds (bounded by the wall-clock safety).
  bool waitFor(const std::function<bool()>& pred);
  // Waits until the stand-in has received n requests answered by replyId.
  bool waitRequests(const std::string& replyId, int n);
  // The same with the virtual clock stopped: for waits that must not let a client timer run out
  // while the request is still on its way over the loopback socket.
  bool waitRequestsStill(const std::string& replyId, int n);
  // Lets the replies in flight arrive.
  void settle(int n = 10);
  void queue(const std::string& id, const platform::Value& body);
  void queueRefusal(const std::string& id, const std::string& err = "失败");
  // A finger from (x, fromY) to (x, toY) in ten moves, a frame each, then lifted there.
  void drag(double x, double fromY, double toY);
  // Pushes the whole role record with these fields changed ("08002") and waits for it.
  void pushRole(const platform::Value& fields);
  platform::Value fixture(const std::string& id) const;
  // The order in which the stand-in received requests of these reply ids.
  std::vector<std::string> requestOrder();

  std::shared_ptr<modules::biwuchang::BiWuChang> arena() const;
  std::shared_ptr<modules::biwuchang::BiwuchangUI> ui() const;
  std::shared_ptr<modules::biwuchang::PaiMingSai> paiming() const;
  std::vector<std::string> toasts() const;
  bool toasted(const std::string& text) const;
  bool barUp() const;
  std::shared_ptr<ArenaRecordingModule> recording(const std::string& name) const;
  // The rotation of a display in degrees.
  static double degrees(const platform::DisplayObject& o);

  int modShows = 0;
  std::vector<platform::Value> prompts, guideAnswers;
  std::unique_ptr<TempAppDir> app;
  std::shared_ptr<modules::common::PublicMsgBox> msgs;
};

}  // namespace testsupport
