#pragma once
// A battle against the stand-in in scenario "battle": the game socket connected over loopback, the
// display layers on the offscreen renderer, the battle module from its factory, recording feature
// modules, the scenario's move table parsed, and a test app directory holding small placeholder
// files for every path the fixture battles load.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/value/Value.h"
#include "support/assets/TempAppDir.h"
#include "support/display/RenderFixture.h"
#include "support/fight/PanelShowings.h"
#include "support/fight/RecordingModules.h"
#include "support/runtime/WallSafety.h"
#include "support/runtime/VirtualTime.h"
#include "support/standin/StandinHarness.h"

namespace modules::fight {
class Fight;
}

namespace testsupport {

class FightTest : public VirtualTimeTest {
 public:
  // A file of the scenario (or of default/ when the scenario has none), parsed.
  static platform::Value fixture(const std::string& rel);
  // The control loop runs and the field holds the cards of the model's present wave, one for
  // each of its fighters and no other (a new wave's cards have come once this holds).
  static bool waveOnField();

 protected:
  void SetUp() override;
  void TearDown() override;

  // Makes sure the battle module exists, then sends {mod, act, extra...} through the real socket.
  void request(int mod, int act, platform::Value extra = platform::Value::object());
  bool pumpUntil(const std::function<bool()>& pred, int realMs = kWallSafetyMs);
  void pumpFrames(int n, double ms = 5);
  // Until the battle shows (loaded, "mod_show" sent).
  bool waitShown();
  // The control loop plays on the stage's frames (without, it stays where the test puts it).
  void playOnStageFrames();
  // As the player does in a members-first battle: waits for the move bar, then taps its start
  // with the present move, which sends the origin's script request.
  bool chooseMove();
  std::shared_ptr<modules::fight::Fight> fight() const;
  // How often the result panel went up on the alert layer since the set-up.
  int panelShowings() const { return panels_ ? panels_->count() : 0; }
  // An awaited texture of the battle store still on its way, as during the preload: the store
  // loads and waits for "82001" until endAwaitedUpload (which the tear-down also runs) lets the
  // file arrive, and then sends it.
  void holdAwaitedUpload();
  void endAwaitedUpload();
  standin::support::StandinHarness& standin() { return *standin_; }

  std::unique_ptr<TempAppDir> app;
  std::unique_ptr<RenderFixture> render;
  std::unique_ptr<standin::support::StandinHarness> standin_;
  int modShows = 0;
  std::unique_ptr<PanelShowings> panels_;
  bool uploadHeld_ = false;
};

// Variants of the scenario's two-wave battle, for queueReply.
struct BattleFixtures {
  // The whole reply of the scenario ({ui_data, battle_data}).
  static platform::Value whole();
  static platform::Value oneWave();
  static platform::Value threeWaves();
  static platform::Value lost(int victory);
  // Wave 2's enemy in wave 1's slot 10, with another name (boss or not).
  static platform::Value sameSlotWave2(bool boss);
  // The script reply ({data: battle_data}) of a whole reply, for "04002", "04098" and "04038".
  static platform::Value script(const platform::Value& whole);
  // The scenario's script reply refused with err.
  static platform::Value scriptWithErr(const std::string& err);
  // The award record of an origin, with the keys the screens of that origin read.
  static platform::Value award(const std::string& from);
  static platform::Value withAward(const std::string& from);
};

}  // namespace testsupport
