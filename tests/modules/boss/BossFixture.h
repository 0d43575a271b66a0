#pragma once
// The boss event against the stand-in in scenario "boss": the HUD bench, a test app directory with
// placeholder atlases and pictures of the event and the activity strip, the module's factory (and
// the loading bar's and the lobby's), stand-ins for home and the tower, and helpers to enter, join,
// read requests and toasts.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "modules/activity/guangmingding/GuangMingDing.h"
#include "platform/value/Value.h"
#include "support/assets/TempAppDir.h"
#include "support/hud/HudFixture.h"

namespace modules::common {
class PublicMsgBox;
}

namespace testsupport {

class BossTest : public HudTest {
 public:
  // Every texture of the event's atlas.
  static const std::vector<std::string>& bossTextures();

 protected:
  std::string scenario() const override { return "boss"; }
  void SetUp() override;
  void TearDown() override;

  void enter();
  // Enters and waits for the ready screen.
  bool enterReady();
  // From the ready screen, joins (with the scenario's "04070" or the given one) and waits for the
  // battle screen.
  bool joinBattle(const platform::Value& join = platform::Value());
  bool waitShown(int shows = 1);
  void settle(int n = 20);
  bool until(const std::function<bool()>& pred);
  std::shared_ptr<modules::activity::guangmingding::GuangMingDing> module() const;
  std::vector<platform::Value> sentFor(const std::string& replyId);
  std::vector<std::string> toasts() const;
  bool toasted(const std::string& text) const;
  bool loadingBarUp() const;
  std::string current() const;
  void pressGap() { frames(25, 16); }
  void queue(const std::string& id, const platform::Value& body);
  platform::Value fixture(const std::string& id) const;
  // A stand-in battle module whose on-screen flag the test sets.
  std::shared_ptr<core::IModule> fakeFight();
  // Counts display objects under a container, itself included.
  static int countObjects(const platform::DisplayObject* o);

  int modShows = 0;
  std::unique_ptr<TempAppDir> app;
  std::shared_ptr<modules::common::PublicMsgBox> toastBox;
};

}  // namespace testsupport
