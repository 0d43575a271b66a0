/*
 * Plays one armature movement as a picture per bone, each moved from key frame to key frame by its
 * own tween on the main juggler. A play reads the document, builds the drawable bones and starts a
 * cycle; each finished segment starts the next, until a bone whose last key frame lies at or past
 * the end frame ends the play or, when looping, starts the next cycle. Every delayed step
 * remembers the cycle it was made in, so a step left over from an earlier cycle does nothing. A
 * single play that cannot start still ends through the same path, so its caller is called back.
 */
#include "modules/fight/effect/JsonAnimEffect.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Juggler.h"
#include "platform/runtime/Clock.h"
#include "platform/util/Trace.h"

namespace modules::fight {

using platform::Juggler;

namespace {
constexpr const char* kTrace = "fight";

// A time factor or speed that gives no usable frame time counts as 1.
double usable(double v) { return std::isfinite(v) && v > 0 ? v : 1.0; }
// Frames from one key frame to the next; key frames out of order take none.
double frames(const JsonAnimKey& from, const JsonAnimKey& to) {
  return std::max(0.0, static_cast<double>(to.fi) - static_cast<double>(from.fi));
}
}  // namespace

// One drawable bone: its rest values, its key frames and the one picture and tween it reuses for
// every segment and every cycle. A player's list holds null for a bone that was left out, so loops
// over it test for that.
struct JsonAnimEffect::Bone {
  JsonAnimBone rest;
  std::vector<platform::TexturePtr> textures;  // null where the atlas lacks the picture
  std::vector<JsonAnimKey> keys;
  bool moving = false;
  platform::ImagePtr picture;
  std::shared_ptr<platform::Tween> tween = platform::Tween::create(0);
  std::string shown;
  double turn = 0;       // the tween's own copy: the display keeps rotations within -pi..pi
  std::size_t next = 0;  // the key frame the running segment reaches
  double due = 0;        // when it is due, on the juggler's clock

  // With three textures, an index of 2 is used as it is, while 3 or -1 gives 0. Callers need at
  // least one texture, which readDocument ensures.
  std::size_t pictureOf(const JsonAnimKey& k) const {
    return k.dI >= 0 && static_cast<std::size_t>(k.dI) < textures.size() ? static_cast<std::size_t>(k.dI) : 0;
  }
  // The picture where key k puts it: place, scale and turn (authored y points up).
  void poseAt(const JsonAnimKey& k) {
    picture->setPosition(k.x + rest.x, -(k.y + rest.y));
    // Scales add instead of multiplying, which works because the rest scale is a counted one: a
    // written rest scale of 1 counts as 0, so a key scale of 1 shows the picture at 1 and not at
    // 2.
    picture->setScaleX(k.cX + rest.cX);
    picture->setScaleY(k.cY + rest.cY);
    turn = k.kX + rest.kX;
    picture->setRotation(turn);
  }
};

JsonAnimEffect::JsonAnimEffect() { setTouchable(false); }

JsonAnimEffect::~JsonAnimEffect() { stopAll(); }

// Takes effect with the next play, since the frame time is worked out once, when the document is
// read.
void JsonAnimEffect::setAccelerateTime(double s) { _accTime = usable(s); }

void JsonAnimEffect::setFlyLen(double s) {
  // Fractions are cut off, and 0 means that no bone flies. Which bone flies is decided while the
  // document is read, so the length has to be set before play.
  _flyLen = std::isfinite(s) && s > 0 ? platform::truncToInt32(s) : 0;
}

void JsonAnimEffect::play(const JsonAnimRequest& request) {
  // Must come before the bones are cleared, as it reaches the running tweens through them.
  stopAll();
  bones_.clear();
  _assetManager = request.assetManager;
  _resId = request.res;
  _callback = request.callback;
  _isLoop = request.isLoop;
  _overFlag = false;
  if (!_assetManager) return fail("no asset manager");
  readDocument(_assetManager->getObject(_resId));
}

void JsonAnimEffect::readDocument(const platform::Value& value) {
  std::string why;
  auto doc = JsonAnimDoc::read(value, &why);
  if (!doc) return fail(value.isUndefined() ? std::string("no document") : why);
  dr_ = std::max(0, doc->dr);
  // Frames count from 0, so a movement of 30 frames ends on frame 29. A length of 0 gives -1,
  // which any bone's last key frame at 0 or later reaches.
  _endFrameInddx = dr_ - 1;
  // Seconds per frame: factor 1 and speed 1 give 1/60, speed 0.5 gives 1/30, and factor 0.5 at
  // speed 1 gives 1/120.
  _fpsTime = _accTime / (60 * usable(doc->sc));
  const std::size_t n = doc->movBones.size();
  bones_.resize(n);
  for (std::size_t i = 0; i < n && i < doc->bones.size(); ++i) {
    auto bone = std::make_shared<Bone>();
    bone->rest = doc->bones[i];
    bone->keys = std::move(doc->movBones[i]);
    // Only the last movement entry can fly, and only with a fly length set.
    bone->moving = _flyLen > 0 && i == n - 1;
    for (const auto& name : bone->rest.textureNames) bone->textures.push_back(_assetManager->getTexture(name));
    // A bone that cannot be drawn is left out.
    if (bone->keys.empty() || bone->textures.empty()) continue;
    // The flying bone always shows its first picture, so that one is required; any other bone
    // needs the picture its first key frame names. Pictures missing later in the chain are
    // tolerated by segmentDone.
    if (!bone->textures[bone->moving ? 0 : bone->pictureOf(bone->keys[0])]) {
      JH_TRACE(kTrace, _resId, ": bone ", i, " without its texture");
      continue;
    }
    bones_[i] = std::move(bone);
  }
  startCycle();
}

void JsonAnimEffect::startCycle() {
  // From here on, completions and waits of the previous cycle no longer match and are ignored.
  ++cycle_;
  cycleStart_ = Juggler::main().elapsedTime();
  for (auto& w : waits_) Juggler::main().remove(w.get());
  waits_.clear();
  // While this is set, endPlay only notes the end. A looping bone with a single key frame would
  // otherwise restart the cycle from inside this loop, again and again.
  starting_ = true;
  endWhileStarting_ = false;
  bool reachesEnd = false;
  // The moving bone first, then the last bone to the first: bone 0 ends up on top.
  if (!bones_.empty() && bones_.back() && bones_.back()->moving) startMovingBone(bones_.back());
  for (auto it = bones_.rbegin(); it != bones_.rend(); ++it) {
    if (!*it) continue;
    if (!(*it)->moving) startBone(*it);
    reachesEnd = reachesEnd || (*it)->keys.back().fi >= _endFrameInddx;
  }
  starting_ = false;
  // Every play ends: without a bone reaching the end frame, after the movement's length.
  if (!reachesEnd) after(dr_ * _fpsTime, [this] { endPlay(); });
  // The noted end is acted on from the juggler, after every bone has been started.
  if (endWhileStarting_) after(0, [this] { endPlay(); });
}

void JsonAnimEffect::startBone(const BonePtr& bone) {
  const JsonAnimKey& k0 = bone->keys[0];
  const std::size_t idx = bone->pictureOf(k0);
  const platform::TexturePtr& tex = bone->textures[idx];
  Juggler::main().remove(bone->tween.get());
  if (!bone->picture) {
    bone->picture = std::make_shared<platform::Image>(tex);
    bone->picture->setTouchable(false);
    // A new picture stays invisible until its first key frame is due, which may be later than the
    // cycle's start.
    bone->picture->setAlpha(0);
    addChild(bone->picture);
  } else {
    bone->picture->setTexture(tex, true);
  }
  bone->shown = bone->rest.textureNames[idx];
  bone->picture->setPivotX(std::trunc(tex->width() / 2));
  bone->picture->setPivotY(std::trunc(tex->height() / 2));
  // A first key frame at 12 with 1/60 s per frame is due 0.2 s into the cycle; a negative one
  // counts as 0.
  bone->due = cycleStart_ + std::max(0, k0.fi) * _fpsTime;
  if (k0.fi > 0)
    after(k0.fi * _fpsTime, [this, bone] { showFirstKey(bone); });
  else
    showFirstKey(bone);
}

void JsonAnimEffect::showFirstKey(const BonePtr& bone) {
  bone->poseAt(bone->keys[0]);
  bone->picture->setAlpha(bone->keys[0].alpha);
  if (bone->keys.size() > 1)
    tweenTo(bone, 1);
  else
    lastKeyReached(bone);
}

void JsonAnimEffect::tweenTo(const BonePtr& bone, std::size_t j) {
  const JsonAnimKey& from = bone->keys[j - 1];
  const JsonAnimKey& to = bone->keys[j];
  auto& tw = *bone->tween;
  // The tween is reused, so it is given its new length before the properties of this segment are
  // added.
  tw.reset(segment(*bone, frames(from, to) * _fpsTime));
  const auto& pic = bone->picture;
  tw.animate(pic, &platform::Image::x, &platform::Image::setX, to.x + bone->rest.x);
  tw.animate(pic, &platform::Image::y, &platform::Image::setY, -(to.y + bone->rest.y));
  if (to.cX != from.cX) tw.animate(pic, &platform::Image::scaleX, &platform::Image::setScaleX, to.cX + bone->rest.cX);
  if (to.cY != from.cY) tw.animate(pic, &platform::Image::scaleY, &platform::Image::setScaleY, to.cY + bone->rest.cY);
  // The turn is tweened on the bone's own copy. With keys at 4 and 5 radians, the display would
  // report 4 as about -2.28, and a tween starting there would spin 7.28 radians instead of 1.
  if (to.kX != from.kX) {
    // Weak, because the bone owns the tween: a strong reference held by the tween would keep both
    // alive for good.
    std::weak_ptr<Bone> w = bone;
    tw.animate(
        [w] {
          auto b = w.lock();
          return b ? b->turn : 0.0;
        },
        [w](double v) {
          if (auto b = w.lock()) {
            b->turn = v;
            if (b->picture) b->picture->setRotation(v);
          }
        },
        to.kX + bone->rest.kX);
  }
  tw.animate(pic, &platform::Image::alpha, &platform::Image::setAlpha, to.alpha);
  bone->next = j;
  const int cycle = cycle_;
  std::weak_ptr<Bone> w = bone;
  tw.onComplete(platform::Callback<>::guarded(lifeToken(), [this, w, cycle] {
    auto b = w.lock();
    if (b && cycle == cycle_ && !_overFlag) segmentDone(b);
  }));
  if (!Juggler::main().contains(&tw)) Juggler::main().add(bone->tween);
}

void JsonAnimEffect::segmentDone(const BonePtr& bone) {
  const std::size_t i = bone->next;
  if (i + 1 >= bone->keys.size()) return lastKeyReached(bone);
  if (bone->moving) return moveTo(bone, i + 1);
  // A picture switch shows from the key frame that names it on.
  const JsonAnimKey& k = bone->keys[i];
  const std::size_t idx = bone->pictureOf(k);
  // When the atlas lacks the named picture, the one on show stays and only the movement goes on.
  if (bone->rest.textureNames[idx] != bone->shown && bone->textures[idx]) {
    const auto& tex = bone->textures[idx];
    auto& p = *bone->picture;
    p.setTexture(tex, true);
    p.setPivotX(std::trunc(tex->width() / 2));
    p.setPivotY(std::trunc(tex->height() / 2));
    // The pivot depends on the texture's size, so the pose of the key frame is set anew with the
    // new picture.
    bone->poseAt(k);
    bone->shown = bone->rest.textureNames[idx];
  }
  tweenTo(bone, i + 1);
}

// The flying bone starts with the cycle, whatever frame its first key names. It keeps to y 0 and
// full alpha, and its later key frames change only its x.
void JsonAnimEffect::startMovingBone(const BonePtr& bone) {
  const auto& tex = bone->textures[0];
  Juggler::main().remove(bone->tween.get());
  if (!bone->picture) {
    bone->picture = std::make_shared<platform::Image>(tex);
    bone->picture->setTouchable(false);
    addChild(bone->picture);
  }
  bone->shown = bone->rest.textureNames[0];
  auto& p = *bone->picture;
  p.setPivotX(std::trunc(tex->width() / 2));
  p.setPivotY(std::trunc(tex->height() / 2));
  p.setAlpha(1);
  p.setPosition(bone->keys[0].x + bone->rest.x, 0);
  bone->due = cycleStart_;
  bone->turn = bone->keys[0].kX;
  p.setRotation(bone->turn);
  if (bone->keys.size() > 1)
    moveTo(bone, 1);
  else
    lastKeyReached(bone);
}

void JsonAnimEffect::moveTo(const BonePtr& bone, std::size_t j) {
  const JsonAnimKey& from = bone->keys[j - 1];
  const JsonAnimKey& to = bone->keys[j];
  const double authoredX = to.x + bone->rest.x;
  double seconds = frames(from, to) * _fpsTime;
  double endX = authoredX;
  // Once on the forward side, the bone flies to the fly length, as fast as authored.
  if (bone->picture->x() >= 0) {
    // With a rest x of 0, a fly length of 600 and a key at 200, the stretch is 3, so a segment of
    // 0.2 s takes 0.6 s. When the ratio is not a positive finite number, the authored time stays.
    endX = _flyLen + bone->rest.x;
    const double stretch = endX / authoredX;
    if (authoredX != 0 && std::isfinite(stretch) && stretch > 0) seconds *= stretch;
  }
  auto& tw = *bone->tween;
  tw.reset(segment(*bone, seconds));
  tw.animate(bone->picture, &platform::Image::x, &platform::Image::setX, endX);
  tw.animate(bone->picture, &platform::Image::y, &platform::Image::setY, 0.0);
  bone->next = j;
  const int cycle = cycle_;
  std::weak_ptr<Bone> w = bone;
  tw.onComplete(platform::Callback<>::guarded(lifeToken(), [this, w, cycle] {
    auto b = w.lock();
    if (b && cycle == cycle_ && !_overFlag) segmentDone(b);
  }));
  if (!Juggler::main().contains(&tw)) Juggler::main().add(bone->tween);
}

// Segments are timed from the cycle's start, so the part of a frame by which each one overshoots
// does not add up along a bone's chain.
double JsonAnimEffect::segment(Bone& bone, double seconds) {
  // If a segment due at 0.50 s completes at 0.51 s and the next one is 0.25 s long, that one is
  // due at 0.75 s and gets 0.24 s. A segment already overdue gets 0.
  bone.due += seconds;
  return std::max(0.0, bone.due - Juggler::main().elapsedTime());
}

void JsonAnimEffect::lastKeyReached(const BonePtr& bone) {
  // A bone whose keys stop earlier simply holds its last pose until another bone, or the wait set
  // in startCycle, ends the cycle.
  if (bone->keys.back().fi >= _endFrameInddx) endPlay();
}

// Runs a step later on the juggler, unless the player is gone, the cycle has changed or the play
// is over by then. Finished waits are dropped first, so the list does not grow during a long
// cycle.
void JsonAnimEffect::after(double seconds, std::function<void()> step) {
  std::erase_if(waits_, [](const auto& w) { return w->isComplete(); });
  const int cycle = cycle_;
  auto call = Juggler::main().delayedCall(platform::Callback<>::guarded(lifeToken(),
                                                                        [this, cycle, step = std::move(step)] {
                                                                          if (cycle == cycle_ && !_overFlag) step();
                                                                        }),
                                          seconds);
  waits_.push_back(std::move(call));
}

void JsonAnimEffect::endPlay() {
  if (_overFlag) return;
  if (starting_) {
    endWhileStarting_ = true;
    return;
  }
  if (_isLoop) return startCycle();
  _overFlag = true;
  for (auto& w : waits_) Juggler::main().remove(w.get());
  waits_.clear();
  auto self = shared();  // clearing takes the player off its parent; the callback may drop its user
  // Taken out before clear, which empties the field; this also lets the callback start a new play
  // without its own callback being overwritten.
  platform::Callback<> cb = std::exchange(_callback, platform::Callback<>());
  if (_overIsClear) clear();
  if (cb.valid()) cb();
}

void JsonAnimEffect::fail(const std::string& why) {
  JH_TRACE(kTrace, "skeletal animation ", _resId, " not played: ", why);
  bones_.clear();
  starting_ = false;
  endWhileStarting_ = false;
  // Raised before the wait below is made, so that wait belongs to the current cycle while
  // everything older is stale.
  ++cycle_;
  // A looping play has nobody waiting on it; a single play ends on the next frame.
  if (_isLoop) {
    _overFlag = true;
    return;
  }
  after(0, [this] { endPlay(); });
}

// Takes all waits and tweens off the shared juggler but leaves the pictures where they are. It
// does not mark the play as over; callers set that themselves.
void JsonAnimEffect::stopAll() {
  ++cycle_;
  for (auto& w : waits_) Juggler::main().remove(w.get());
  waits_.clear();
  for (auto& b : bones_)
    if (b) {
      Juggler::main().remove(b->tween.get());
      b->tween->reset(0);
    }
}

// Ends a play from outside without calling back. endPlay uses it too, after taking the callback
// for itself.
void JsonAnimEffect::clear() {
  _isLoop = false;
  _overFlag = true;
  _callback = platform::Callback<>();
  stopAll();
  for (auto& b : bones_)
    if (b && b->picture) b->picture->removeFromParent(true);
  bones_.clear();
  removeFromParent(true);
}

// Silences the play before the base releases the display, so no tween or wait touches a disposed
// picture. The callback is dropped, not called.
void JsonAnimEffect::dispose() {
  _overFlag = true;
  _callback = platform::Callback<>();
  stopAll();
  platform::Sprite::dispose();
}

}  // namespace modules::fight
