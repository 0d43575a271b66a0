#pragma once
// The Buddhist page with its real tabs (comprehension, recipes, loss log) and the fragment page,
// on the HUD fixture against the stand-in in scenario "buddhist"; the looting page and the home
// screen as recording stand-ins, placeholder pictures of every name the pages draw, the real
// loading bar, and toasts caught.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "modules/buddhist/Buddhist.h"
#include "modules/gestMerge/GestMerge.h"
#include "modules/gestPatchInfo/GestPatchInfo.h"
#include "modules/gestlog/GestLog.h"
#include "platform/value/Value.h"
#include "support/hud/HudFixture.h"

namespace testsupport {

class BuddhistTest : public HudTest {
 protected:
  std::string scenario() const override { return "buddhist"; }
  void SetUp() override;
  void TearDown() override;

  // Placeholders in the shared manager and in the pages' own managers (which their destroy purges).
  static void fillArt();
  // Switches to the page and lets its first tab show.
  void openPage();
  std::shared_ptr<modules::buddhist::BuddhistUI> page() const;
  std::shared_ptr<modules::gestMerge::GestMergeUI> recipes() const;
  std::shared_ptr<modules::gestPatchInfo::GestPatchInfoUI> fragments() const;
  std::shared_ptr<modules::gestlog::GestLogUI> log() const;
  // Waits until the recipes have arrived and the grid is drawn.
  bool waitGrid();
  // Taps recipe i of the grid and lets the fragment page open when it does.
  void tapRecipe(std::size_t i);
  void tapTab(int index);
  // Touch that ends on the object (press and release at its centre), then past the press lock.
  void press(const platform::DisplayObjectPtr& o);

  bool shown(const std::string& module) const;
  bool barShown() const;
  std::vector<platform::Value> sent(const std::string& replyId);
  bool waitRequests(const std::string& replyId, std::size_t n);
  void queueCanned(const std::string& id, const std::string& kase);
  // Pumps until the bus has carried the id once more than before the action.
  bool waitEvent(const std::string& id, const std::function<void()>& action);
  static std::vector<std::string> texts(const platform::DisplayObject& o);
  static bool shows(const platform::DisplayObject& o, const std::string& text);
  void settle();

  std::vector<std::string> toasts;
};

}  // namespace testsupport
