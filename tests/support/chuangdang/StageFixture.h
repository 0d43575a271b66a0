#pragma once
// The stage adventure against the stand-in in scenario "stage": the HUD bench's stage, store and
// socket, a test app directory with placeholder art for the group "Chuangdang", the on-demand
// pictures and every fixture stage picture, the module's factory (and the loading bar's and the
// plot dialogue's), and helpers to enter, drag, tap and read what was sent.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "modules/chuangdang/Chuangdang.h"
#include "platform/value/Value.h"
#include "support/assets/TempAppDir.h"
#include "support/hud/HudFixture.h"

namespace modules::common {
class PublicMsgBox;
}

namespace testsupport {

// Files of the app directory that answer only when released (a load that is still on its way).
class HeldFiles;

class StageTest : public HudTest {
 public:
  // The group's textures with their sizes (tests check pictures by name).
  static const std::vector<std::pair<std::string, std::pair<int, int>>>& groupTextures();

 protected:
  std::string scenario() const override { return "stage"; }
  void SetUp() override;
  void TearDown() override;

  // switchModule to the stage adventure with the arguments.
  void enter(const platform::Value& args = platform::Value());
  // Until "mod_show" (count grows) or the wall-clock safety.
  bool waitShown(int shows = 1);
  // Pumps frames until the socket settles and loads have landed (virtual time).
  void settle(int n = 20);
  std::shared_ptr<modules::chuangdang::Chuangdang> module() const;
  modules::chuangdang::GatewayList& list() const;
  modules::chuangdang::CTopList& tabs() const;
  // Requests the stand-in received for a reply id, and their decoded bodies.
  std::vector<platform::Value> sentFor(const std::string& replyId);
  std::vector<std::string> toasts() const;
  // A drag on the carousel's band: down at x0, the moves to the given x's, up at the last.
  void drag(double x0, const std::vector<double>& xs, double y = 410);
  // The press lock of buttons is 0.3 s: lets it pass.
  void pressGap() { frames(25, 16); }
  // Holds the next load of the file (path relative to the app, without "./") until release.
  void holdFile(const std::string& rel);
  void releaseFiles();
  int modShows = 0;

  std::unique_ptr<TempAppDir> app;
  std::shared_ptr<modules::common::PublicMsgBox> toastBox;

 private:
  std::shared_ptr<HeldFiles> held_;
};

}  // namespace testsupport
