#pragma once
// The login road from the login frame on, against the stand-in over loopback, on the virtual clock:
// the game socket, the chain with its bar in a plain screen, and the watcher entered.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "conf/GameConfig.h"
#include "core/Global.h"
#include "core/Module.h"
#include "core/MessageManager.h"
#include "core/ModuleManager.h"
#include "core/ModuleName.h"
#include "core/net/GameNet.h"
#include "data/DataManager.h"
#include "modules/start/logic/StartChain.h"
#include "platform/runtime/Loop.h"
#include "platform/runtime/PollRegistry.h"
#include "platform/settings/Settings.h"
#include "platform/value/Json.h"
#include "support/display/RenderFixture.h"
#include "support/runtime/VirtualTime.h"
#include "support/runtime/WallSafety.h"
#include "support/standin/StandinHarness.h"
#include "support/storage/TempStorage.h"

namespace chaintest {

// A stand-in for the login screen's module: "start.Start" with the chain inside.
class FakeStart : public core::Module {
 public:
  FakeStart() : core::Module(core::ModuleName::START) {}
  void preResLoad(const platform::Value& args) override {
    core::Module::preResLoad(args);
    lastArgs = args;
    ++opened;
    resLoadCallback(1);
  }
  void destroy() override {
    chain.reset();
    view->removeFromParent();
    core::Module::destroy();
  }
  std::unique_ptr<modules::start::logic::StartChain> chain;
  platform::SpritePtr view = std::make_shared<platform::Sprite>();
  platform::Value lastArgs;
  int opened = 0;
};

class ChainTest : public testsupport::VirtualTimeTest {
 protected:
  virtual std::string scenario() const { return "default"; }

  void SetUp() override;
  void TearDown() override;

  // Pumps socket and HTTP I/O and steps frames (a few virtual ms each) until pred holds.
  bool pumpUntil(const std::function<bool()>& pred, int realMs = testsupport::kWallSafetyMs);
  void pumpFrames(int n);
  // Connects, sends the login frame as the screen does, and hands "02001" to the chain.
  void login(const std::string& passport = "u1001", const std::string& key = "K1");
  bool waitForModule(const std::string& name);
  std::string current() const;

  int requestsOf(const std::string& id) const;
  int archiveFetches() const;
  std::vector<std::string> chainOrder() const;

  platform::Value server_;
  std::unique_ptr<testsupport::RenderFixture> render_;
  std::unique_ptr<standin::support::StandinHarness> standin_;
  std::unique_ptr<testsupport::TempStorage> storage_;
  std::shared_ptr<FakeStart> start_;
  std::vector<std::string> refusals_;
  std::vector<std::string> retries_;
  std::function<void()> retry_;

 private:
  void on02001(const platform::Args& a);
};

}  // namespace chaintest
