#pragma once
// The whole client on the generated pack against the stand-in in one scenario: temporary storage,
// the account host pointed at the stand-in, the guide and stub modules emptied, the offscreen
// renderer and the shell started; torn down in the order the singletons need. Derived tests name
// their scenario and may add to the set-up before the shell starts.
#include <functional>
#include <memory>
#include <string>

#include "platform/display/DisplayObject.h"
#include "platform/display/Stage.h"
#include "shell/AppShell.h"
#include "support/display/RenderFixture.h"
#include "support/fight/BattleWatch.h"
#include "support/pack/OnThePack.h"
#include "support/standin/StandinHarness.h"
#include "support/storage/TempStorage.h"

namespace modules::start {
class StartUI;
}

namespace testsupport {

class ClientOnThePackTest : public OnThePackTest {
 protected:
  explicit ClientOnThePackTest(std::string scenario) : scenario_(std::move(scenario)) {}

  void SetUp() override;
  void TearDown() override;
  // Runs once the stand-in is up and the settings applied, before the shell starts.
  virtual void beforeStart() {}

  // Pumps until pred holds; a step not reached within 60 virtual seconds fails.
  bool reach(const std::function<bool()>& pred);
  // Pumps until name is the current module and shown.
  bool becomesCurrent(const std::string& name);
  static std::string current();
  static bool shown(const std::string& name);
  static std::shared_ptr<modules::start::StartUI> loginScreen();

  platform::Stage& stage() { return *shell_->stage3D(); }
  void tapAt(double x, double y);
  void tap(const platform::DisplayObjectPtr& o);
  // A control as a player finds it: home's own by its tag while home is current, else the topmost
  // shown object of that name in view (`findShown`).
  platform::DisplayObjectPtr control(const std::string& name);
  // The passport panel in login mode, the account typed, until home is current and shown.
  void loginByTaps(const std::string& account = "u1001", const std::string& password = "abc123");

  std::unique_ptr<TempStorage> storage_;
  std::unique_ptr<standin::support::StandinHarness> standin_;
  std::unique_ptr<RenderFixture> render_;
  std::unique_ptr<shell::AppShell> shell_;
  // Every battle of the road, watched from the shell's start; the tear-down fails a road whose
  // played-out wave showed other hp than its script or left a fighter at 0 standing.
  std::unique_ptr<BattleWatch> battles_;

 private:
  std::string scenario_;
};

}  // namespace testsupport
