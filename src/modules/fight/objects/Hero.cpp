/*
 * Plays one fighter's card through entry, flip and attack as chains of tweens and effects in which
 * a completion starts the next step. initAttack reads the action into _atkSkillVo and targets_,
 * and playAtkact sends it down the near or the far path. Either path ends once finishFlag1 and
 * finishFlag2 are both set, in whichever order, and then puts currStatus back to idle unless the
 * card is dead. The control loop polls that status, so a chain that broke off would stall the
 * battle.
 */
#include "modules/fight/objects/Hero.h"

#include <cmath>

#include "core/SoundManager.h"
#include "core/SoundName.h"
#include "data/EffectDB.h"
#include "modules/fight/Fight.h"
#include "modules/fight/model/FightData.h"
#include "modules/fight/objects/EffectCalls.h"
#include "platform/anim/Juggler.h"
#include "platform/util/Trace.h"

namespace modules::fight {

namespace {

void playSound(std::string_view name) {
  core::SoundManager::getInstance().playByName(std::string(name), 1, core::SoundName::SoundVolume);
}

}  // namespace

// ---------------------------------------------------------------- entry, flip, name

void Hero::initReady() {
  if (!heroVo) return;
  _cardBg->setVisible(true);
  const Point home = FightData::lineupPos[static_cast<std::size_t>(std::clamp(heroVo->formationId, 0, 18))];
  auto& move = motion(0.23);
  animateX(move, home.x);
  animateY(move, home.y);
  // Arrival ends the entry: the spin is cut and the angle zeroed before STATUS_READY_OVER lets the
  // control loop bring in the next card.
  move.onComplete(platform::Callback<>::anonymous(guarded([this] {
    stopTween(_spinTween);
    setRotation(0);
    currStatus = FightData::STATUS_READY_OVER;
  })));
  if (!_spinTween) _spinTween = std::make_shared<platform::Tween>(0.0);
  _spinTween->reset(0.1);
  _spinTween->bindLife(weak_from_this());
  animateRotation(*_spinTween, 180);
  // The second half turn. 0.1 + 0.12 = 0.22 stays just under the 0.23 of the move, so the card is
  // upright about when it lands.
  _spinTween->onComplete(platform::Callback<>::anonymous(guarded([this] {
    _spinTween->reset(0.12);
    _spinTween->bindLife(weak_from_this());
    animateRotation(*_spinTween, 360);
  })));
  runTween(_spinTween);
}

void Hero::initReady_1() {
  const double backH = _cardBg->height();
  const double h = std::trunc(_batchSpr->height());
  auto& t = motion(0.1);
  t.animate(_cardBg, &platform::DisplayObject::scaleX, &platform::DisplayObject::setScaleX, 0.49);
  t.animate([this] { return _cardBg->height(); }, [this](double v) { _cardBg->setHeight(v); }, backH * 1.05);
  t.onComplete(platform::Callback<>::anonymous(guarded([this, backH, h] {
    auto& t2 = motion(0.1);
    t2.animate(_cardBg, &platform::DisplayObject::scaleX, &platform::DisplayObject::setScaleX, 0.13);
    t2.animate([this] { return _cardBg->height(); }, [this](double v) { _cardBg->setHeight(v); }, backH * 1.1025);
    t2.onComplete(platform::Callback<>::anonymous(guarded([this, h] {
      _cardBg->setVisible(false);
      for (const auto& p : {_hpBar, _hpBlock, _nameBg, _nameTxt}) p->setVisible(false);
      _batchSpr->setVisible(true);
      _batchSpr->setScaleX(0.13);
      _batchSpr->setHeight(h * 1.1025);
      auto& t3 = motion(0.09);
      t3.animate(_batchSpr, &platform::DisplayObject::scaleX, &platform::DisplayObject::setScaleX, 0.49);
      t3.animate([this] { return _batchSpr->height(); }, [this](double v) { _batchSpr->setHeight(v); }, h * 1.05);
      t3.onComplete(platform::Callback<>::anonymous(guarded([this, h] {
        auto& t4 = motion(0.08);
        t4.animate(_batchSpr, &platform::DisplayObject::scaleX, &platform::DisplayObject::setScaleX, 1.0);
        t4.animate([this] { return _batchSpr->height(); }, [this](double v) { _batchSpr->setHeight(v); }, h);
        t4.onComplete(platform::Callback<>::anonymous(guarded([this] {
          platform::Juggler::main().delayedCall(platform::Callback<>::anonymous(guarded([this] {
                                                  for (const auto& p : {_hpBar, _hpBlock, _nameBg, _nameTxt})
                                                    p->setVisible(true);
                                                  currStatus = FightData::STATUS_IDLE;
                                                })),
                                                0.1);
        })));
      })));
    })));
  })));
}

// Waits 0.2, hides the name, then waits 0.15 more, so the card is idle 0.35 after the call and the
// first attack can start.
void Hero::initHideFirstName() {
  platform::Juggler::main().delayedCall(platform::Callback<>::anonymous(guarded([this] {
                                          hideName();
                                          platform::Juggler::main().delayedCall(
                                              platform::Callback<>::anonymous(
                                                  guarded([this] { currStatus = FightData::STATUS_IDLE; })),
                                              0.15);
                                        })),
                                        0.2);
}

// ---------------------------------------------------------------- attack start

void Hero::initAttack() {
  const platform::Value& action = _statusData.args;
  _atkSkillVo = data::SkillDB::getInstance().get(action["attack"]["skill_id"].toInt());
  _buffData = action["buff"].isArray() ? action["buff"] : platform::Value::array();
  targets_.clear();
  for (const auto& d : action["defend"].items()) {
    // A target without a card is left out.
    auto c = std::dynamic_pointer_cast<Hero>(card(d["defendHero"].toInt()));
    if (c) targets_.push_back({c, d["atkhp"].toNumber(), d["curr_hp"].toNumber()});
  }
  // Without a skill row or a target the action is dropped; execAttack sets the card idle. Said
  // aloud, since a silent drop hides a script and a move table that do not match.
  if (!_atkSkillVo || targets_.empty() || !heroVo) {
    if (!_atkSkillVo)
      JH_TRACE("fight", "action of fighter ", mId, " dropped: no row for move ", action["attack"]["skill_id"].toText());
    else
      JH_TRACE("fight", "action of fighter ", mId, " with move ", _atkSkillVo->id, " dropped: no target on the field");
    // An empty _atkSkillVo is the mark of a dropped action that execAttack and playAtkact test.
    _atkSkillVo.reset();
    return;
  }
  sss_ = FightData::FIGHT_ACCELERATE;
  // Cleared before any effect is asked for, since a callback may come back within the call.
  finishFlag1 = finishFlag2 = finished_ = false;
  hideBuffer();
  const int rounds = action["rounds"].toInt();
  auto& marks = FightData::roundDazhao[heroVo->camp == 0 ? 0 : 1];
  const int show = _atkSkillVo->showSkillName;
  auto next = platform::Callback<const platform::Args&>::anonymous(
      [g = guarded([this] { playAtkact(); })](const platform::Args&) { g(); });
  // The big announcement plays once per side and round. If camp 0 has two such moves in round 3,
  // the first marks the round and the second falls to the small one below.
  if (show == 2 && !marks.count(rounds)) {
    marks[rounds] = 1;
    EffectRequest req;
    req.skillId = _atkSkillVo->ico;
    req.camp = heroVo->camp;
    req.heroId = heroVo->res.toText();
    req.callback = next;
    req.parent = effectLayer();
    EffectCalls::play(EffectCalls::DA_ZHAO, req);
  } else if (show == 1 || show == 2) {
    EffectRequest req;
    req.skillName = _atkSkillVo->name;
    req.x = x() - halfW();
    req.y = y() - halfH();
    req.callback = next;
    req.parent = effectLayer();
    EffectCalls::play(EffectCalls::XIAO_ZHAO, req);
  } else {
    playAtkact();
  }
}

// Only finishes a dropped action; a valid one sets its idle status at the end of its own chain.
void Hero::execAttack() {
  if (!_atkSkillVo) currStatus = FightData::STATUS_IDLE;
}

void Hero::playAtkact() {
  if (!_atkSkillVo) return;
  showParryWith(_buffData, 1);
  if (_atkSkillVo->atkType == FightData::ATTACK_TYPE_NEAR) {
    attackNear();
  } else {
    attackFar();
  }
}

void Hero::toTop() {
  if (_batchSpr && _batchSpr->parent()) _batchSpr->parent()->setChildIndex(_batchSpr.get(), _batchSpr->parent()->numChildren() - 1);
  if (parent()) parent()->setChildIndex(this, parent()->numChildren() - 1);
}

void Hero::setAnger() {
  heroVo->anger = _statusData.args["attack"]["curr_anger"].toInt();
  if (heroVo->anger == 100) {
    showAnger();
  } else {
    hideAnger();
  }
}

// Plays an effect row, if there is one. Without a row cb runs at once, inside this call, so a
// chain does not stall on a missing effect and callers must have their state ready first. A
// negative zorder leaves the request's own default.
void Hero::playRow(const std::string& resId, bool isFlip, const HeroBase& target, bool withStart,
                   std::function<void()> cb, int zorder) {
  auto row = resId.empty() ? nullptr : data::EffectDB::getInstance().get(resId);
  if (!row) {
    if (cb) cb();
    return;
  }
  EffectRequest req;
  req.ect = row;
  req.isFlip = isFlip;
  req.targetX = target.x();
  req.targetY = target.y();
  if (withStart) {
    req.startX = x();
    req.startY = y();
  }
  req.camp = heroVo->camp;
  if (zorder >= 0) req.zorder = zorder;
  req.parent = effectLayer();
  if (cb)
    req.callback = platform::Callback<const platform::Args&>::anonymous(
        [g = guarded(std::move(cb))](const platform::Args&) { g(); });
  EffectCalls::play(row->ectType, req);
}

void Hero::damageDigits(const Target& t, platform::Callback<const platform::Args&> cb, platform::Args args) {
  EffectRequest req;
  req.type = 1;
  req.hurt = t.atkhp;
  req.startX = t.card->x();
  req.startY = t.card->y();
  req.parent = effectLayer();
  req.callback = std::move(cb);
  req.callbackArgs = std::move(args);
  EffectCalls::play(EffectCalls::DROP_BLOOD, req);
}

// ---------------------------------------------------------------- near attack

void Hero::attackNear() {
  // Strikes from beside the first target even when there are several; the others are hit from
  // there. srcX and srcY are kept for the way back in step 7.
  toTop();
  const auto& first = *targets_.front().card;
  playAtkSound(first);
  setAnger();
  if (_angerEct) _angerEct->setVisible(false);
  _statusData.srcX = x();
  _statusData.srcY = y();
  px_ = first.x();
  py_ = first.y() + 120 * flag();
  nearStep(1);
}

// Runs one row of the table and calls itself for the next. Offsets are from the strike point, with
// dy and the angle multiplied by flag() while dx is not: step 2 with flag 1 and factor 1 goes in
// 0.03 to px_ - 55, py_ - 35, angle -23. Steps 1 to 6 move around the target, step 7 returns home.
void Hero::nearStep(int step) {
  const double f = flag(), s = sss_;
  struct Row {
    double dur;
    const char* ease;
    double delay, dx, dy, rot;
    bool keepRot;
  };
  static constexpr Row rows[] = {
      {0.15, "linear", 0, 0, 0, 0, true},        {0.03, "easeOut", -1, -55, -35, -23, false},
      {0.04, "easeIn", 0, -35, -65, -15, false}, {0.06, "linear", 0, -5, -95, 1, false},
      {0.08, "linear", 0, 85, -70, 30, false},   {0.12, "linear", 0, 0, 0, 0, false},
      {0.12, "linear", 0, 0, 0, 0, true},
  };
  const Row& r = rows[step - 1];
  auto& t = motion(r.dur * s, r.ease);
  if (step == 2) t.setDelay(0.1);
  if (step == 7) {
    t.setDelay(0.1 * s);
    animateX(t, _statusData.srcX);
    animateY(t, _statusData.srcY);
  } else {
    animateX(t, px_ + r.dx);
    animateY(t, py_ + r.dy * f);
  }
  if (!r.keepRot) animateRotation(t, r.rot * (step == 6 ? 0 : f));
  t.onComplete(platform::Callback<>::anonymous(guarded([this, step] {
    switch (step) {
      case 1:
        // The attack effect runs beside the remaining steps and may end before or after them, so
        // it sets a flag instead of driving the next step.
        playRow(_atkSkillVo->atkEctRes, _atkSkillVo->atkIsFlip, *targets_.front().card, false, [this] {
          finishFlag1 = true;
          tryFinishNear();
        });
        break;
      case 2:
        // Step 2 is the blow: health, digits and damage sounds come here. Step 3 pushes the struck
        // cards further and plays the hurt effect, and step 5 sends them back.
        showParryWith(_buffData, 2);
        updateBufferAddHp(_buffData);
        for (const auto& tg : targets_) {
          // A fighter that targets itself is not animated: hurtAnim would rewrite srcX and srcY
          // and start a motion against the attack's own.
          if (tg.card.get() != this) tg.card->hurtAnim(false);
          tg.card->hurt(tg.atkhp, tg.currHp);
          playDamageSound(*this);
          if (tg.atkhp != 0) damageDigits(tg, {}, {});
        }
        break;
      case 3:
        for (const auto& tg : targets_) {
          if (tg.card.get() != this) tg.card->hurtAnim1();
          playRow(_atkSkillVo->hurtEctRes, _atkSkillVo->hurtIsFlip, *tg.card, false, {}, 0);
        }
        break;
      case 5:
        for (const auto& tg : targets_)
          if (tg.card.get() != this) tg.card->hurtAnim2();
        break;
      default: break;
    }
    if (step == 6) {
      platform::Juggler::main().delayedCall(platform::Callback<>::anonymous(guarded([this] { nearStep(7); })),
                                            0.25 * sss_);
    } else if (step == 7) {
      nearFinish();
    } else {
      nearStep(step + 1);
    }
  })));
}

void Hero::nearFinish() {
  // Deaths are checked before the last flag is set, so tryFinishNear can leave a dead attacker as
  // it is.
  for (const auto& tg : targets_) tg.card->checkDead();
  if (_angerEct) _angerEct->setVisible(visible());
  showBuffer();
  updateBufferList(_buffData);
  finishFlag2 = true;
  tryFinishNear();
}

// The caller that sets the second flag gets through; finished_ stops a later one from repeating
// the end.
void Hero::tryFinishNear() {
  if (!finishFlag1 || !finishFlag2 || finished_) return;
  finished_ = true;
  if (currStatus != FightData::STATUS_DEAD) currStatus = FightData::STATUS_IDLE;
}

// ---------------------------------------------------------------- far attack

void Hero::attackFar() {
  // The attacker stays in its slot: it leaps 120 and falls back with one full turn while the start
  // effect runs independently. The projectiles follow that effect, or a wait of 0.2 when there is
  // no row.
  toTop();
  _statusData.srcX = x();
  _statusData.srcY = y();
  setAnger();
  const auto& last = *targets_.back().card;
  playAtkSound(last);
  const double homeY = y();
  auto& leap = motion(0.1 * sss_);
  animateY(leap, homeY - 120 * flag());
  animateRotation(leap, 180);
  leap.onComplete(platform::Callback<>::anonymous(guarded([this, homeY] {
    auto& back = motion(0.1 * sss_);
    back.setDelay(0.06);
    animateY(back, homeY);
    animateRotation(back, 360);
  })));
  auto row = _atkSkillVo->atkStartEctRes.empty() ? nullptr : data::EffectDB::getInstance().get(_atkSkillVo->atkStartEctRes);
  if (row) {
    playRow(_atkSkillVo->atkStartEctRes, _atkSkillVo->atkStartIsFlip, last, true, [this] { farProjectiles(); });
  } else {
    platform::Juggler::main().delayedCall(platform::Callback<>::anonymous(guarded([this] { farProjectiles(); })),
                                          0.2);
  }
}

void Hero::farProjectiles() {
  auto row = _atkSkillVo->atkEctRes.empty() ? nullptr : data::EffectDB::getInstance().get(_atkSkillVo->atkEctRes);
  if (!row) {
    farImpact();
    return;
  }
  // Copy: a synchronous callback may start the impact while the list is walked.
  const auto list = targets_;
  // Only the first projectile carries the callback, so farImpact runs once and strikes all targets
  // together.
  for (std::size_t i = 0; i < list.size(); ++i)
    playRow(_atkSkillVo->atkEctRes, _atkSkillVo->atkIsFlip, *list[i].card, true,
            i == 0 ? std::function<void()>([this] { farImpact(); }) : std::function<void()>());
}

// Lands the hit on each target. finishFlag1 stands for the hurt effect of the first target,
// finishFlag2 for its damage digits; the other targets' effects and digits play on without holding
// the end.
void Hero::farImpact() {
  showParryWith(_buffData, 2);
  updateBufferAddHp(_buffData);
  const auto list = targets_;
  const bool hitRow = !_atkSkillVo->hurtEctRes.empty() && data::EffectDB::getInstance().get(_atkSkillVo->hurtEctRes);
  bool hitPending = false;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const auto& tg = list[i];
    if (tg.card.get() != this) tg.card->hurtAnim(true);
    tg.card->hurt(tg.atkhp, tg.currHp);
    playDamageSound(*this);
    if (tg.atkhp != 0) {
      auto g = guarded([this, i] { farDeath(i); });
      damageDigits(tg, platform::Callback<const platform::Args&>::anonymous([g](const platform::Args&) { g(); }),
                   {platform::Value(static_cast<double>(i))});
    } else if (i == 0) {
      // No digits will come back for a first target with zero damage, so its flag is set here,
      // before playRow may call back and try to finish.
      finishFlag2 = true;
    }
    if (hitRow) {
      if (i == 0) hitPending = true;
      playRow(_atkSkillVo->hurtEctRes, _atkSkillVo->hurtIsFlip, *tg.card, true,
              i == 0 ? std::function<void()>([this] {
                finishFlag1 = true;
                tryFinishFar();
              })
                     : std::function<void()>(),
              0);
    }
  }
  // With no hurt effect nothing else sets this flag; it is done after the loop, so every target
  // has been hit before the attack can end.
  if (!hitPending) {
    finishFlag1 = true;
    tryFinishFar();
  }
}

void Hero::farDeath(std::size_t i) {
  // The list may have been cleared while the digits ran, hence the range test.
  if (i < targets_.size()) targets_[i].card->checkDead();
  if (i == 0) {
    finishFlag2 = true;
    tryFinishFar();
  }
}

void Hero::tryFinishFar() {
  if (!finishFlag1 || !finishFlag2 || finished_) return;
  finished_ = true;
  if (currStatus != FightData::STATUS_DEAD) currStatus = FightData::STATUS_IDLE;
  showBuffer();
  updateBufferList(_buffData);
}

// ---------------------------------------------------------------- hit reactions

void Hero::hurtAnim(bool isAll) {
  if (!heroVo) return;
  // Home is the slot from the table, not the present position, so a card hit while moving still
  // returns to its place.
  const Point home = FightData::lineupPos[static_cast<std::size_t>(std::clamp(heroVo->formationId, 0, 18))];
  _statusData.srcX = home.x;
  _statusData.srcY = home.y;
  auto& t = motion(0.1);
  animateY(t, y() + 60 * flag());
  animateAlpha(t, 0.5);
  // With isAll the card goes back by itself; the near path calls hurtAnim1 and hurtAnim2 from its
  // own steps.
  if (isAll) t.onComplete(platform::Callback<>::anonymous(guarded([this] { hurtAnim2(); })));
}

void Hero::hurtAnim1() {
  auto& t = motion(0.1);
  animateX(t, x() + 62 * flag());
  animateY(t, y() + 75 * flag());
  animateAlpha(t, 0.2);
}

void Hero::hurtAnim2() {
  auto& t = motion(0.1);
  animateX(t, _statusData.srcX);
  animateY(t, _statusData.srcY);
  animateAlpha(t, 1);
}

// ---------------------------------------------------------------- sounds

void Hero::playAtkSound(const HeroBase& target) {
  if (!target.heroVo || !_atkSkillVo) return;
  const bool normal = _atkSkillVo->showSkillName == 0;
  // Picks the sound by the target's position, 1 front, 2 middle, 3 back, and plays none for other
  // values.
  switch (target.heroVo->position) {
    case 1: playSound(normal ? core::SoundName::FightNormalFront : core::SoundName::FightSkillFront); break;
    case 2: playSound(normal ? core::SoundName::FightNormalMiddle : core::SoundName::FightSkillMiddle); break;
    case 3: playSound(normal ? core::SoundName::FightNormalBack : core::SoundName::FightSkillBack); break;
    default: break;
  }
}

void Hero::playDamageSound(const HeroBase& atkSrc) {
  if (!atkSrc.heroVo) return;
  switch (atkSrc.heroVo->position) {
    case 1: playSound(core::SoundName::FightDamageFront); break;
    case 2: playSound(core::SoundName::FightDamageMiddle); break;
    case 3: playSound(core::SoundName::FightDamageBack); break;
    default: break;
  }
}

void Hero::clear() {
  // The spin is stopped as well, so that it cannot turn the card during its next use from the
  // pool.
  stopTween(_spinTween);
  _atkSkillVo.reset();
  targets_.clear();
  HeroBase::clear();
}

void Hero::destroy() {
  _atkSkillVo.reset();
  if (_spinTween) platform::Juggler::main().remove(_spinTween.get());
  HeroBase::destroy();
}

}  // namespace modules::fight
