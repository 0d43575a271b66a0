#pragma once
// The move bar of the battles that wait for the player's move: the present move large, up to six
// owned moves to pick from, the recommended one ringed on a dungeon's final cell, and the start
// button that sends the choice and takes the bar away.
#include <array>
#include <memory>

#include "modules/common/GameText.h"
#include "modules/common/RoundLight.h"
#include "modules/fight/view/StartSkillItem.h"
#include "platform/anim/Tween.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Event.h"
#include "platform/display/Image.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Quad.h"

namespace modules::fight {

class StartSkillBar : public platform::Sprite {
 public:
  static constexpr int SLOTS = 6;
  static constexpr double HEIGHT = 400;
  static constexpr double RING_SCALE = 0.62;
  static constexpr const char* TIP = "点击对手头像查看属性，选择应对绝招";

  StartSkillBar();
  ~StartSkillBar() override;
  void init();
  void clear();

  int currentSkillId() const { return _currSkillId; }
  // The recommended move of the battle, 0 for none.
  static int recommendedSkill();

  const StartSkillItemPtr& bigItem() const { return _bigItem; }
  const std::array<StartSkillItemPtr, SLOTS>& items() const { return _items; }
  const std::shared_ptr<common::RoundLight>& ring() const { return _ring; }
  const common::GameTextPtr& tip() const { return _tipTxt; }
  const common::GameTextPtr& nameText() const { return _nameTxt; }
  const common::GameTextPtr& shortText() const { return _desc1Txt; }
  const common::GameTextPtr& descText() const { return _descTxt; }
  const platform::ImagePtr& startButton() const { return _startBg; }
  const std::shared_ptr<platform::MovieClip>& startClip() const { return _startClip; }

 private:
  void setCurrent(int skillId);
  void onItemTouch(platform::Event& e);
  void onStartTouch(platform::Event& e);
  void start();
  void onWaitGaveUp();
  void stopTip();

  platform::ImagePtr _bg, _startBg;
  platform::QuadPtr _band;
  StartSkillItemPtr _bigItem;
  std::array<StartSkillItemPtr, SLOTS> _items;
  common::GameTextPtr _nameTxt, _desc1Txt, _descTxt, _tipTxt;
  std::shared_ptr<common::RoundLight> _ring;
  std::shared_ptr<platform::MovieClip> _startClip;
  std::shared_ptr<platform::Tween> _tipTween;
  int _currSkillId = 0;
};

using StartSkillBarPtr = std::shared_ptr<StartSkillBar>;

}  // namespace modules::fight
