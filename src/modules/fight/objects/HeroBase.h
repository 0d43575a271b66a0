#pragma once
// A fighter card: back, touch area and buff icons on the fighter layer, its face (portrait, frame,
// name, hp bar) on the face layer and its anger halo on the lower effect layer. The card's own
// setters mirror its transform onto the face, so every motion goes through them.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/animation/ScriptClip.h"
#include "modules/fight/objects/BufferItem.h"
#include "modules/fight/objects/FlxObject.h"
#include "modules/fight/vo/HeroVo.h"
#include "platform/anim/Tween.h"
#include "platform/display/Image.h"
#include "platform/value/Value.h"

namespace modules::fight {

// A status request; an attack's home is written into it by the choreography.
struct StatusData {
  int status = 0;
  platform::Value args;
  double srcX = 0, srcY = 0;
};

class HeroBase : public FlxObject {
 public:
  static constexpr int HWIDTH = 92;
  static constexpr int HHEIGHT = 115;
  static constexpr int BOSSWIDTH = 218;
  static constexpr int BOSSHEIGHT = 257;

  HeroBase();
  ~HeroBase() override;

  HeroVoPtr heroVo;
  bool isInit = false;
  std::shared_ptr<platform::Tween> _animTween;
  StatusData _statusData;
  unsigned currStatus = 0;
  platform::ImagePtr _headBg, _head, _border, _nameBg, _nameTxt, _hpBar, _hpBlock;
  platform::SpritePtr _batchSpr, _headSpr;
  platform::ImagePtr _alphaBg, _cardBg;
  std::vector<BufferItemPtr> _bufferList;
  int _buffy1 = 0, _buffy2 = 0;
  std::int64_t _buffClearTime = -1;
  std::shared_ptr<core::animation::ScriptClip> _angerEct;
  double _scaleValue = 1;
  int _zoomFlag = 1;

  void init();
  void reset();
  void hideName();
  void changeStatus(const StatusData& statusData);
  void update() override;
  void hurt(double hurtHp, double currHp);
  void checkDead();
  void addBuffer(const platform::Value& entry);
  void clearBuffer(std::int64_t clearTime);
  virtual void clear();
  void destroy() override;

  void showParryWith(const platform::Value& entries, int phase);
  void updateBufferAddHp(const platform::Value& entries);
  void updateBufferList(const platform::Value& entries);
  void showAnger();
  void hideAnger();
  void showBuffer();
  void hideBuffer();

  virtual void initIdle() {}
  virtual void initReady() {}
  virtual void initReady_1() {}
  virtual void initHideFirstName() {}
  virtual void initAttack() {}
  virtual void execAttack() {}
  virtual void initSkill() {}
  virtual void execSkill() {}
  virtual void initDead() {}

  // Mirrored onto the face (position and visibility onto the halo too). Rotation in degrees, clockwise.
  void setX(double v);
  void setY(double v);
  void setPosition(double x, double y) {
    setX(x);
    setY(y);
  }
  void setHeight(double h) override;
  void setVisible(bool v);
  void setSkewY(double v);
  void setScaleX(double v);
  double rotation() const { return rotationDeg_; }
  void setRotation(double degrees);
  void setAlpha(double v);

  bool isBoss() const { return heroVo && heroVo->isBoss; }
  // The art's half size: the card's pivot.
  double halfW() const { return isBoss() ? 109 : 46; }
  double halfH() const { return isBoss() ? 128 : 57; }
  // Millisecond stamp of the clock the battle runs on.
  static std::int64_t nowMs();

 protected:
  // Wraps a later step of this use of the card: it does nothing once the card was cleared.
  std::function<void()> guarded(std::function<void()> step);
  // Restarts the card's one tween for a new motion.
  platform::Tween& motion(double seconds, std::string_view transition = "linear");
  void animateX(platform::Tween& t, double to);
  void animateY(platform::Tween& t, double to);
  void animateRotation(platform::Tween& t, double to);
  void animateAlpha(platform::Tween& t, double to);
  void runTween(const std::shared_ptr<platform::Tween>& t);
  void stopTween(const std::shared_ptr<platform::Tween>& t);
  std::shared_ptr<HeroBase> card(int heroId) const;
  static platform::SpritePtr effectLayer();

  int useGen_ = 0;

 private:
  void skin(bool reuse);
  void layout();
  void drawFill(double r, double x);
  void dropIcons();
  double rotationDeg_ = 0;
};

using HeroBasePtr = std::shared_ptr<HeroBase>;

}  // namespace modules::fight
