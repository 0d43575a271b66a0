#pragma once
// The battle screen against the stand-in in scenario "battle": the screen's pictures as plain
// textures in the battle store, a role record and VIP rules of the test's choice, the dungeon and
// tower records the skip and the move bar read, a toast service, and taps on the offscreen stage.
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "modules/common/PublicMsgBox.h"
#include "platform/display/DisplayObject.h"
#include "platform/value/Value.h"
#include "support/fight/FightFixture.h"

namespace modules::fight {
class FightUI;
}

namespace testsupport {

class FightScreenTest : public FightTest {
 public:
  // The refusal text of a VIP rule in the tables these tests parse.
  static std::string refusal(int code) { return "VIP1 " + std::to_string(code); }

 protected:
  void SetUp() override;
  void TearDown() override;

  // The role record as the HUD stores it.
  void setRole(int level, int vip, const platform::Value& skills = platform::Value("11,12,13"));
  // Rules 101 to 111: at VIP 0 the codes listed refuse with refusal(code), the others allow;
  // at VIP 1 every rule allows.
  void setVipRules(const std::vector<int>& refusing);
  // The dungeon: the node played, the player's record of it (none when isPass is empty) and the
  // floor's cells, the fought one (1-based) with gridType 3 when final.
  void setDungeon(int nodeId, const std::string& isPass, int tjSkillId, int cells = 3, int finalCell = 3);
  // The tower floors: node ids with a star or not.
  void setTower(const std::vector<std::pair<int, bool>>& floors);

  // A whole battle by its start reply id ("04010" ...), its reply queued on the stand-in.
  void startWhole(const std::string& id, const platform::Value& reply = platform::Value());
  // A members-first battle: stage {4,1}, dungeon {4,37} or tower {4,97}; waits for the move bar.
  void startMembersFirst(int act);
  // Until the loop is in that state.
  bool waitState(int state);

  modules::fight::FightUI& ui() const;
  void tap(double x, double y);
  void tapOn(const platform::DisplayObjectPtr& o);
  // Touch began on the object, moved to (x, y), ended there.
  void press(const platform::DisplayObjectPtr& o);
  void move(double x, double y);
  void release(double x, double y);
  // Past the buttons' press lock.
  void settle() { frames(24, 20); }

  std::vector<std::string> toasts() const;
  // Texts shown by the display list under root (visible all the way up).
  static std::vector<std::string> shownTexts(const platform::DisplayObject& root);
  static bool shownOnStage(const platform::DisplayObject& o);

  // Bus messages seen since SetUp: "30207" count, "30213" arguments, "30208" count, "30200" args.
  int fightOvers = 0, nextWaves = 0;
  std::vector<int> controlStates;
  std::vector<bool> panelShows;
  double panelShownAt = 0;

  std::shared_ptr<modules::common::PublicMsgBox> toastBox;
  int touchId_ = 1;
};

}  // namespace testsupport
