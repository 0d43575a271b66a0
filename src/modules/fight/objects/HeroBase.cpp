/*
 * Runs one fighter's card, whose parts hang on separate display layers, so each setter changes the
 * card and then copies the change to the face and, for position and visibility, to the halo. init
 * or reset must run with heroVo set before the motions, because they build or re-dress the nodes
 * and attach the face to the battle. changeStatus then starts a motion through a virtual hook and
 * update drives the per-frame part. Server-style entries find their target cards by id and end in
 * hurt, checkDead, addBuffer or showAnger. clear ends one use and destroy ends the card.
 */
#include "modules/fight/objects/HeroBase.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/CustomAssetManager.h"
#include "core/SoundManager.h"
#include "core/SoundName.h"
#include "data/EffectDB.h"
#include "modules/fight/Fight.h"
#include "modules/fight/model/FightData.h"
#include "modules/fight/objects/EffectCalls.h"
#include "modules/fight/objects/HeroLayer.h"
#include "platform/anim/Juggler.h"
#include "platform/runtime/Clock.h"
#include "utils/ObjectPoolMgr.h"

namespace modules::fight {

namespace {

platform::TexturePtr tex(const std::string& name) { return Fight::assetManager().getTexture(name); }

platform::ImagePtr image() { return std::make_shared<platform::Image>(nullptr); }

void setTex(const platform::ImagePtr& img, const std::string& name) { img->setTexture(tex(name), true); }

struct Geometry {
  double pivotX, pivotY, artW, artH, backW, backH;
  double plateScale, plateX, plateY, nameX;
  double barW, barH, barX, barY, fillH, fillX, fillY;
  double buff1X, buff2X, haloScale;
};

// Values follow the field order of Geometry. The first two must agree with halfW and halfH in the
// header, and fillX with the base numbers used in hurt, since those places repeat them.
constexpr Geometry kNormal{46, 57, 92, 115, 92, 115, 0.79, 80, -18, 95, 116, 16, -12, 113, 9, -12, 117, -38, 92, 1};
constexpr Geometry kBoss{109, 128, 218, 257, 226, 263, 1.58, 209, -25, 242, 285, 42, -25, 251, 42, -25, 250, -43, 215, 2.3};

const Geometry& geometry(bool boss) { return boss ? kBoss : kNormal; }

}  // namespace

HeroBase::HeroBase() {
  // One tween serves the whole life of the card; motion resets it instead of making another.
  _animTween = std::make_shared<platform::Tween>(0.0);
  _alphaBg = image();
  _alphaBg->setAlpha(0);
  addChild(_alphaBg);
}

HeroBase::~HeroBase() = default;

std::int64_t HeroBase::nowMs() { return static_cast<std::int64_t>(platform::Clock::instance().nowMs()); }

// Null outside a battle, so effect requests built then carry no parent.
platform::SpritePtr HeroBase::effectLayer() { return FightData::fight ? FightData::fight->ectOutLayer : nullptr; }

// The weak pointer keeps a pending callback from holding the card alive, and the generation number
// ties it to one use. A step wrapped while useGen_ is 3 does nothing once clear or destroy has
// made it 4, even if the card is already fighting again.
std::function<void()> HeroBase::guarded(std::function<void()> step) {
  std::weak_ptr<HeroBase> self = std::static_pointer_cast<HeroBase>(shared());
  const int gen = useGen_;
  return [self, gen, step = std::move(step)] {
    auto p = self.lock();
    if (p && p->useGen_ == gen && !p->isDisposed()) step();
  };
}

// ---------------------------------------------------------------- build and reuse

void HeroBase::skin(bool reuse) {
  // Nodes are created on the first call and later calls only exchange textures, so a pooled card
  // can change fighter. heroVo must be set. With color 3 a normal card takes heroBoxBg3 and
  // heroBox3, while a boss has one border for all colors.
  const bool boss = isBoss();
  const std::string color = std::to_string(heroVo->color);
  setTex(_alphaBg, "heroAlphaBg");
  if (!_cardBg) {
    _cardBg = image();
    addChild(_cardBg);
  }
  setTex(_cardBg, boss ? "heroBg2" : "heroBg1");
  _cardBg->setScale(1);
  // The face is not added to this card: init and reset attach it to the battle's bottom batch
  // layer. The order of addChild is the drawing order, so the hp fill lies over its bar.
  if (!_batchSpr) {
    _batchSpr = std::make_shared<platform::Sprite>();
    _batchSpr->setTouchable(false);
    _headSpr = std::make_shared<platform::Sprite>();
    _headSpr->setTouchable(false);
    _headBg = image();
    _head = image();
    _border = image();
    _nameBg = image();
    _nameTxt = image();
    _hpBar = image();
    _hpBlock = image();
    // Portrait, back and border share a sprite of their own so that the idle pulse in update
    // scales them without moving the name or the hp bar.
    for (const auto& p : {_headBg, _head, _border}) _headSpr->addChild(p);
    _batchSpr->addChild(_headSpr);
    for (const auto& p : {_nameBg, _nameTxt, _hpBar, _hpBlock}) _batchSpr->addChild(p);
  }
  setTex(_headBg, "heroBoxBg" + color);
  setTex(_head, (boss ? "heroImgB" : "heroImg") + heroVo->res.toText());
  setTex(_border, boss ? "heroBossBox" : "heroBox" + color);
  setTex(_nameBg, "heroNameBg");
  setTex(_nameTxt, "heroName" + std::to_string(heroVo->id));
  setTex(_hpBar, boss ? "heroHpBossBar" : "heroHpBar");
  setTex(_hpBlock, boss ? "heroHpBossBlock" : "heroHpBlock");
  layout();
  // A reused card gets its back and bar sizes set again from the table. The fill gets only its
  // height, because drawFill controls its width through the scale.
  if (reuse) {
    const Geometry& g = geometry(boss);
    _cardBg->setWidth(g.backW);
    _cardBg->setHeight(g.backH);
    _hpBar->setWidth(g.barW);
    _hpBar->setHeight(g.barH);
    _hpBlock->setHeight(g.fillH);
  }
}

void HeroBase::layout() {
  const Geometry& g = geometry(isBoss());
  Sprite::setPivotX(g.pivotX);
  Sprite::setPivotY(g.pivotY);
  _alphaBg->setPosition(0, 0);
  _alphaBg->setWidth(g.artW);
  _alphaBg->setHeight(g.artH);
  _cardBg->setPivotX(g.pivotX);
  _cardBg->setPivotY(g.pivotY);
  // Placing the back at the pivot point lays its own pivot on the card's, so both turn about the
  // same centre.
  _cardBg->setPosition(g.pivotX, g.pivotY);
  for (const auto& p : {_headBg, _head, _border}) {
    p->setPosition(0, 0);
    p->setWidth(g.artW);
    p->setHeight(g.artH);
  }
  _nameBg->setScale(g.plateScale);
  _nameBg->setPosition(g.plateX, g.plateY);
  _nameTxt->setPosition(g.nameX, 0);
  _hpBar->setPosition(g.barX, g.barY);
  _hpBlock->setPosition(g.fillX, g.fillY);
  _batchSpr->setPivotX(g.pivotX);
  _batchSpr->setPivotY(g.pivotY);
  // The face is a sibling on another layer, so it needs the card's full position here. setX and
  // setY afterwards only add differences to it.
  _batchSpr->setPosition(x(), y());
  _batchSpr->setScaleX(scaleX());
  // The base class getter is named explicitly because it works in radians, while this class's
  // rotation() answers in degrees.
  _batchSpr->setRotation(DisplayObject::rotation());
}

void HeroBase::init() {
  // Without fighter data nothing is built and isInit stays false.
  if (!heroVo) return;
  skin(false);
  if (auto* f = FightData::fight; f && f->batchBottomLayer) f->batchBottomLayer->addChild(_batchSpr);
  const double maxHp = heroVo->maxHp;
  // 50 of 200 hp gives 0.25. A maximum of zero would divide by zero, so the bar is then full for a
  // living fighter and empty otherwise.
  const double r = maxHp > 0 ? std::clamp(heroVo->hp / maxHp, 0.0, 1.0) : (heroVo->hp > 0 ? 1.0 : 0.0);
  drawFill(r, geometry(isBoss()).fillX);
  _cardBg->setVisible(false);
  _batchSpr->setVisible(false);
  const Point corner = heroVo->camp == FightData::CAMP_SELF ? FightData::campSelfInitPos : FightData::campEnemyInitPos;
  // Set last through the mirroring setters, so the face attached above travels to the corner with
  // the card.
  setPosition(corner.x, corner.y);
  isInit = true;
}

void HeroBase::reset() {
  if (!heroVo) return;
  skin(true);
  if (auto* f = FightData::fight; f && f->batchBottomLayer) f->batchBottomLayer->addChild(_batchSpr);
  // Also turns the face visible, so the two hiding calls must come after it.
  setVisible(true);
  _cardBg->setVisible(false);
  _batchSpr->setVisible(false);
  // Unlike init, which shows the hp it finds, a reset writes full hp back into the fighter data.
  heroVo->hp = heroVo->maxHp;
  drawFill(1, geometry(isBoss()).fillX);
  const Point corner = heroVo->camp == FightData::CAMP_SELF ? FightData::campSelfInitPos : FightData::campEnemyInitPos;
  setPosition(corner.x, corner.y);
}

void HeroBase::hideName() {
  if (_nameBg) _nameBg->setVisible(false);
  if (_nameTxt) _nameTxt->setVisible(false);
}

// ---------------------------------------------------------------- mirroring

void HeroBase::setX(double v) {
  // The difference is taken before the base value changes. The face is shifted, not assigned, so
  // an offset between the two survives: card 100 and face 103 become 150 and 153. A detached halo
  // is skipped, since showAnger positions it when attaching.
  const double dx = v - x();
  Sprite::setX(v);
  if (_batchSpr) _batchSpr->setX(_batchSpr->x() + dx);
  if (_angerEct && _angerEct->parent()) _angerEct->setX(_angerEct->x() + dx);
}

void HeroBase::setY(double v) {
  const double dy = v - y();
  Sprite::setY(v);
  if (_batchSpr) _batchSpr->setY(_batchSpr->y() + dy);
  if (_angerEct && _angerEct->parent()) _angerEct->setY(_angerEct->y() + dy);
}

void HeroBase::setHeight(double h) {
  // The face has a different height from the card because of its bar and name, so it gains or
  // loses the same number of units: a card going from 115 to 100 takes 15 off the face.
  const double before = height();
  Sprite::setHeight(h);
  if (_batchSpr) _batchSpr->setHeight(_batchSpr->height() + (h - before));
}

void HeroBase::setVisible(bool v) {
  Sprite::setVisible(v);
  if (_batchSpr) _batchSpr->setVisible(v);
  if (_angerEct) _angerEct->setVisible(v);
}

void HeroBase::setSkewY(double v) {
  Sprite::setSkewY(v);
  if (_batchSpr) _batchSpr->setSkewY(v);
}

void HeroBase::setScaleX(double v) {
  Sprite::setScaleX(v);
  if (_batchSpr) _batchSpr->setScaleX(v);
}

void HeroBase::setRotation(double degrees) {
  // The degrees are kept as given, so a tween can run past a full turn and read back 450 as 450.
  rotationDeg_ = degrees;
  const double rad = degrees * std::numbers::pi / 180.0;
  Sprite::setRotation(rad);
  if (_batchSpr) _batchSpr->setRotation(rad);
}

void HeroBase::setAlpha(double v) {
  Sprite::setAlpha(v);
  if (_batchSpr) _batchSpr->setAlpha(v);
}

// ---------------------------------------------------------------- motions

platform::Tween& HeroBase::motion(double seconds, std::string_view transition) {
  _animTween->reset(seconds, transition);
  // The animate helpers capture a bare this, so the tween is given a weak reference to the card
  // again after each reset.
  _animTween->bindLife(weak_from_this());
  runTween(_animTween);
  // The tween is already in the juggler at this point; callers add their targets to the returned
  // reference.
  return *_animTween;
}

void HeroBase::runTween(const std::shared_ptr<platform::Tween>& t) {
  auto& j = platform::Juggler::main();
  // Restarting a motion whose tween is still queued must not queue it twice.
  if (!j.contains(t.get())) j.add(t);
}

void HeroBase::stopTween(const std::shared_ptr<platform::Tween>& t) {
  if (!t) return;
  platform::Juggler::main().remove(t.get());
  t->reset(0);
}

void HeroBase::animateX(platform::Tween& t, double to) {
  // Reading and writing go through the card's own accessors, so each tweened step reaches the face
  // too. The target is an absolute value, here and in the three helpers below.
  t.animate([this] { return x(); }, [this](double v) { setX(v); }, to);
}
void HeroBase::animateY(platform::Tween& t, double to) {
  t.animate([this] { return y(); }, [this](double v) { setY(v); }, to);
}
void HeroBase::animateRotation(platform::Tween& t, double to) {
  t.animate([this] { return rotation(); }, [this](double v) { setRotation(v); }, to);
}
void HeroBase::animateAlpha(platform::Tween& t, double to) {
  t.animate([this] { return alpha(); }, [this](double v) { setAlpha(v); }, to);
}

// ---------------------------------------------------------------- status and frame

void HeroBase::changeStatus(const StatusData& statusData) {
  // Stored before the comparison, so repeating the current status replaces its arguments without
  // starting the motion again.
  _statusData = statusData;
  if (static_cast<unsigned>(statusData.status) == currStatus) return;
  // Set before the hook: a motion that ends at once sets its own end status.
  currStatus = static_cast<unsigned>(statusData.status);
  // A number with no case here, such as 2, is only recorded in currStatus and starts nothing.
  switch (statusData.status) {
    case 1: initReady(); break;
    case 3: initReady_1(); break;
    case 4: initIdle(); break;
    case 5: initAttack(); break;
    case 6: initHideFirstName(); break;
    case 7: initSkill(); break;
    case 8: initDead(); break;
    default: break;
  }
}

void HeroBase::update() {
  if (currStatus == FightData::STATUS_IDLE) {
    // The portrait breathes by 0.001 per call. Passing 1.02 turns the direction down and passing
    // 0.98 turns it up, about forty calls each way.
    _scaleValue += 0.001 * _zoomFlag;
    if (_headSpr) _headSpr->setScale(_scaleValue);
    if (_scaleValue > 1.02) _zoomFlag = -1;
    if (_scaleValue < 0.98) _zoomFlag = 1;
  } else if (currStatus == FightData::STATUS_ATTACK) {
    execAttack();
  } else if (currStatus == FightData::STATUS_SKILL) {
    execSkill();
  }
}

// ---------------------------------------------------------------- hp and death

void HeroBase::drawFill(double r, double fillX) {
  if (!_hpBlock) return;
  // Cutting the right-hand texture corners to the same share as the width crops the picture
  // instead of squeezing it: at 0.4 the block is 40% wide and shows the left 40% of its texture.
  r = std::clamp(r, 0.0, 1.0);
  _hpBlock->setScaleX(r);
  _hpBlock->setTexCoords(1, r, 0);
  _hpBlock->setTexCoords(3, r, 1);
  _hpBlock->setX(fillX);
}

void HeroBase::hurt(double /*hurtHp*/, double currHp) {
  if (!heroVo) return;
  // currHp is the new total, not the loss; the first argument is ignored. Fractions are cut and
  // negatives become zero, so 37.9 gives 37 and -5 gives 0. Death is not handled here: callers
  // follow with checkDead where it may apply.
  const int hp = std::max(0, static_cast<int>(currHp));
  heroVo->hp = hp;
  // A fighter without a maximum shows a full bar while it lives.
  double r = heroVo->maxHp > 0 ? static_cast<double>(hp) / heroVo->maxHp : (hp > 0 ? 1.0 : 0.0);
  // A living normal fighter shows at least 15%, so 5 of 100 hp is still visible. A boss shows its
  // true share.
  if (!isBoss() && hp != 0) r = std::max(r, 0.15);
  r = std::min(r, 1.0);
  // The fill moves right as it empties: at half hp a normal card's fill stands at -7 and a boss's
  // at -12.5.
  drawFill(r, isBoss() ? -25 + 25 * (1 - r) : -12 + 10 * (1 - r));
}

void HeroBase::checkDead() {
  if (!heroVo || heroVo->hp > 0) return;
  // Written directly, so initDead is not called from here, and it makes showAnger refuse the card
  // from now on.
  currStatus = FightData::STATUS_DEAD;
  EffectRequest req;
  req.ect = data::EffectDB::getInstance().get("deadEct");
  req.targetX = x();
  req.targetY = y();
  req.camp = heroVo->camp;
  // The death effect hangs on the effect layer, not on the card, so it stays visible when the card
  // is hidden below. Without a table row the card just disappears.
  req.parent = effectLayer();
  if (req.ect) EffectCalls::play(EffectCalls::GENERAL_EFFECT, req);
  setVisible(false);
  hideAnger();
}

// ---------------------------------------------------------------- entries

std::shared_ptr<HeroBase> HeroBase::card(int heroId) const {
  // Null when no battle runs, the layer is absent or the id is not on the field; callers skip such
  // entries.
  auto* f = FightData::fight;
  return f && f->heroLayer ? f->heroLayer->getHeroById(heroId) : nullptr;
}

void HeroBase::showParryWith(const platform::Value& entries, int phase) {
  for (const auto& e : entries.items()) {
    if (e["class"].toInt() != 3) continue;
    const int word = e["word"].toInt();
    // Phase 1 shows word 6 and nothing else; the other phases show the rest. Word 6 in phase 2 is
    // therefore skipped.
    if ((phase == 1) != (word == 6)) continue;
    auto c = card(e["heroId"].toInt());
    if (!c) continue;
    EffectRequest req;
    req.word = word;
    req.startX = c->x();
    req.startY = c->y();
    req.parent = effectLayer();
    EffectCalls::play(EffectCalls::EVENT_WORD, req);
  }
}

void HeroBase::updateBufferAddHp(const platform::Value& entries) {
  for (const auto& e : entries.items()) {
    const int cls = e["class"].toInt();
    if (cls != 4 && cls != 5 && cls != 8 && cls != 9) continue;
    auto c = card(e["heroId"].toInt());
    if (!c || !c->heroVo) continue;
    const double val = e["val"].toNumber();
    // Entries without add equal to 1 still show digits and flash but leave the hp untouched.
    const bool apply = e["add"].toInt() == 1;
    EffectRequest digits;
    digits.type = cls == 9 ? 1 : 3;
    digits.hurt = val;
    digits.startX = c->x();
    digits.startY = c->y();
    digits.parent = effectLayer();
    EffectCalls::play(EffectCalls::DROP_BLOOD, digits);
    if (cls != 9) {
      EffectRequest flash;
      // The flash is placed on this card, while the digits above stand over the card named by the
      // entry.
      flash.ect = data::EffectDB::getInstance().get("fg7");
      flash.targetX = x();
      flash.targetY = y();
      flash.camp = heroVo ? heroVo->camp : 0;
      flash.parent = effectLayer();
      if (flash.ect) EffectCalls::play(EffectCalls::GENERAL_EFFECT, flash);
      core::SoundManager::getInstance().playByName(std::string(core::SoundName::FightEventHp), 1,
                                                   core::SoundName::SoundVolume);
    }
    if (!apply) continue;
    // Capped at the maximum: 80 plus 30 of 100 gives 100. A negative value lowers the hp, and hurt
    // stops it at zero.
    const double hp = std::min(static_cast<double>(c->heroVo->hp) + val, static_cast<double>(c->heroVo->maxHp));
    c->hurt(0, std::trunc(hp));
    // Class 9 is the one kind of entry here that leads to a death check.
    if (cls == 9) c->checkDead();
  }
}

void HeroBase::updateBufferList(const platform::Value& entries) {
  // One stamp serves the whole list. With two buff entries for the same card, the first clears its
  // old icons and the second finds the stamp already used, so both new icons remain. Cards not
  // named in the list keep theirs.
  const std::int64_t stamp = nowMs();
  for (const auto& e : entries.items()) {
    const int cls = e["class"].toInt();
    auto c = card(e["heroId"].toInt());
    if (!c || !c->heroVo) continue;
    if (cls == 1 || cls == 2) {
      c->clearBuffer(stamp);
      c->addBuffer(e);
    } else if (cls == 6 || cls == 7) {
      const double val = e["val"].toNumber();
      EffectRequest digits;
      digits.type = 2;
      digits.hurt = val;
      digits.startX = c->x();
      digits.startY = c->y();
      digits.parent = effectLayer();
      EffectCalls::play(EffectCalls::DROP_BLOOD, digits);
      if (e["add"].toInt() != 1) continue;
      // The cap lets the halo test compare with exactly 100: 80 plus 30 becomes 100 and lights it,
      // while 99.5 is cut to 99 and removes it.
      c->heroVo->anger = static_cast<int>(std::min(c->heroVo->anger + val, 100.0));
      if (c->heroVo->anger == 100) {
        c->showAnger();
      } else {
        c->hideAnger();
      }
    }
  }
}

// ---------------------------------------------------------------- icons

void HeroBase::addBuffer(const platform::Value& entry) {
  const int cls = entry["class"].toInt();
  if (cls != 1 && cls != 2) return;
  // Class 1 and class 2 fill separate columns of at most four icons, 33 apart, at heights 0, 33,
  // 66 and 99. Further icons are dropped silently.
  int& column = cls == 1 ? _buffy1 : _buffy2;
  if (column >= 4) return;
  auto item = utils::ObjectPoolMgr::getObject<BufferItem>();
  item->setBuffer(entry["buffId"].toText());
  const Geometry& g = geometry(isBoss());
  item->setPosition(cls == 1 ? g.buff1X : g.buff2X, 33.0 * column);
  item->setVisible(true);
  addChild(item);
  _bufferList.push_back(item);
  ++column;
}

void HeroBase::dropIcons() {
  // The counters restart with the list, otherwise the next icon would leave gaps or be refused.
  // Each icon is detached and emptied before another card can draw it from the pool.
  _buffy1 = _buffy2 = 0;
  for (const auto& item : _bufferList) {
    item->removeFromParent();
    item->clear();
    utils::ObjectPoolMgr::addObject<BufferItem>(item, BufferItem::BUFFER_POOL_NAME);
  }
  _bufferList.clear();
}

void HeroBase::clearBuffer(std::int64_t clearTime) {
  // Only a strictly later stamp clears, which lets several entries of one update share a stamp.
  if (clearTime <= _buffClearTime) return;
  _buffClearTime = clearTime;
  dropIcons();
}

void HeroBase::showBuffer() {
  for (const auto& item : _bufferList) item->setVisible(true);
}

void HeroBase::hideBuffer() {
  for (const auto& item : _bufferList) item->setVisible(false);
}

// ---------------------------------------------------------------- halo

void HeroBase::showAnger() {
  if (currStatus == FightData::STATUS_DEAD) return;
  auto* f = FightData::fight;
  if (!_angerEct) {
    auto& store = Fight::assetManager();
    auto names = store.getTextureNames("angerEct_");
    // The sort is by text, so the playing order follows the characters of the names: angerEct_10
    // would come before angerEct_2.
    std::sort(names.begin(), names.end());
    std::vector<platform::TexturePtr> frames;
    for (const auto& n : names)
      if (auto t = store.getTexture(n)) frames.push_back(t);
    // With no frames loaded no clip is kept, and the next call tries again.
    if (frames.empty()) return;
    auto row = data::EffectDB::getInstance().get("angerEffect");
    const double fps = row && row->fps > 0 ? row->fps : 8;
    _angerEct = std::make_shared<core::animation::ScriptClip>(frames, fps);
    _angerEct->setTouchable(false);
    _angerEct->setPivotX(row ? row->posX : 71);
    _angerEct->setPivotY(row ? row->posY : 91);
    _angerEct->setPosition(x(), y());
  }
  _angerEct->setScale(isBoss() ? 2.3 : 1);
  // The parent check keeps a repeated call from queueing the clip twice. The position is taken
  // afresh because the card may have moved while the halo was detached.
  if (!_angerEct->parent() && f && f->ectInLayer) {
    _angerEct->setPosition(x(), y());
    f->ectInLayer->addChild(_angerEct);
    platform::Juggler::main().add(_angerEct);
  }
}

void HeroBase::hideAnger() {
  // The clip is only detached, ready for the next showAnger; clear and destroy dispose of it.
  if (!_angerEct || !_angerEct->parent()) return;
  _angerEct->removeFromParent();
  platform::Juggler::main().remove(_angerEct.get());
}

// ---------------------------------------------------------------- pool and end

void HeroBase::clear() {
  // Raised first, so steps wrapped by guarded are already stale while the rest is taken down.
  ++useGen_;
  stopTween(_animTween);
  currStatus = 0;
  // The stamp never moves backwards, so a clearing request older than this one has no effect on
  // the next use.
  _buffClearTime = std::max(_buffClearTime, nowMs());
  dropIcons();
  if (_angerEct) {
    hideAnger();
    _angerEct->dispose();
    _angerEct.reset();
  }
  // The face is detached but kept, for reset to attach again.
  if (_batchSpr) _batchSpr->removeFromParent();
}

void HeroBase::destroy() {
  ++useGen_;
  removeFromParent();
  platform::Juggler::main().remove(_animTween.get());
  if (_angerEct) {
    hideAnger();
    _angerEct->dispose();
    _angerEct.reset();
  }
  // Icons go back to the pool before dispose, so they are no longer children of a card being
  // disposed of.
  dropIcons();
  if (_batchSpr) {
    // Disposing of the card does not reach the face, which is no child of it, so it is released by
    // hand.
    _batchSpr->removeFromParent();
    _batchSpr->dispose();
  }
  dispose();
  heroVo.reset();
}

}  // namespace modules::fight
