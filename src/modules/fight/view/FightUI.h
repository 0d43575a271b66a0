#pragma once
// The battle screen over the battlefield: the round counter, the speed and skip buttons, and the
// hosts of the move bar (on the UI layer), the next-wave countdown and the result panel. It decides
// when speed and skip are offered and whether the player's VIP level allows them. Made once for the
// run.
#include <memory>
#include <string>
#include <vector>

#include "core/View.h"
#include "modules/common/ButtomItem.h"
#include "modules/fight/view/NextFightUI.h"
#include "modules/fight/view/StartSkillBar.h"
#include "modules/fight/view/TopBar.h"
#include "platform/display/Event.h"
#include "platform/value/Value.h"

namespace modules::fight {

class FightOverUI;

class FightUI : public core::View {
 public:
  static constexpr double FAST = 0.3;
  static constexpr double NORMAL = 0.5;
  static constexpr const char* NODE_NOT_PASSED = "需要打败该节点才能跳过战斗";

  FightUI();
  ~FightUI() override;

  // At each battle and each replay.
  void init();
  void showNextBattleTips();
  void hideNextBattleTips();
  void showBattleOver();
  void hideBattleOver();

  const TopBarPtr& topBar() const { return _topBar; }
  const StartSkillBarPtr& startSkillBar() const { return _startSkillBar; }
  const common::ButtomItemPtr& speedBtn() const { return _speedBtn; }
  const common::ButtomItemPtr& jumpBtn() const { return _jumpBtn; }
  const NextFightUIPtr& nextFightUI() const { return _nextFightUI; }
  const std::shared_ptr<FightOverUI>& fightOverUI() const { return _fightOverUI; }
  // Whether the screen still hears the round events of this battle.
  bool hearsRounds() const { return roundsHeard_; }
  // The next-wave countdown and the result panel, while they are up.
  bool nextBattleTipsShown() const;
  bool battleOverShown() const;

 private:
  void onStartPanel(const platform::Args& a);
  void onRound(const platform::Args& a);
  void stopRounds();
  void onJump(platform::Event& e);
  void onSpeed(platform::Event& e);
  // The skip, asked for by origin.
  void askSkip();
  bool vipRefuses(int code);
  void skip();
  void setSpeedTexture(bool fast);

  TopBarPtr _topBar;
  StartSkillBarPtr _startSkillBar;
  common::ButtomItemPtr _speedBtn, _jumpBtn;
  NextFightUIPtr _nextFightUI;
  std::shared_ptr<FightOverUI> _fightOverUI;
  bool roundsHeard_ = false;
};

}  // namespace modules::fight
