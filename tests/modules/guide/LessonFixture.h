#pragma once
// The live lessons against the real screens: the HUD shown on its layer, the stand-in in the
// formation scenario, the lessons' own hand picture in the app folder (or not).
#include <memory>
#include <string>
#include <vector>

#include "modules/team/ui/TeamUI.h"
#include "platform/display/DisplayObject.h"
#include "support/hud/HudFixture.h"

namespace guidetest {

class LessonTest : public testsupport::HudTest {
 protected:
  std::string scenario() const override { return "formation"; }
  void SetUp() override;
  void TearDown() override;
  // Puts (or takes away) the formation lessons' hand picture.
  static void handPicture(bool present);
  // The formation page as the hero screen builds it, with slot 4 of the role record as given.
  void buildTeam(const std::string& guideSetp);
  // The object a touch at (x, y) would begin on.
  platform::DisplayObject* hitAt(double x, double y);
  // Whether the touch at (x, y) lands on something of the HUD.
  bool onHud(double x, double y);
  // The {3,40} steps the stand-in received, in order.
  std::vector<int> reports();
  bool navHolds(const platform::DisplayObject* o) const;

  std::shared_ptr<modules::team::TeamUI> team;
  std::vector<std::string> toasts;
};

}  // namespace guidetest
