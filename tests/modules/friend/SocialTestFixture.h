#pragma once
// The friends and task screens on the sect fixture against the stand-in in scenario "social": the
// real sect host and disciple pages (the task jumps lead there), the other destinations as
// recording stand-ins, the loading bar's calls logged, toasts caught.
#include <memory>
#include <string>
#include <vector>

#include "modules/friend/Friend.h"
#include "modules/task/Task.h"
#include "support/sect/SectFixture.h"

namespace testsupport {

class SocialTest : public SectTest {
 protected:
  std::string scenario() const override { return "social"; }
  void SetUp() override;
  void TearDown() override;

  static void fillSocialArt();
  // Switches to the screen and waits for its first lists.
  void openFriend();
  void openTask();
  std::shared_ptr<modules::friend_::FriendUI> friendUI() const;
  std::shared_ptr<modules::task::TaskUI> taskUI() const;
  // The requests of that mod and act the stand-in has seen, in order.
  std::vector<platform::Value> sent(int mod, int act) const;
  // Stores the role with these fields changed (no change event).
  void setRole(const platform::Value& changes);
  std::string currentModule() const;
  // Taps an object and lets the press lock of buttons pass.
  void press(const platform::DisplayObjectPtr& o);

  std::vector<std::string> toasts;
};

}  // namespace testsupport
