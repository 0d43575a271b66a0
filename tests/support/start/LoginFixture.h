#pragma once
// The login screen headless on the real renderer, on the virtual clock, against the stand-in
// server over loopback: storage in a temporary folder, the account host pointed at the stand-in,
// the display layers on the test stage, placeholder textures for the login group.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/display/DisplayObject.h"
#include "modules/start/ui/StartUI.h"
#include "support/display/RenderFixture.h"
#include "support/runtime/VirtualTime.h"
#include "support/standin/StandinHarness.h"
#include "support/storage/TempStorage.h"

namespace testsupport {

class LoginFixture : public VirtualTimeTest {
 protected:
  virtual std::string scenario() const { return "default"; }
  void SetUp() override;
  void TearDown() override;

  // The screen on the scene layer, built at once (no remote notifications here).
  std::shared_ptr<modules::start::StartUI> open();
  // Waits until the server list reply has been handled (enter shown or a message up).
  bool waitForList();
  // Waits until a message panel shows or the condition holds.
  bool waitFor(const std::function<bool()>& pred);
  // A tap at the centre of the object's bounds on the stage; the hit test decides who gets it.
  void tap(const platform::DisplayObjectPtr& obj);
  // Focuses an input by a tap, then types.
  void type(const std::shared_ptr<modules::start::PromptInput>& in, const std::string& text);
  // Renders the stage and writes it under JH_TEST_OUTPUT; false when nothing could be written.
  bool savePng(const std::string& fileName);

  standin::support::StandinHarness& standin() { return *standin_; }

  TempStorage storage;
  std::unique_ptr<RenderFixture> render;
  std::unique_ptr<standin::support::StandinHarness> standin_;
  std::shared_ptr<modules::start::StartUI> ui;
};

}  // namespace testsupport
