#pragma once
// The trial tower against the stand-in in scenario "tower": the HUD bench, a test app directory
// with placeholder atlases and backgrounds of the tower and the activity strip, the module's
// factory (and the loading bar's and the lobby's), and helpers to enter, read requests and toasts.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "modules/activity/shilianta/ShiLianTa.h"
#include "modules/common/ButtomItem.h"
#include "platform/value/Value.h"
#include "support/assets/TempAppDir.h"
#include "support/hud/HudFixture.h"

namespace modules::common {
class PublicMsgBox;
}

namespace testsupport {

class TowerTest : public HudTest {
 public:
  // Every tower texture the screens name, with the atlas it belongs to.
  static const std::vector<std::string>& towerTextures();

 protected:
  std::string scenario() const override { return "tower"; }
  void SetUp() override;
  void TearDown() override;

  void enter();
  // Enters and waits for the ready screen.
  bool enterReady();
  // From the ready screen, joins and waits for the map.
  bool joinMap();
  bool waitShown(int shows = 1);
  // Pumps frames and the socket (virtual time) n times.
  void settle(int n = 20);
  // Pumps until pred holds, stepping frames.
  bool until(const std::function<bool()>& pred);
  std::shared_ptr<modules::activity::shilianta::ShiLianTa> module() const;
  std::vector<platform::Value> sentFor(const std::string& replyId);
  std::vector<std::string> toasts() const;
  bool loadingBarUp() const;
  // The press lock of buttons is 0.3 s: lets it pass.
  void pressGap() { frames(25, 16); }
  // A captioned button's picture at rest, while a finger is down on its centre, and after the
  // finger is lifted there (which also runs the button's action).
  std::array<platform::TexturePtr, 3> pressSkins(const modules::common::ButtomItemPtr& button);
  // Queues a reply body for a request kind.
  void queue(const std::string& id, const platform::Value& body);
  platform::Value fixture(const std::string& id) const;

  int modShows = 0;
  std::unique_ptr<TempAppDir> app;
  std::shared_ptr<modules::common::PublicMsgBox> toastBox;
};

}  // namespace testsupport
