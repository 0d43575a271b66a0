#pragma once
// The result panel on the alert layer: the victory or defeat page, replay and close, and after a
// refused VIP action the VIP button. Closing returns the player to the feature that started the
// battle. One panel serves the whole run: its dispose keeps its parts, so emptying the alert layer
// leaves it usable.
#include <memory>
#include <string>
#include <vector>

#include "core/View.h"
#include "modules/fight/effect/JsonAnimEffect.h"
#include "platform/display/Image.h"
#include "platform/display/TouchEvent.h"
#include "platform/ui/Button.h"
#include "platform/value/Value.h"

namespace modules::fight {

class FightVictory;
class FightFailure;

class FightOverUI : public core::View {
 public:
  static constexpr const char* NAME = "fightOverUI";
  static constexpr double kFailureRaise = 30;

  FightOverUI();
  ~FightOverUI() override;

  // Fills and starts the panel for the battle that has just ended (or been replayed).
  void show();
  // Takes the VIP button away.
  void clear();
  // The close button: the pages emptied, the route of the battle's origin, "30210", the HUD.
  void onExitFight();
  // Called by the victory page when its rating animation has ended.
  void showButtons();
  // The replay button.
  void onReplay();
  // The VIP button's route, whatever the origin.
  void onVip();

  void dispose() override {}
  void destroy() override { removeFromParent(); }

  // Merges a won story stage's map and node records into the stage progress.
  static void mergeStageProgress(const platform::Value& award);
  // Plays the scene music unless it already plays (or nothing plays at all).
  static void sceneMusic();

  // Parts, for the battle screen and tests.
  const platform::ImagePtr& background() const { return bg_; }
  const platform::ui::ButtonPtr& replayButton() const { return replay_; }
  const platform::ui::ButtonPtr& closeButton() const { return close_; }
  const platform::SpritePtr& vipButton() const { return vipBtn_; }
  const JsonAnimEffectPtr& vipPlayer() const { return vip_; }
  bool vipShown() const { return vipBtn_ && vipBtn_->parent() == this; }
  const std::shared_ptr<FightVictory>& victory() const { return victory_; }
  const std::shared_ptr<FightFailure>& failure() const { return failure_; }

 private:
  void setButtons(bool shown);
  void onVipTouch(platform::Event& e);
  void route(const std::string& from, bool won, const platform::Value& award);
  void takeOff(const core::ViewPtr& page);
  void putOn(const core::ViewPtr& page);

  platform::ImagePtr bg_;
  platform::ui::ButtonPtr replay_, close_;
  platform::SpritePtr vipBtn_;
  JsonAnimEffectPtr vip_;
  std::shared_ptr<FightVictory> victory_;
  std::shared_ptr<FightFailure> failure_;
  bool firstShowing_ = false;
};

using FightOverUIPtr = std::shared_ptr<FightOverUI>;

}  // namespace modules::fight
