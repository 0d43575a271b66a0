#pragma once
// The event's screen after joining: the gate and its boss, the layered health, the camps' damage,
// the live top list, the inspire panel, the opponents, the attack button and the revive wait with
// its paid instant revive, and the way back to the ready screen. It follows the hit and event-won
// pushes, and the events the end of a fight sends.
#include <memory>
#include <optional>

#include "core/Cdtime.h"
#include "core/MessageManager.h"
#include "core/View.h"
#include "modules/common/ButtomItem.h"
#include "modules/common/GameText.h"
#include "modules/common/TopProBox.h"
#include "platform/display/Quad.h"
#include "platform/value/Value.h"

namespace modules::activity::guangmingding {

class BossBox;
class DamageBar;
class HPBar;
class TopUI;
class GuwuUI;
class PlayerList;
class Victory;

class BattleUI : public core::View {
 public:
  // Where the slash of a hit starts and the damage text rises from.
  static constexpr double SLASH_X = 550, SLASH_Y = 170;
  static constexpr double DROP_X = 328, DROP_Y = 410;
  // The boss box stands clear below the gate title (y 375 put its frame over the title's lower half).
  static constexpr double BOSS_X = 328, BOSS_Y = 403;

  BattleUI();
  void init();
  void enterNextGate();
  void dispose() override;

  bool waiting() const { return cd_.has_value(); }
  // The wait's whole seconds left (0 when none runs).
  int secondsLeft() const;
  const platform::Value& keptPass() const { return pass_; }

  platform::ImagePtr bg;
  std::shared_ptr<common::TopProBox> topPro;
  common::GameTextPtr gateTitle, waitText;
  std::shared_ptr<BossBox> bossBox;
  std::shared_ptr<DamageBar> damageBar;
  std::shared_ptr<HPBar> hpBar;
  std::shared_ptr<TopUI> topUI;
  std::shared_ptr<GuwuUI> guwu;
  std::shared_ptr<PlayerList> playerList;
  platform::ImagePtr attackPlate;
  platform::QuadPtr touchArea;
  common::ButtomItemPtr attackBtn, reliveBtn, backBtn;
  // The last panel made for the event-won push.
  std::shared_ptr<Victory> victory;

 private:
  void redraw();
  void attack();
  void askRevive();
  void startWait(int seconds);
  void onFrame();
  void openVictory();
  void onTouch(platform::Event& e);
  void onReliveTime(const platform::Args& a);
  void onPass(const platform::Args& a);
  void onAllPass(const platform::Args& a);
  void onSync(const platform::Args& a);
  void onRelive(const platform::Args& a);
  void onRole(const platform::Args& a);

  std::optional<core::Cdtime> cd_;
  platform::Value pass_;
  core::MsgFunc onReliveTime_, onPass_, onAllPass_, onSync_, onRelive_, onRole_;
  bool disposed_ = false;
};

}  // namespace modules::activity::guangmingding
