#pragma once
// The hero temple on the HUD bench, on the stand-in scenario "temple": the five groups of the
// temple as small pictures in a test app directory (so each page loads its own group as in the
// game), body and visit pictures for the fixture heroes, the shared pictures the pages draw, the
// loading bar, a toast service, and recording modules under the names of pages built elsewhere.
#include <memory>
#include <string>
#include <vector>

#include "modules/common/PublicMsgBox.h"
#include "modules/expSwap/ui/ExpSwapUI.h"
#include "modules/getToken/ui/GetTokenUI.h"
#include "modules/heroTemple/HeroTemple.h"
#include "modules/heroVisit/HeroVisitUI.h"
#include "modules/soulSwap/ui/SoulSwapUI.h"
#include "support/assets/TempAppDir.h"
#include "support/hud/HudFixture.h"

namespace testsupport {

// A module that only remembers how it was opened.
class RecordingPage : public core::Module {
 public:
  explicit RecordingPage(std::string name) : core::Module(std::move(name)) {}
  void preResLoad(const platform::Value& args) override;
  void destroy() override;
  std::vector<platform::Value> openings;
  int destroyed = 0;
};

class TempleTest : public HudTest {
 protected:
  std::string scenario() const override { return "temple"; }
  void SetUp() override;
  void TearDown() override;

  // Shows the HUD, switches to the temple and waits for its first page.
  void openTemple();
  // Polls the socket and steps frames until pred holds (bounded by the wall-clock safety).
  bool waitFor(const std::function<bool()>& pred);
  // Queues a reply of the stand-in (its next answer to that request).
  void queue(const std::string& id, const platform::Value& body);
  void queueRefusal(const std::string& id, const std::string& err = "失败");
  void queueSilence(const std::string& id);
  // Pushes a role change ("08002") and waits for the client to apply it.
  void pushRole(const platform::Value& fields);
  // Puts a new state table into the run-wide exchange tables as the temple would.
  void tapCentre(const platform::DisplayObjectPtr& o) { tapOn(o); }

  std::shared_ptr<modules::heroTemple::HeroTemple> temple() const;
  std::shared_ptr<modules::heroVisit::HeroVisitUI> visitUI() const;
  std::shared_ptr<modules::getToken::GetTokenUI> tokenUI() const;
  std::shared_ptr<modules::soulSwap::SoulSwapUI> soulUI() const;
  std::shared_ptr<modules::expSwap::ExpSwapUI> expUI() const;
  std::shared_ptr<RecordingPage> recording(const std::string& name) const;
  std::string page() const;
  bool barUp() const;
  std::vector<std::string> toasts() const;
  // Whether a toast with that text is up (a repeat of the text on screen is not shown again).
  bool toasted(const std::string& text) const;
  // The last request of that reply id the stand-in received (its body); waits for one.
  platform::Value lastRequest(const std::string& replyId);

  std::unique_ptr<TempAppDir> app;
  std::shared_ptr<modules::common::PublicMsgBox> msgs;
};

}  // namespace testsupport
