#pragma once
// The battle fighter: the card with its motions (entry, flip, name hiding, attacks and the hit
// reactions of its targets). Every motion ends by setting the card's status, which the control loop
// polls.
#include <memory>
#include <vector>

#include "data/SkillDB.h"
#include "modules/fight/objects/HeroBase.h"

namespace modules::fight {

class Hero : public HeroBase {
 public:
  static constexpr const char* OBJECTPOOL_NAME = "fight_hero";

  std::shared_ptr<const data::SkillVo> _atkSkillVo;
  platform::Value _buffData = platform::Value::array();

  void initReady() override;
  void initReady_1() override;
  void initHideFirstName() override;
  void initAttack() override;
  void execAttack() override;
  void clear() override;
  void destroy() override;

  void hurtAnim(bool isAll = false);
  void hurtAnim1();
  void hurtAnim2();

  void playAtkact();
  void attackNear();
  void attackFar();
  void playAtkSound(const HeroBase& target);
  void playDamageSound(const HeroBase& atkSrc);

  bool finishFlag1 = false;
  bool finishFlag2 = false;

 private:
  struct Target {
    std::shared_ptr<Hero> card;
    double atkhp = 0, currHp = 0;
  };
  double flag() const { return heroVo && heroVo->camp != 0 ? -1 : 1; }
  void toTop();
  void setAnger();
  void nearStep(int step);
  void nearFinish();
  void tryFinishNear();
  void farProjectiles();
  void farImpact();
  void farDeath(std::size_t i);
  void tryFinishFar();
  void damageDigits(const Target& t, platform::Callback<const platform::Args&> cb, platform::Args args);
  void playRow(const std::string& resId, bool isFlip, const HeroBase& target, bool withStart,
               std::function<void()> cb, int zorder = -1);

  std::shared_ptr<platform::Tween> _spinTween;
  std::vector<Target> targets_;
  double sss_ = 0.5;
  double px_ = 0, py_ = 0;
  bool finished_ = false;
};

using HeroPtr = std::shared_ptr<Hero>;

}  // namespace modules::fight
