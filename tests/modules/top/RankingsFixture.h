#pragma once
// The rankings screen on the HUD fixture against the stand-in in scenario "social" (three rankings
// of 12, 5 and 6 players, the role's own place marked in each). The player's view and home are
// recording stand-ins; placeholder art stands in for the rows, the tabs and the badge.
#include <string>
#include <vector>

#include "modules/top/Top.h"
#include "support/data/BusRecorder.h"
#include "support/hud/HudFixture.h"

namespace testsupport {

class RankingsTest : public HudTest {
 protected:
  std::string scenario() const override { return "social"; }
  void SetUp() override;
  void TearDown() override;

  // Switches to the rankings; with `drawn`, waits until the reply is drawn.
  void openTop(bool drawn = true);
  modules::top::TopUI* top() const;
  void tapTab(int page);
  // Ids of the rows shown, in order.
  std::vector<std::string> rowIds() const;
  // The stand-in's "03030" with the body of `data` replaced.
  void queueRankings(const std::string& dataJson);
  // Openings of the player's view, as recorded.
  std::vector<platform::Value> views() const;
  bool viewOpen() const;
  std::string currentModule() const;

  BusRecorder bus{{"83003"}};
};

}  // namespace testsupport
