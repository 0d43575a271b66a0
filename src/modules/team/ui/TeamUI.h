#pragma once
// The formation page: the field and the bench, dragged heads turned into formation change requests
// ({mod 3, act 8}), the fighting count, the bonus panel while its button is held, the auto-equip
// box, the temple shortcut and the close button back to the role page.
#include <memory>
#include <optional>
#include <string>

#include "core/View.h"
#include "modules/common/ChoseBox.h"
#include "modules/common/PublicAlert.h"
#include "modules/common/TeamHeadBox.h"
#include "modules/team/ui/ChangeTeamArea.h"
#include "modules/team/ui/ChangeTeamHeadArea.h"
#include "modules/team/ui/TeamBuffArea.h"
#include "platform/display/Image.h"
#include "platform/display/TouchEvent.h"
#include "platform/text/TextField.h"
#include "platform/value/Value.h"

namespace modules::team {

class TeamUI : public core::View {
 public:
  static constexpr const char* GUIDE_TEAM = "guide_team";
  static constexpr const char* GUIDE_TEAM_STEP = "guide_team_step";
  static constexpr const char* TEMPLE = "heroTemple.HeroTemple";
  // The bench arrows' top (830 before the HUD's strip took the foot of the screen).
  static constexpr double ARROW_Y = 810;
  // The auto-equip choice of the run (the box is ticked at every build all the same).
  static inline bool autoEquip = true;

  explicit TeamUI(platform::Value args = platform::Value());
  void destroy() override;

  // Heroes with `is_fight` 1 in the store.
  static int fightingCount();
  int maxFight() const;
  // Field 4 of `guide_setp` ("0" when missing).
  static std::string guideField();

  std::shared_ptr<ChangeTeamArea> _changeTeamArea;
  std::shared_ptr<ChangeTeamHeadArea> _changeTeamHeadArea;
  std::shared_ptr<TeamBuffArea> _teamBuffArea;
  std::shared_ptr<common::ChoseBox> _autoEquipBox;
  common::PublicAlertPtr _transAlert;
  platform::ImagePtr _closeBtn, _benchBg, _posLeft, _posRight, _teamBuffBtn, _templeBtn;
  std::shared_ptr<platform::TextField> _title, _numText, _autoEquipText;

 private:
  // The change last sent, kept for the reply and the hero push that follow it.
  struct Sent {
    int heroId;
    int newPos;
    int beginFpos;
    std::optional<int> replacedId;
  };

  void build();
  void buildHeads();
  void clearHeads();
  common::TeamHeadBoxPtr fieldHead(const platform::Value& hero);
  common::TeamHeadBoxPtr benchHead(const platform::Value& hero);
  void refreshCount();

  // The touch of the running drag in this event, or one that begins a drag when none runs.
  const platform::Touch* dragTouch(const platform::TouchEvent& te, const platform::DisplayObject* target) const;
  void onFieldTouch(platform::Event& e);
  void onBenchTouch(platform::Event& e);
  void onPosChange(platform::Event& e);
  void onClose(platform::Event& e);
  void onArrow(platform::Event& e);
  void onTeamBuff(platform::Event& e);
  void onTemple(platform::Event& e);
  void onAutoEquip(platform::Event& e);
  void onTransYes(platform::Event& e);
  void onTransNo(platform::Event& e);
  void onReply(const platform::Args& a);
  void onHeroChange(const platform::Args& a);

  bool askTransfer(const platform::Value& outgoing, const platform::Value& incoming) const;
  void closeTransAlert();
  void send(int type, const platform::Value& data, std::optional<bool> needTrans = std::nullopt);

  // One drag at a time: the id of the touch that began it, until that touch ends.
  std::optional<int> _dragTouch;
  std::optional<Sent> _sent;
  platform::Value _pendingData;
};

}  // namespace modules::team
