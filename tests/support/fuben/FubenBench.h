#pragma once
// The dungeon on the HUD's bench: the stand-in in scenario "dungeon", the dungeon module and the
// loading bar registered, placeholder textures of every dungeon name in the dungeon's store, a
// recording audio backend, and reads of the root screen and of the requests the stand-in heard.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "modules/common/PublicMsgBox.h"
#include "modules/fuben/Fuben.h"
#include "modules/fuben/view/FubenUI.h"
#include "platform/value/Value.h"
#include "support/audio/RecordingAudio.h"
#include "support/hud/HudFixture.h"

namespace testsupport::fuben {

class FubenBench : public HudTest {
 protected:
  std::string scenario() const override { return "dungeon"; }
  void SetUp() override;
  void TearDown() override;

  // Puts the placeholder textures in the dungeon's store (again after a destroy dropped them).
  static void addPlaceholders();
  // The tutorial's first slot: "0" over, anything else running.
  static void setTutorial(bool running);

  // Switches to the dungeon as the HUD does; true once it is shown.
  bool visit();
  // Switches to a stand-in home screen and lets the dungeon's destroy run.
  void leave();
  std::shared_ptr<modules::fuben::Fuben> module() const;
  std::shared_ptr<modules::fuben::FubenUI> ui() const;
  // The "enter" of the screen the root view shows; empty without one.
  std::string enter() const;
  // The requests of a reply id the stand-in heard, oldest first.
  std::vector<platform::Value> requests(const std::string& replyId);
  // Waits until the stand-in heard n requests of the id (bounded).
  bool heard(const std::string& replyId, int n = 1);
  // Queues a reply for the next request of the id.
  void queue(const std::string& id, const std::string& body);
  // Pumps the socket and steps frames of one virtual millisecond until pred holds (bounded by the
  // wall-clock safety).
  bool until(const std::function<bool()>& pred);

  // The toasts showing now.
  std::vector<std::string> toastTexts() const;
  // The role record's fields set in place (as a push would change them).
  static void setRole(std::initializer_list<std::pair<std::string, platform::Value>> fields);

  std::shared_ptr<RecordingAudio> audio;
  std::shared_ptr<modules::common::PublicMsgBox> toasts;
};

}  // namespace testsupport::fuben
