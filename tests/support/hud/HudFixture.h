#pragma once
// The bottom HUD on a stage with the display layers, on virtual time, with placeholder textures
// of every HUD name, the game face and the bitmap fonts, the data store filled from a stand-in
// scenario (role, bag, heroes, hero book, tables), and (optionally) the stand-in server on
// loopback in that scenario with the game socket connected to it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Layer3DManager.h"
#include "core/Main3D.h"
#include "modules/bottommenu/BottomMenu.h"
#include "platform/display/Stage.h"
#include "platform/value/Value.h"
#include "support/runtime/VirtualTime.h"
#include "support/standin/StandinHarness.h"

namespace testsupport {

class HudTest : public VirtualTimeTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The stand-in scenario the store is filled from and the server plays.
  virtual std::string scenario() const { return "default"; }
  // Override to run without the stand-in (no socket).
  virtual bool withServer() const { return true; }
  // Override to start the stand-in with other options (local play, for instance).
  virtual void tweakStandin(standin::StandinOptions&) const {}
  // Override to draw on another stage (a render fixture's).
  virtual platform::StagePtr createStage() { return std::make_shared<platform::Stage>(); }

  // Creates the module (as the login chain does) and shows it (as the home screen does).
  void showHud();
  modules::bottommenu::BottomUI& ui() { return *menu->_bottomUI; }
  void tap(double x, double y);
  // Taps the centre of an object on the stage.
  void tapOn(const platform::DisplayObjectPtr& o);
  // Steps virtual time by whole seconds, one timer pass per second.
  void seconds(int n);
  // Pumps the socket until pred holds (bounded).
  bool pumpUntil(const std::function<bool()>& pred);
  // The stand-in pushes a frame; returns once the client dispatched it.
  void push(const std::string& id, const platform::Value& body);
  int requestsOf(const std::string& replyId);
  // A fresh copy of the role record of the scenario's "02006" reply.
  platform::Value fixtureRole() const;

  platform::StagePtr stage;
  std::shared_ptr<core::Main3D> root;
  core::Layer3DManager& layers = core::Layer3DManager::getInstance();
  std::unique_ptr<standin::support::StandinHarness> server;
  std::shared_ptr<modules::bottommenu::BottomMenu> menu;
};

}  // namespace testsupport
